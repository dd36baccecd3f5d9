#pragma once

#include "ordering/recording_filter.h"
#include "recording/recording.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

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

// Where the day cursor goes from the day it stands on.
enum class DayMove {
    PreviousDay,
    NextDay,
    PreviousRecordedDay, // the nearest earlier day with a recording
    NextRecordedDay,     // the nearest later day with a recording
    FirstDay,
    LastDay,
};

// The card at a glance: every recording with a capture date along one axis from the first
// captured day to the last, drawn from the values the scan already has. Recordings without a
// capture date have no place on it. Maps the pointer back to days for the filter, counts the
// recordings of a day and moves a day cursor along the axis.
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
    // The filter of the days from .. to (in either order); base unchanged on an empty timeline.
    RecordingFilter filterForDays(const QDate& from, const QDate& to,
                                  RecordingFilter base = {}) const;
    // The x where the day starts, for drawing day ticks.
    int xOfDay(const QDate& day) const;
    // The columns of the day on the axis: from its first x up to (not including) the next day's,
    // at least one column wide.
    std::pair<int, int> columnsOfDay(const QDate& day) const;
    QSize area() const { return area_; }

    // How many recordings were captured from .. to (both included, in either order).
    qsizetype countBetween(const QDate& from, const QDate& to) const;
    qsizetype countOn(const QDate& day) const { return countBetween(day, day); }

    // The day nearest to day that lies on the timeline (day itself when it does); nullopt on an
    // empty timeline.
    std::optional<QDate> nearestDay(const QDate& day) const;
    // Where the cursor on day goes by move, kept on the timeline's days: a move past either end,
    // or to a recorded day where there is none, stays on the nearest day it may.
    std::optional<QDate> movedDay(const QDate& day, DayMove move) const;

private:
    double secondsAt(int x) const;
    int xOfSeconds(double seconds) const;

    QSize area_;
    std::optional<QDate> firstDay_;
    std::optional<QDate> lastDay_;
    double spanSeconds_ = 1;
    QList<TimelineMark> marks_;
    QList<QDate> markDays_;     // the day of each mark, in the marks' order
    QList<QDate> recordedDays_; // the days with a recording, each once, earliest first
};

// A date along the axis: a tick where its day starts and the text beside it.
struct AxisLabel {
    QDate day;
    int x = 0;    // the tick
    int left = 0; // where the text starts
    QString text;

    friend bool operator==(const AxisLabel&, const AxisLabel&) = default;
};

// The dates along the axis, as dense as their texts allow: every day, every other day, every
// week, then the first of every month, every third or sixth month, then every year, 2, 5, 10 ...
// years, the first of those spacings whose texts (as wide as textWidth measures them) keep a
// gap between each other and stay inside the area. A text starts just after its tick (before it
// at the right edge). The first date of the axis and the first of each new year carry the year.
// When no spacing fits, only the timeline's first day is named, if even that fits.
QList<AxisLabel> axisLabels(const Timeline& timeline,
                            const std::function<int(const QString&)>& textWidth);

// A day as the timeline names it, "2008/06/01", and what its tip says of a day or a span: the
// days and how many recordings they hold.
QString timelineDayText(const QDate& day);
QString timelineDaysText(const QDate& from, const QDate& to, qsizetype count);

// Paints the timeline over its whole area (its size as made): a base line, a tick at each month's
// first day when the span is long enough to want them, and the marks in the marks' colours, those
// of highlightedRows (rows of the list it was made from) at full strength, the others faded.
void paintTimeline(QPainter& painter, const Timeline& timeline,
                   const QSet<qsizetype>& highlightedRows);
// Paints the labels' ticks and texts in row, the band under the timeline's base line.
void paintAxisLabels(QPainter& painter, const QList<AxisLabel>& labels, const QRect& row,
                     const QColor& textColour);

} // namespace movra
