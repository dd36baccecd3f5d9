/*
 * Lays dated recordings out along a horizontal axis and translates between days and x positions in
 * both directions. The constructor does the measuring once: it finds the first and last day and
 * the tallest peak, then fixes each mark's place and height. Clicks, drags and cursor moves are
 * answered from those stored days, and the painting functions only read them. The axis labels are
 * chosen separately, by trying ever coarser date spacings until the texts fit.
 */
#include "rendering/timeline.h"

#include "rendering/marks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace movra {

namespace {

// The drawing keeps this much room at both ends, so the first and last marks are whole.
constexpr int EdgeRoom = 3;
// A click this close to a mark takes the mark's day.
constexpr int MarkReach = 3;
// The heights of the marks are measured against at least this peak, so a card of gentle bumps
// does not look like a card of crashes.
constexpr double LeastScalePeakG = 1.0;

// UTC has no daylight saving changes, so each day is 86400 seconds long and days take equal shares
// of the axis.
QDateTime startOf(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

} // namespace

Timeline::Timeline(const Recordings& recordings, QSize area)
    : area_(area) {
    QList<std::pair<qsizetype, QDateTime>> dated;
    double tallest = LeastScalePeakG;
    // A first pass over the list, since no mark can be placed or scaled before the whole span and
    // the tallest peak are known.
    for (qsizetype row = 0; row < recordings.size(); ++row) {
        if (const auto moment = captureMoment(recordings[row])) {
            dated.push_back({row, *moment});
            tallest = std::max(tallest, recordings[row].peakG);
        }
    }
    if (dated.isEmpty())
        return;
    const auto [earliest, latest] =
        std::minmax_element(dated.cbegin(), dated.cend(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    firstDay_ = earliest->second.date();
    lastDay_ = latest->second.date();
    // The span runs to the midnight after the last day, so the last day has its full width and a
    // single day still spans 86400 seconds. From June 1 to June 3 it is 259200.
    spanSeconds_ = double(startOf(*firstDay_).secsTo(startOf(lastDay_->addDays(1))));

    // One row is left for the base line. In an area 41 high, a peak of 0.5 G against a tallest of
    // 1.0 G becomes a mark 20 high; even a peak of 0 keeps one pixel.
    const int usableHeight = std::max(1, area_.height() - 1);
    for (const auto& [row, moment] : dated) {
        const Recording& recording = recordings[row];
        const double seconds = double(startOf(*firstDay_).secsTo(moment));
        const double share = std::clamp(recording.peakG / tallest, 0.0, 1.0);
        const int height = std::max(1, int(std::lround(share * usableHeight)));
        // marks_ and markDays_ grow together, so one index serves both. The row is the index in
        // the full list, which differs from the mark's own index once an undated recording was
        // skipped.
        marks_.push_back({row, xOfSeconds(seconds), height, recording.triggerKind});
        markDays_.push_back(moment.date());
    }
    recordedDays_ = markDays_;
    std::sort(recordedDays_.begin(), recordedDays_.end());
    recordedDays_.erase(std::unique(recordedDays_.begin(), recordedDays_.end()),
                        recordedDays_.end());
}

int Timeline::xOfSeconds(double seconds) const {
    // An area 100 wide leaves 93 steps, so x runs from 3 to 96. The lower limit of 1 keeps
    // secondsAt(), which must use the same width, from dividing by zero in a narrow area.
    const int width = std::max(1, area_.width() - 2 * EdgeRoom - 1);
    return EdgeRoom + int(std::lround(seconds / spanSeconds_ * width));
}

double Timeline::secondsAt(int x) const {
    const int width = std::max(1, area_.width() - 2 * EdgeRoom - 1);
    return double(x - EdgeRoom) / width * spanSeconds_;
}

int Timeline::xOfDay(const QDate& day) const {
    if (!firstDay_)
        return EdgeRoom;
    // Days off the axis are not clamped; columnsOfDay() relies on this to get the end of the last
    // day.
    return xOfSeconds(double(startOf(*firstDay_).secsTo(startOf(day))));
}

std::pair<int, int> Timeline::columnsOfDay(const QDate& day) const {
    const int left = xOfDay(day);
    // On a long span two neighbouring days can round to the same x; the day then still gets one
    // column.
    return {left, std::max(left + 1, xOfDay(day.addDays(1)))};
}

qsizetype Timeline::countBetween(const QDate& from, const QDate& to) const {
    const QDate first = std::min(from, to);
    const QDate last = std::max(from, to);
    return std::count_if(markDays_.cbegin(), markDays_.cend(),
                         [&](const QDate& day) { return first <= day && day <= last; });
}

std::optional<QDate> Timeline::nearestDay(const QDate& day) const {
    if (!firstDay_ || !lastDay_)
        return std::nullopt;
    return std::clamp(day, *firstDay_, *lastDay_);
}

std::optional<QDate> Timeline::movedDay(const QDate& day, DayMove move) const {
    // A cursor off the timeline is first brought to its nearest end, and the move counts from
    // there. The result is empty only for an empty timeline.
    const auto from = nearestDay(day);
    if (!from)
        return std::nullopt;
    switch (move) {
    case DayMove::PreviousDay:
        return nearestDay(from->addDays(-1));
    case DayMove::NextDay:
        return nearestDay(from->addDays(1));
    case DayMove::PreviousRecordedDay: {
        // lower_bound finds the first recorded day not before the cursor, so the one in front of
        // it is strictly earlier. With recordings on the 1st, 5th and 9th, both the 6th and the
        // 9th go back to the 5th.
        const auto later = std::lower_bound(recordedDays_.cbegin(), recordedDays_.cend(), *from);
        return later == recordedDays_.cbegin() ? *from : *std::prev(later);
    }
    case DayMove::NextRecordedDay: {
        // upper_bound skips the cursor's own day: from the 5th, with recordings on the 1st, 5th
        // and 9th, it finds the 9th.
        const auto later = std::upper_bound(recordedDays_.cbegin(), recordedDays_.cend(), *from);
        return later == recordedDays_.cend() ? *from : *later;
    }
    case DayMove::FirstDay:
        return firstDay_;
    case DayMove::LastDay:
        return lastDay_;
    }
    return from;
}

std::optional<QDate> Timeline::dayAt(int x) const {
    if (!firstDay_)
        return std::nullopt;
    // Starting one above the reach lets the strict comparison accept distances 0 to 3. Of two
    // marks equally near, the one earlier in the list wins.
    int nearest = MarkReach + 1;
    std::optional<QDate> markDay;
    for (qsizetype i = 0; i < marks_.size(); ++i) {
        const int distance = std::abs(marks_[i].x - x);
        if (distance < nearest) {
            nearest = distance;
            markDay = markDays_[i];
        }
    }
    if (markDay)
        return markDay;
    // Positions in the margins fall before or after the span. Stopping one second short of its end
    // keeps the right edge on the last day instead of the day after.
    const double seconds = std::clamp(secondsAt(x), 0.0, spanSeconds_ - 1);
    return startOf(*firstDay_).addSecs(qint64(seconds)).date();
}

RecordingFilter Timeline::filterForClick(int x, RecordingFilter base) const {
    if (const auto day = dayAt(x)) {
        base.from = *day;
        base.to = *day;
    }
    return base;
}

RecordingFilter Timeline::filterForSpan(int x0, int x1, RecordingFilter base) const {
    // Both ends go through dayAt(), so an end of the drag close to a mark takes that mark's day.
    const auto a = dayAt(std::min(x0, x1));
    const auto b = dayAt(std::max(x0, x1));
    if (a && b)
        return filterForDays(*a, *b, base);
    return base;
}

RecordingFilter Timeline::filterForDays(const QDate& from, const QDate& to,
                                        RecordingFilter base) const {
    if (isEmpty())
        return base;
    base.from = std::min(from, to);
    base.to = std::max(from, to);
    return base;
}

namespace {

// A spacing of the axis's dates: a number of days, months or years.
struct AxisStep {
    enum class Unit { Days, Months, Years };
    Unit unit;
    int count;
};

// Ordered from dense to sparse, because axisLabels() takes the first spacing that fits. The month
// counts divide 12, so their ticks fall on the same months every year.
constexpr std::array AxisSteps{
    AxisStep{AxisStep::Unit::Days, 1},    AxisStep{AxisStep::Unit::Days, 2},
    AxisStep{AxisStep::Unit::Days, 7},    AxisStep{AxisStep::Unit::Months, 1},
    AxisStep{AxisStep::Unit::Months, 3},  AxisStep{AxisStep::Unit::Months, 6},
    AxisStep{AxisStep::Unit::Years, 1},   AxisStep{AxisStep::Unit::Years, 2},
    AxisStep{AxisStep::Unit::Years, 5},   AxisStep{AxisStep::Unit::Years, 10},
    AxisStep{AxisStep::Unit::Years, 20},  AxisStep{AxisStep::Unit::Years, 50},
    AxisStep{AxisStep::Unit::Years, 100},
};

// The room between one text and the next.
constexpr int LabelGap = 8;
// A text starts this far right of its tick.
constexpr int LabelIndent = 2;

// The days of the step's ticks from first to last: every count-th day from the first, or the
// first day of every count-th month (year) from the first such day on the axis.
QList<QDate> tickDays(const AxisStep& step, const QDate& first, const QDate& last) {
    QList<QDate> days;
    switch (step.unit) {
    case AxisStep::Unit::Days:
        for (QDate day = first; day <= last; day = day.addDays(step.count))
            days.append(day);
        break;
    case AxisStep::Unit::Months: {
        // Rounds down to a month counted from January, which may lie before the axis; the loop
        // drops such a tick. For a first day of 2008/05/10 and a step of 3 it starts at April 1,
        // and the first tick kept is July 1.
        const int startMonth = (first.month() - 1) / step.count * step.count + 1;
        for (QDate day(first.year(), startMonth, 1); day <= last; day = day.addMonths(step.count))
            if (day >= first)
                days.append(day);
        break;
    }
    case AxisStep::Unit::Years:
        // Years are rounded down to a multiple of the step in the same way: 2008 with a step of 5
        // starts at 2005, and 2010 is the first that can be kept.
        for (QDate day(first.year() / step.count * step.count, 1, 1); day <= last;
             day = day.addYears(step.count))
            if (day >= first)
                days.append(day);
        break;
    }
    return days;
}

// A tick's text: the whole date where a reader needs the year (the first text, a new year),
// the month and day otherwise; months and years as much as they need.
QString tickText(AxisStep::Unit unit, const QDate& day, const std::optional<QDate>& previous) {
    switch (unit) {
    case AxisStep::Unit::Days:
        return previous && previous->year() == day.year() ? day.toString(u"MM/dd")
                                                          : timelineDayText(day);
    case AxisStep::Unit::Months:
        return day.toString(u"yyyy/MM");
    case AxisStep::Unit::Years:
        return day.toString(u"yyyy");
    }
    return {};
}

// The labels of the days, or nothing if two of them would touch or one would leave the area.
QList<AxisLabel> fittedLabels(const Timeline& timeline, AxisStep::Unit unit,
                              const QList<QDate>& days,
                              const std::function<int(const QString&)>& textWidth) {
    const int areaWidth = timeline.area().width();
    QList<AxisLabel> labels;
    int freeFrom = 0;
    std::optional<QDate> previous;
    for (const QDate& day : days) {
        AxisLabel label{day, timeline.xOfDay(day), 0, tickText(unit, day, previous)};
        const int width = textWidth(label.text);
        // Near the right edge the text is pulled left until it ends at the edge, which can push it
        // into its neighbour or, if wider than the area, below 0. The check against freeFrom
        // catches both.
        label.left = std::min(label.x + LabelIndent, areaWidth - width);
        if (label.left < freeFrom)
            return {};
        // A text 60 wide starting at 5 leaves the next one free from 73 on.
        freeFrom = label.left + width + LabelGap;
        labels.append(label);
        previous = day;
    }
    return labels;
}

} // namespace

QList<AxisLabel> axisLabels(const Timeline& timeline,
                            const std::function<int(const QString&)>& textWidth) {
    const auto first = timeline.firstDay();
    const auto last = timeline.lastDay();
    if (!first || !last)
        return {};
    for (const AxisStep& step : AxisSteps) {
        const QList<QDate> days = tickDays(step, *first, *last);
        // A short span may hold no first of a month or year; a coarser step may then have no ticks
        // at all.
        if (days.isEmpty())
            continue;
        if (QList<AxisLabel> labels = fittedLabels(timeline, step.unit, days, textWidth);
            !labels.isEmpty())
            return labels;
    }
    return fittedLabels(timeline, AxisStep::Unit::Days, {*first}, textWidth);
}

QString timelineDayText(const QDate& day) {
    return day.toString(u"yyyy/MM/dd");
}

QString timelineDaysText(const QDate& from, const QDate& to, qsizetype count) {
    const QDate first = std::min(from, to);
    const QDate last = std::max(from, to);
    // translate() takes its count as an int, so a larger count is capped instead of wrapping.
    const int n = int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
    if (first == last)
        return QCoreApplication::translate("movra::Timeline", "%1：%n 件", nullptr, n)
            .arg(timelineDayText(first));
    return QCoreApplication::translate("movra::Timeline", "%1 〜 %2：%n 件", nullptr, n)
        .arg(timelineDayText(first), timelineDayText(last));
}

void paintTimeline(QPainter& painter, const Timeline& timeline,
                   const QSet<qsizetype>& highlightedRows) {
    const QSize area = timeline.area();
    const int base = area.height() - 1;
    painter.save();
    painter.setPen(QColor(0x9a, 0x9a, 0x9a));
    painter.drawLine(0, base, area.width() - 1, base);
    if (const auto first = timeline.firstDay(); first && timeline.lastDay()) {
        // Starts at the first of the opening month, on or before the first day, and draws ticks
        // only for months that begin after the first day.
        for (QDate month(first->year(), first->month(), 1); month <= *timeline.lastDay();
             month = month.addMonths(1)) {
            if (month > *first)
                painter.drawLine(timeline.xOfDay(month), base - 3, timeline.xOfDay(month), base);
        }
    }
    for (const TimelineMark& mark : timeline.marks()) {
        QColor colour = mark.kind == TriggerKind::Switch ? SwitchMarkColour : ShockMarkColour;
        if (!highlightedRows.contains(mark.row))
            colour.setAlpha(70);
        painter.setPen(colour);
        // The mark stands on the row above the base line and spans exactly its height in pixels;
        // the tallest possible one reaches y = 0.
        painter.drawLine(mark.x, base - 1, mark.x, base - mark.height);
    }
    painter.restore();
}

void paintAxisLabels(QPainter& painter, const QList<AxisLabel>& labels, const QRect& row,
                     const QColor& textColour) {
    painter.save();
    painter.setPen(QColor(0x9a, 0x9a, 0x9a));
    // The labels' x values are used as they stand, measured from the timeline's left edge; row
    // gives only the top, height and width.
    for (const AxisLabel& label : labels)
        painter.drawLine(label.x, row.top(), label.x, row.top() + 3);
    painter.setPen(textColour);
    for (const AxisLabel& label : labels)
        painter.drawText(QRect(label.left, row.top(), row.width() - label.left, row.height()),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, label.text);
    painter.restore();
}

} // namespace movra
