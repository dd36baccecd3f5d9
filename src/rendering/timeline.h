#pragma once

#include "ordering/recording_filter.h"
#include "recording/recording.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSize>
#include <optional>

class QPainter;

namespace movra {

// One recording's mark on the timeline: its row in the list the timeline was made from, where it
// stands (x, from the left edge) and how tall it is (peak G against the tallest of the list).
struct TimelineMark {
    qsizetype row = 0;
    int x = 0;
    int height = 0;
    TriggerKind kind = TriggerKind::None;
};

// The card at a glance: every recording with a capture date along one axis from the first
// captured day to the last, drawn from the values the scan already has. Recordings without a
// capture date have no place on it. Maps the pointer back to days for the filter.
class Timeline {
public:
    Timeline(const Recordings& recordings, QSize area);

    const QList<TimelineMark>& marks() const { return marks_; }
    bool isEmpty() const { return marks_.isEmpty(); }
    std::optional<QDate> firstDay() const { return firstDay_; }
    std::optional<QDate> lastDay() const { return lastDay_; }

    // The day under x; a mark within a few pixels gives its own day, so a thin mark near the
    // edge of a day is easy to hit. nullopt on an empty timeline.
    std::optional<QDate> dayAt(int x) const;
    // The filter a click at x asks for (that day) and a span dragged from x0 to x1 (its days, in
    // either direction); other fields of base are kept. base unchanged on an empty timeline.
    RecordingFilter filterForClick(int x, RecordingFilter base = {}) const;
    RecordingFilter filterForSpan(int x0, int x1, RecordingFilter base = {}) const;
    // The x where the day starts, for drawing day ticks.
    int xOfDay(const QDate& day) const;
    QSize area() const { return area_; }

private:
    double secondsAt(int x) const;
    int xOfSeconds(double seconds) const;

    QSize area_;
    std::optional<QDate> firstDay_;
    std::optional<QDate> lastDay_;
    double spanSeconds_ = 1;
    QList<TimelineMark> marks_;
    QList<QDate> markDays_; // the day of each mark, in the marks' order
};

// Paints the timeline over its whole area (its size as made): a base line, a tick at each month's
// first day when the span is long enough to want them, and the marks in the marks' colours, those
// of highlightedRows (rows of the list it was made from) at full strength, the others faded.
void paintTimeline(QPainter& painter, const Timeline& timeline,
                   const QSet<qsizetype>& highlightedRows);

} // namespace movra
