#pragma once

#include "recording/recording.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace movra {

// The day a recording was captured, from the capture time its first frame's EXIF gives
// ("2007:11:03 16:22:40"); nullopt for a recording without one (an ordinary folder, a damaged
// frame).
std::optional<QDate> captureDay(const Recording& recording);
// The same moment to the second, as local wall-clock time without a zone (the camera's clock).
std::optional<QDateTime> captureMoment(const Recording& recording);

// The kind a recording is shown (and filtered) as: a shock, or a switch for every other kind
// param.ini names or leaves out; nullopt for a recording whose param.ini cannot be read.
std::optional<TriggerKind> shownKind(const Recording& recording);

// What narrows the browser's list before it is sorted and paged. Every field left empty lets
// every recording through; the filter is never stored between runs.
struct RecordingFilter {
    std::optional<QDate> from; // first capture day shown
    std::optional<QDate> to;   // last capture day shown
    std::optional<TriggerKind> kind;
    std::optional<double> minPeakG;

    bool isEmpty() const { return !from && !to && !kind && !minPeakG; }
    // A recording without a capture date passes only while neither date is set: a date range
    // asks for recordings of those days, and one without a date was not shown to be of them.
    bool accepts(const Recording& recording) const;
    // A from date after the to date asks for days that do not exist: it lets nothing through.
    bool isValid() const { return !from || !to || *from <= *to; }

    friend bool operator==(const RecordingFilter&, const RecordingFilter&) = default;
};

// A day typed into a filter field: "2008-06-01" or "2008/06/01" (the player writes dates with
// slashes), the month and the day with one or two digits, full-width characters as their
// ASCII ones. Blank text is no day and no problem.
struct TypedDay {
    enum class Problem { None, NotADate, NoSuchDay };
    std::optional<QDate> day;
    Problem problem = Problem::None;

    friend bool operator==(const TypedDay&, const TypedDay&) = default;
};
TypedDay parseTypedDay(const QString& text);

// The recordings the filter accepts, in their order.
Recordings filteredRecordings(const Recordings& recordings, const RecordingFilter& filter);

} // namespace movra
