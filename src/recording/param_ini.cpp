#include "recording/param_ini.h"

#include "platform/file_system.h"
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
    return static_cast<std::int16_t>(roundHalfToEven(115 - n));
}

} // namespace

namespace {

TriggerParamsMemo parseTriggerParams(const std::optional<QByteArray>& text) {
    TriggerParamsMemo memo;
    if (!text)
        return memo;
    LineReader lines(*text);
    if (!lines.skip(1))
        return memo;
    const auto triggerFrame = lines.nextValue();
    if (!triggerFrame)
        return memo;
    memo.triggerOffset = triggerOffsetOf(*triggerFrame);
    const auto kind = lines.nextValue();
    if (!kind)
        return memo;
    memo.triggerKindText = triggerKindText(*kind);
    memo.readThroughLine3 = true;
    return memo;
}

} // namespace

bool readTriggerParams(const QString& framePath, RecordingParams& params, ReadCache* cache) {
    const QString path = folderOfPath(framePath) + QStringLiteral("param.ini");
    TriggerParamsMemo memo;
    if (cache == nullptr) {
        memo = parseTriggerParams(readTextFile(path, nullptr));
    } else {
        auto it = cache->triggerParams.find(path);
        if (it == cache->triggerParams.end())
            it = cache->triggerParams.insert(path, parseTriggerParams(cache->text(path)));
        memo = *it;
    }
    if (memo.triggerOffset)
        params.triggerOffset = memo.triggerOffset;
    if (memo.triggerKindText)
        params.triggerKindText = memo.triggerKindText;
    return memo.readThroughLine3;
}

std::optional<double> readRecordingPeak(const QString& folder, RecordingParams& params,
                                        ReadCache* cache) {
    const auto text = readTextFile(folder + QStringLiteral("param.ini"), cache);
    if (!text)
        return std::nullopt;
    LineReader lines(*text);
    if (!lines.skip(2))
        return std::nullopt;
    const auto kind = lines.nextValue();
    if (!kind)
        return std::nullopt;
    params.triggerKindText = triggerKindText(*kind);
    double sumOfSquares = 0;
    for (int i = 0; i < 3; ++i) {
        const auto value = lines.nextValue();
        if (!value)
            return std::nullopt;
        const double g = std::abs(leadingNumber(QString::fromLatin1(*value)));
        sumOfSquares += g * g;
    }
    return roundHalfAwayFromZero(std::sqrt(sumOfSquares), 2);
}

} // namespace movra
