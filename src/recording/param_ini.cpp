#include "recording/param_ini.h"

#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "recording/numbers.h"
#include "recording/read_cache.h"

#include <QList>
#include <cmath>

namespace movra {

namespace {

// The value of a "key=value" line: the text between its first '=' and the next '=' (or the end
// of the line); nullopt for a line without '='.
std::optional<QByteArray> valueOf(const QByteArray& line) {
    const qsizetype first = line.indexOf('=');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf('=', first + 1);
    return line.mid(first + 1, second < 0 ? -1 : second - first - 1);
}

// The camera ends its lines with CR, sometimes followed by LF. A lone LF belongs to the line.
class LineReader {
public:
    explicit LineReader(const QByteArray& text)
        : text_(text) {}

    std::optional<QByteArray> next() {
        if (position_ >= text_.size())
            return std::nullopt;
        qsizetype end = text_.indexOf('\r', position_);
        if (end < 0)
            end = text_.size();
        QByteArray line = text_.mid(position_, end - position_);
        position_ = end + 1;
        if (position_ < text_.size() && text_[position_] == '\n')
            ++position_;
        return line;
    }

    std::optional<QByteArray> nextValue() {
        const auto line = next();
        return line ? valueOf(*line) : std::nullopt;
    }

    bool skip(int lines) {
        for (int i = 0; i < lines; ++i) {
            if (!next())
                return false;
        }
        return true;
    }

private:
    const QByteArray& text_;
    qsizetype position_ = 0;
};

QString triggerKindText(const QByteArray& value) {
    return value == "shock" ? ShockKindText : SwitchKindText;
}

std::int16_t triggerOffsetOf(const QByteArray& line2Value) {
    // Characters 6 to 8 carry the trigger frame's number, as in a frame file name.
    const double n = leadingNumber(QString::fromLatin1(line2Value.mid(5, 3)));
    return static_cast<std::int16_t>(roundHalfToEven(card_layout::TriggerSlot - n));
}

// A param.ini that cannot be read yields nothing.
TriggerParams triggerParamsOf(const std::optional<QByteArray>& text) {
    return text ? parseTriggerParams(*text) : TriggerParams{};
}

} // namespace

TriggerParams parseTriggerParams(const QByteArray& text) {
    TriggerParams params;
    LineReader lines(text);
    if (!lines.skip(1))
        return params;
    const auto triggerFrame = lines.nextValue();
    if (!triggerFrame)
        return params;
    params.triggerOffset = triggerOffsetOf(*triggerFrame);
    const auto kind = lines.nextValue();
    if (!kind)
        return params;
    params.triggerKindText = triggerKindText(*kind);
    params.readThroughLine3 = true;
    return params;
}

RecordingPeak parseRecordingPeak(const QByteArray& text) {
    RecordingPeak peak;
    LineReader lines(text);
    if (!lines.skip(2))
        return peak;
    const auto kind = lines.nextValue();
    if (!kind)
        return peak;
    peak.triggerKindText = triggerKindText(*kind);
    double sumOfSquares = 0;
    for (int i = 0; i < 3; ++i) {
        const auto value = lines.nextValue();
        if (!value)
            return peak;
        const double g = std::abs(leadingNumber(QString::fromLatin1(*value)));
        sumOfSquares += g * g;
    }
    // Values of 1e154 and more (a damaged card's long runs of digits) overflow the sum: that is
    // no peak, not an infinite one.
    if (!std::isfinite(sumOfSquares))
        return peak;
    peak.peakG = roundHalfAwayFromZero(std::sqrt(sumOfSquares), 2);
    return peak;
}

bool readTriggerParams(const QString& framePath, RecordingParams& params, ReadCache& cache) {
    const QStringView folder = QStringView(framePath).left(framePath.lastIndexOf(u'/') + 1);
    if (!cache.lastTriggerParams || cache.lastTriggerParams->folder != folder) {
        const QString path = folder.toString() + QStringLiteral("param.ini");
        auto it = cache.triggerParams.find(path);
        if (it == cache.triggerParams.end())
            it = cache.triggerParams.insert(path, triggerParamsOf(cache.text(path)));
        cache.lastTriggerParams = ReadCache::FolderParams{folder.toString(), *it};
    }
    const TriggerParams& memo = cache.lastTriggerParams->params;
    if (memo.triggerOffset)
        params.triggerOffset = memo.triggerOffset;
    if (memo.triggerKindText)
        params.triggerKindText = memo.triggerKindText;
    return memo.readThroughLine3;
}

std::optional<double> readRecordingPeak(const QString& folder, RecordingParams& params,
                                        ReadCache& cache) {
    const auto& text = cache.text(folder + QStringLiteral("param.ini"));
    if (!text)
        return std::nullopt;
    const RecordingPeak peak = parseRecordingPeak(*text);
    if (peak.triggerKindText)
        params.triggerKindText = peak.triggerKindText;
    return peak.peakG;
}

} // namespace movra
