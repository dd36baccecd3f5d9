#include "widgets/timeline_strip.h"

#include "widgets/button_keys.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace movra {

namespace {

// The marks stand in this many pixels at the top; the dates lie under them.
constexpr int MarksHeight = 24;
// A press that moves less than this is a click, not a span.
constexpr int DragThreshold = 4;

std::optional<DayMove> dayMoveOf(const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !ctrl)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Left:
        return ctrl ? DayMove::PreviousRecordedDay : DayMove::PreviousDay;
    case Qt::Key_Right:
        return ctrl ? DayMove::NextRecordedDay : DayMove::NextDay;
    case Qt::Key_Home:
        return ctrl ? std::nullopt : std::optional(DayMove::FirstDay);
    case Qt::Key_End:
        return ctrl ? std::nullopt : std::optional(DayMove::LastDay);
    default:
        return std::nullopt;
    }
}

} // namespace

TimelineStrip::TimelineStrip(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Timeline"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("記録の時系列"));
    rebuild();
}

int TimelineStrip::labelRowHeight() const {
    return fontMetrics().height() + 4;
}

QSize TimelineStrip::sizeHint() const {
    return {400, MarksHeight + labelRowHeight()};
}

void TimelineStrip::setRecordings(const Recordings& recordings) {
    recordings_ = recordings;
    rebuild();
}

void TimelineStrip::setHighlightedRows(const QSet<qsizetype>& rows) {
    highlighted_ = rows;
    update();
}

// A timeline without a day is no stop for Tab.
void TimelineStrip::rebuild() {
    timeline_ = Timeline(recordings_, QSize(width(), MarksHeight));
    const QFontMetrics metrics = fontMetrics();
    labels_ = movra::axisLabels(
        timeline_, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    setFocusPolicy(timeline_.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    if (cursor_)
        placeCursor(timeline_.nearestDay(*cursor_));
    update();
}

void TimelineStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuild();
}

bool TimelineStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showDayTip(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

// The day under the pointer and its count, and what a click and a drag do; the tip goes when the
// pointer leaves the day.
void TimelineStrip::showDayTip(const QPoint& position, const QPoint& globalPosition) {
    const auto day = timeline_.dayAt(position.x());
    if (!day) {
        QToolTip::hideText();
        return;
    }
    const auto [left, right] = timeline_.columnsOfDay(*day);
    const QRect dayArea =
        QRect(left, 0, right - left, height()).united(QRect(position.x() - 1, 0, 3, height()));
    QToolTip::showText(globalPosition,
                       timelineDaysText(*day, *day, timeline_.countOn(*day)) + u'\n' +
                           tr("クリックでその日の記録、ドラッグでその期間の記録を表示します"),
                       this, dayArea);
}

void TimelineStrip::showSpanTip(const QPoint& globalPosition) {
    const auto a = timeline_.dayAt(std::min(*pressedAt_, *draggedTo_));
    const auto b = timeline_.dayAt(std::max(*pressedAt_, *draggedTo_));
    if (a && b)
        QToolTip::showText(globalPosition, timelineDaysText(*a, *b, timeline_.countBetween(*a, *b)),
                           this);
}

// The cursor's day is also what a screen reader reads of the strip.
void TimelineStrip::placeCursor(const std::optional<QDate>& day) {
    cursor_ = day;
    setAccessibleDescription(day ? timelineDaysText(*day, *day, timeline_.countOn(*day))
                                 : QString());
    update();
}

// The cursor shows for the keyboard's user: from Tab or a key on, not for a click.
void TimelineStrip::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        cursorShown_ = true;
    else if (reason == Qt::MouseFocusReason)
        cursorShown_ = false;
    // The cursor starts on the first day the filter asks for, or on the timeline's first day.
    if (!cursor_) {
        const auto start = base_.from ? base_.from : timeline_.firstDay();
        placeCursor(start ? timeline_.nearestDay(*start) : std::nullopt);
    }
    update();
}

void TimelineStrip::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TimelineStrip::keyPressEvent(QKeyEvent* event) {
    if (!cursor_) {
        QWidget::keyPressEvent(event);
        return;
    }
    cursorShown_ = true;
    if (isEnterKey(*event)) {
        Q_EMIT filterRequested(timeline_.filterForDays(*cursor_, *cursor_, base_));
        return;
    }
    const auto move = dayMoveOf(*event);
    if (!move) {
        QWidget::keyPressEvent(event);
        return;
    }
    placeCursor(timeline_.movedDay(*cursor_, *move));
    const auto [left, right] = timeline_.columnsOfDay(*cursor_);
    QToolTip::showText(mapToGlobal(QPoint((left + right) / 2, height())), accessibleDescription(),
                       this);
}

void TimelineStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (pressedAt_ && draggedTo_) {
        const int left = std::min(*pressedAt_, *draggedTo_);
        painter.fillRect(QRect(left, 0, std::abs(*draggedTo_ - *pressedAt_) + 1, height()),
                         palette().highlight().color().lighter(160));
    }
    // The cursor lies under the marks, so that a mark at the edge of its day stays in sight.
    if (cursorShown())
        paintCursor(painter);
    paintTimeline(painter, timeline_, highlighted_);
    paintAxisLabels(painter, labels_, QRect(0, MarksHeight, width(), labelRowHeight()),
                    palette().color(QPalette::Text));
}

// The keyboard's day: a band over its columns, at least a few pixels wide so that a day of one
// pixel shows too, framed in the highlight colour.
void TimelineStrip::paintCursor(QPainter& painter) const {
    constexpr int LeastWidth = 5;
    auto [left, right] = timeline_.columnsOfDay(*cursor_);
    if (right - left < LeastWidth) {
        const int centre = (left + right) / 2;
        left = centre - LeastWidth / 2;
        right = left + LeastWidth;
    }
    QColor band = palette().color(QPalette::Highlight);
    const QRect area(left, 0, right - left, MarksHeight);
    painter.save();
    painter.setPen(QPen(band, 2));
    band.setAlpha(90);
    painter.setBrush(band);
    painter.drawRect(area.adjusted(1, 1, -1, -1));
    painter.restore();
}

void TimelineStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || timeline_.isEmpty())
        return;
    pressedAt_ = event->position().toPoint().x();
    draggedTo_.reset();
    cursorShown_ = false;
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_)
        return;
    const int x = event->position().toPoint().x();
    if (draggedTo_ || std::abs(x - *pressedAt_) >= DragThreshold) {
        draggedTo_ = x;
        showSpanTip(event->globalPosition().toPoint());
        update();
    }
}

void TimelineStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressedAt_ || event->button() != Qt::LeftButton)
        return;
    const int from = *pressedAt_;
    const bool span = draggedTo_.has_value();
    pressedAt_.reset();
    draggedTo_.reset();
    QToolTip::hideText();
    const int x = event->position().toPoint().x();
    const RecordingFilter filter =
        span ? timeline_.filterForSpan(from, x, base_) : timeline_.filterForClick(from, base_);
    // The keyboard goes on from the day clicked (the first day of a span).
    if (filter.from)
        placeCursor(filter.from);
    update();
    Q_EMIT filterRequested(filter);
}

} // namespace movra
