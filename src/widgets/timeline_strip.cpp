#include "widgets/timeline_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace movra {

namespace {

constexpr int StripHeight = 28;
// A press that moves less than this is a click, not a span.
constexpr int DragThreshold = 4;

} // namespace

TimelineStrip::TimelineStrip(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Timeline"));
    setMinimumHeight(StripHeight);
    setMaximumHeight(StripHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("記録の時系列"));
    setToolTip(tr("クリックでその日の記録、ドラッグでその期間の記録を表示します"));
}

QSize TimelineStrip::sizeHint() const {
    return {400, StripHeight};
}

void TimelineStrip::setRecordings(const Recordings& recordings) {
    recordings_ = recordings;
    rebuild();
}

void TimelineStrip::setHighlightedRows(const QSet<qsizetype>& rows) {
    highlighted_ = rows;
    update();
}

void TimelineStrip::rebuild() {
    timeline_ = Timeline(recordings_, size());
    update();
}

void TimelineStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuild();
}

void TimelineStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (pressedAt_ && draggedTo_) {
        const int left = std::min(*pressedAt_, *draggedTo_);
        painter.fillRect(QRect(left, 0, std::abs(*draggedTo_ - *pressedAt_) + 1, height()),
                         palette().highlight().color().lighter(160));
    }
    paintTimeline(painter, timeline_, highlighted_);
}

void TimelineStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || timeline_.isEmpty())
        return;
    pressedAt_ = event->position().toPoint().x();
    draggedTo_.reset();
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_)
        return;
    const int x = event->position().toPoint().x();
    if (draggedTo_ || std::abs(x - *pressedAt_) >= DragThreshold) {
        draggedTo_ = x;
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
    update();
    const int x = event->position().toPoint().x();
    Q_EMIT filterRequested(span ? timeline_.filterForSpan(from, x, base_)
                                : timeline_.filterForClick(from, base_));
}

} // namespace movra
