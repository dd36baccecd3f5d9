#include "ordering/recording_filter.h"

#include <QRegularExpression>

namespace movra {

std::optional<QDate> captureDay(const Recording& recording) {
    // The camera writes "yyyy:MM:dd HH:mm:ss"; only the date part is read.
    const QDate day =
        QDate::fromString(recording.captureDate.left(10), QStringLiteral("yyyy:MM:dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

std::optional<QDateTime> captureMoment(const Recording& recording) {
    QDateTime moment = QDateTime::fromString(recording.captureDate.left(19),
                                             QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    moment.setTimeSpec(Qt::UTC); // no zone: the camera's clock, compared as written
    return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

// The kind as the thumbnail's icon shows it: the shock icon for a shock, the switch icon for every
// other kind param.ini gives; a recording without a readable param.ini shows neither.
std::optional<TriggerKind> shownKind(const Recording& recording) {
    if (recording.settingsMissing)
        return std::nullopt;
    return recording.triggerKind == TriggerKind::Shock ? TriggerKind::Shock : TriggerKind::Switch;
}

bool RecordingFilter::accepts(const Recording& recording) const {
    if (kind && shownKind(recording) != kind)
        return false;
    if (minPeakG && recording.peakG < *minPeakG)
        return false;
    if (!from && !to)
        return true;
    const std::optional<QDate> day = captureDay(recording);
    if (!day)
        return false;
    return (!from || *day >= *from) && (!to || *day <= *to);
}

TypedDay parseTypedDay(const QString& text) {
    // NFKC turns full-width digits, slashes and hyphens into their ASCII forms.
    const QString typed = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (typed.isEmpty())
        return {};
    static const QRegularExpression dayPattern(
        QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})$"));
    const QRegularExpressionMatch match = dayPattern.match(typed);
    if (!match.hasMatch())
        return {std::nullopt, TypedDay::Problem::NotADate};
    const QDate day(match.captured(1).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt());
    if (!day.isValid())
        return {std::nullopt, TypedDay::Problem::NoSuchDay};
    return {day, TypedDay::Problem::None};
}

Recordings filteredRecordings(const Recordings& recordings, const RecordingFilter& filter) {
    if (filter.isEmpty())
        return recordings;
    Recordings kept;
    for (const Recording& recording : recordings) {
        if (filter.accepts(recording))
            kept.push_back(recording);
    }
    return kept;
}

} // namespace movra
