#include "ordering/recording_filter.h"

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

bool RecordingFilter::accepts(const Recording& recording) const {
    if (kind && recording.triggerKind != *kind)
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
