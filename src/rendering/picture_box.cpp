/*
 * Keeps an image together with a coordinate scale of its own: drawing calls take positions in
 * scale units, toPixels converts them, and each finished drawing reports through changed(). The
 * current position is also held in units; cls puts it at the scale's origin, print moves it down a
 * line, and line and fillBox leave it at their second point. Resizing makes a new blank image, so
 * the content has to be drawn again afterwards.
 */
#include "rendering/picture_box.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace movra {

PictureBox::PictureBox(int widthPixels, int heightPixels, qreal pixelRatio) {
    resize(widthPixels, heightPixels, pixelRatio);
}

void PictureBox::resize(int widthPixels, int heightPixels, qreal pixelRatio) {
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1;
    widthPixels_ = std::max(1, widthPixels);
    heightPixels_ = std::max(1, heightPixels);
    // The image holds device pixels while all drawing stays in logical ones: 100 by 50 at ratio
    // 1.5 makes a 150 by 75 image, and the device pixel ratio set on it lets QPainter do the
    // scaling.
    image_ = QImage(std::max(1, qRound(widthPixels_ * ratio)),
                    std::max(1, qRound(heightPixels_ * ratio)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(backColor_);
    // Twips and pixel scales follow the size and are worked out again; a user scale keeps its
    // range, now spread over the new size.
    if (scaleMode_ == ScaleMode::Twips)
        setScaleTwips();
    else if (scaleMode_ == ScaleMode::Pixels)
        setScalePixels();
    changed();
}

void PictureBox::setScaleTwips() {
    scaleMode_ = ScaleMode::Twips;
    scaleLeft_ = scaleTop_ = 0;
    scaleWidth_ = widthPixels_ * TwipsPerPixel;
    scaleHeight_ = heightPixels_ * TwipsPerPixel;
}

void PictureBox::setScalePixels() {
    scaleMode_ = ScaleMode::Pixels;
    scaleLeft_ = scaleTop_ = 0;
    scaleWidth_ = widthPixels_;
    scaleHeight_ = heightPixels_;
}

void PictureBox::setScale(double left, double top, double width, double height) {
    scaleMode_ = ScaleMode::User;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
}

double PictureBox::unitsPerPixelX() const {
    // resize keeps the pixel sizes at 1 or more, so this cannot divide by zero.
    return scaleWidth_ / widthPixels_;
}

double PictureBox::unitsPerPixelY() const {
    return scaleHeight_ / heightPixels_;
}

// Results may be fractional: 7240 units over 724 pixels put 4338 at 433.8. A scale of zero extent
// maps everything to 0 instead of dividing by zero.
QPointF PictureBox::toPixels(QPointF units) const {
    const double ux = unitsPerPixelX();
    const double uy = unitsPerPixelY();
    return {ux == 0 ? 0 : (units.x() - scaleLeft_) / ux,
            uy == 0 ? 0 : (units.y() - scaleTop_) / uy};
}

void PictureBox::setShownValue(const std::optional<ShownValue>& value) {
    if (shownValue_ == value)
        return;
    shownValue_ = value;
    if (listener_)
        listener_();
}

void PictureBox::cls() {
    image_.fill(backColor_);
    current_ = QPointF(scaleLeft_, scaleTop_);
    changed();
}

namespace {

// Must be applied to each new painter. The result is source OR NOT destination, bit by bit, so
// black inverts what lies beneath it.
void applyDrawMode(QPainter& painter, PictureBox::DrawMode mode) {
    if (mode == PictureBox::DrawMode::MergeNot)
        painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
}

} // namespace

void PictureBox::print(const QString& text) {
    QPainter painter(&image_);
    applyDrawMode(painter, drawMode_);
    painter.setFont(font_);
    painter.setPen(foreColor_);
    const QFontMetricsF metrics(font_);
    const QPointF topLeft = toPixels(current_);
    // drawText expects the baseline, so the ascent is added to make the current position the
    // text's top left corner.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    current_.setY(current_.y() + textHeight(text));
    changed();
}

double PictureBox::textWidth(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text) * unitsPerPixelX();
}

// One line's height whatever the text, so print moves down by the same amount each time.
double PictureBox::textHeight(const QString&) const {
    return QFontMetricsF(font_).height() * unitsPerPixelY();
}

void PictureBox::line(QPointF from, QPointF to, const QColor& colour) {
    QPainter painter(&image_);
    applyDrawMode(painter, drawMode_);
    painter.setPen(colour);
    painter.drawLine(toPixels(from), toPixels(to));
    current_ = to;
    changed();
}

void PictureBox::fillBox(QPointF corner1, QPointF corner2, const QColor& colour) {
    const QPointF a = toPixels(corner1);
    const QPointF b = toPixels(corner2);
    // QRect includes its bottom right point, hence the - 1: edges at 10 and 20 fill pixels 10 to
    // 19, and boxes sharing an edge do not overlap. The corners may come in any order.
    const QRect pixels(
        QPoint(qRound(std::min(a.x(), b.x())), qRound(std::min(a.y(), b.y()))),
        QPoint(qRound(std::max(a.x(), b.x())) - 1, qRound(std::max(a.y(), b.y())) - 1));
    if (pixels.isEmpty())
        return;
    QPainter painter(&image_);
    applyDrawMode(painter, drawMode_);
    painter.fillRect(pixels, colour);
    current_ = corner2;
    changed();
}

// Scales without smoothing, ignores the draw mode and leaves the current position where it was.
void PictureBox::drawPicture(const QImage& picture, const QRectF& area) {
    if (picture.isNull())
        return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(toPixels(area.topLeft()), toPixels(area.bottomRight())), picture);
    changed();
}

} // namespace movra
