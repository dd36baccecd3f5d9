#include "widgets/picture_box_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace movra {

PictureBoxWidget::PictureBoxWidget(const QString& name, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    blankRevision_ = canvas_.revision();
    canvas_.setChangeListener([this] { update(); });
}

void PictureBoxWidget::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBoxWidget::fitCanvas() {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (canvas_.image().size() == wanted)
        return;
    canvas_.resize(wanted.width(), wanted.height());
    blankRevision_ = canvas_.revision();
}

QPointF PictureBoxWidget::toCanvasUnits(QPointF pixels) const {
    // toPixels is linear in each axis, so two points give its inverse.
    const QPointF origin = canvas_.toPixels(QPointF(0, 0));
    const QPointF unit = canvas_.toPixels(QPointF(1, 1)) - origin;
    return {unit.x() == 0 ? 0 : (pixels.x() - origin.x()) / unit.x(),
            unit.y() == 0 ? 0 : (pixels.y() - origin.y()) / unit.y()};
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (showsCanvas())
        painter.drawImage(0, 0, canvas_.image());
    else if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
}

void PictureBoxWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCanvas();
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
    Q_EMIT mousePressed(event->button(), toCanvasUnits(event->position()));
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved(event->buttons(), toCanvasUnits(event->position()));
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    const bool inside = rect().contains(event->position().toPoint());
    Q_EMIT mouseReleased(button, toCanvasUnits(event->position()));
    if (button == Qt::LeftButton && inside)
        Q_EMIT clicked();
}

} // namespace movra
