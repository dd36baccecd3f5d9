#include "rendering/timeline.h"

#include "rendering/marks.h"

#include <QDateTime>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace movra {

namespace {

// The drawing keeps this much room at both ends, so the first and last marks are whole.
constexpr int EdgeRoom = 3;
// A click this close to a mark takes the mark's day.
constexpr int MarkReach = 3;
// The heights of the marks are measured against at least this peak, so a card of gentle bumps
// does not look like a card of crashes.
constexpr double LeastScalePeakG = 1.0;

QDateTime startOf(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

} // namespace

Timeline::Timeline(const Recordings& recordings, QSize area)
    : area_(area) {
    QList<std::pair<qsizetype, QDateTime>> dated;
    double tallest = LeastScalePeakG;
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
    spanSeconds_ = double(startOf(*firstDay_).secsTo(startOf(lastDay_->addDays(1))));

    const int usableHeight = std::max(1, area_.height() - 1);
    for (const auto& [row, moment] : dated) {
        const Recording& recording = recordings[row];
        const double seconds = double(startOf(*firstDay_).secsTo(moment));
        const double share = std::clamp(recording.peakG / tallest, 0.0, 1.0);
        const int height = std::max(1, int(std::lround(share * usableHeight)));
        marks_.push_back({row, xOfSeconds(seconds), height, recording.triggerKind});
        markDays_.push_back(moment.date());
    }
}

int Timeline::xOfSeconds(double seconds) const {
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
    return xOfSeconds(double(startOf(*firstDay_).secsTo(startOf(day))));
}

std::optional<QDate> Timeline::dayAt(int x) const {
    if (!firstDay_)
        return std::nullopt;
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
    const auto a = dayAt(std::min(x0, x1));
    const auto b = dayAt(std::max(x0, x1));
    if (a && b) {
        base.from = std::min(*a, *b);
        base.to = std::max(*a, *b);
    }
    return base;
}

void paintTimeline(QPainter& painter, const Timeline& timeline,
                   const QSet<qsizetype>& highlightedRows) {
    const QSize area = timeline.area();
    const int base = area.height() - 1;
    painter.save();
    painter.setPen(QColor(0x9a, 0x9a, 0x9a));
    painter.drawLine(0, base, area.width() - 1, base);
    if (const auto first = timeline.firstDay(); first && timeline.lastDay()) {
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
        painter.drawLine(mark.x, base - 1, mark.x, base - mark.height);
    }
    painter.restore();
}

} // namespace movra
