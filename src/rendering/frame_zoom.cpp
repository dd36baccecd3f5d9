#include "rendering/frame_zoom.h"

#include <algorithm>
#include <cmath>

namespace movra {

namespace {

bool isEmpty(QSizeF size) {
    return !(size.width() > 0 && size.height() > 0);
}

// Along one side: the picture's middle point that keeps a picture of extent (in view pixels)
// over a view of viewExtent, or centred on it when it is smaller.
double keptCentre(double centre, double pictureSide, double viewSide, double scale) {
    const double half = viewSide / (2 * scale);
    if (pictureSide * scale <= viewSide)
        return pictureSide / 2;
    return std::clamp(centre, half, pictureSide - half);
}

} // namespace

void FrameZoom::setView(QSizeF view) {
    if (view == view_)
        return;
    view_ = view;
    keepPictureInView();
}

void FrameZoom::setPicture(QSizeF picture) {
    if (picture == picture_)
        return;
    if (isEmpty(picture_) || isEmpty(picture)) {
        centre_ = QPointF(picture.width() / 2, picture.height() / 2);
    } else {
        centre_ = QPointF(centre_.x() * picture.width() / picture_.width(),
                          centre_.y() * picture.height() / picture_.height());
    }
    picture_ = picture;
    keepPictureInView();
}

double FrameZoom::fitScale() const {
    if (isEmpty(view_) || isEmpty(picture_))
        return 1;
    return std::min(view_.width() / picture_.width(), view_.height() / picture_.height());
}

void FrameZoom::setPixelRatio(double ratio) {
    if (ratio > 0)
        pixelRatio_ = ratio;
}

double FrameZoom::oneToOneZoom() const {
    return 1 / (fitScale() * pixelRatio_);
}

bool FrameZoom::oneToOne() const {
    return std::abs(scale() * pixelRatio_ - 1) < 1e-9;
}

bool FrameZoom::pannable() const {
    const double s = scale();
    return picture_.width() * s > view_.width() + 1e-9 ||
           picture_.height() * s > view_.height() + 1e-9;
}

QRectF FrameZoom::pictureRect() const {
    const double s = scale();
    const QPointF topLeft = toView(QPointF(0, 0));
    return {topLeft, QSizeF(picture_.width() * s, picture_.height() * s)};
}

QPointF FrameZoom::toPicture(QPointF viewPoint) const {
    const double s = scale();
    return centre_ + (viewPoint - QPointF(view_.width() / 2, view_.height() / 2)) / s;
}

QPointF FrameZoom::toView(QPointF picturePoint) const {
    const double s = scale();
    return QPointF(view_.width() / 2, view_.height() / 2) + (picturePoint - centre_) * s;
}

void FrameZoom::apply(const FrameZoomRequest& request) {
    const QPointF middle(view_.width() / 2, view_.height() / 2);
    const auto byNotches = [this](double notches) {
        return zoom_ * std::pow(2.0, notches / NotchesPerDoubling);
    };
    switch (request.kind) {
    case FrameZoomRequest::Kind::Wheel:
        zoomAbout(byNotches(request.notches), request.point);
        break;
    case FrameZoomRequest::Kind::StepIn:
        zoomAbout(byNotches(NotchesPerStep), middle);
        break;
    case FrameZoomRequest::Kind::StepOut:
        zoomAbout(byNotches(-NotchesPerStep), middle);
        break;
    case FrameZoomRequest::Kind::Fit:
        fit();
        break;
    case FrameZoomRequest::Kind::OneToOne:
        // About the middle, and below the fit where the view is larger than the picture.
        zoom_ = std::min(oneToOneZoom(), MaxZoom);
        keepPictureInView();
        break;
    case FrameZoomRequest::Kind::Pan:
        pan(request.point);
        break;
    }
}

void FrameZoom::fit() {
    zoom_ = 1;
    centre_ = QPointF(picture_.width() / 2, picture_.height() / 2);
}

void FrameZoom::zoomAbout(double zoom, QPointF viewPoint) {
    // Below the fit only as far as it already is (1:1 on a large view); never past the top.
    const double least = std::min(1.0, zoom_);
    const double kept = std::clamp(zoom, least, MaxZoom);
    const QPointF underPointer = toPicture(viewPoint);
    zoom_ = kept;
    // The same picture point under the pointer: the middle moves by the pointer's offset at the
    // new scale.
    centre_ = underPointer - (viewPoint - QPointF(view_.width() / 2, view_.height() / 2)) / scale();
    keepPictureInView();
}

void FrameZoom::pan(QPointF by) {
    centre_ -= by / scale();
    keepPictureInView();
}

void FrameZoom::keepPictureInView() {
    if (isEmpty(view_) || isEmpty(picture_))
        return;
    const double s = scale();
    centre_ = QPointF(keptCentre(centre_.x(), picture_.width(), view_.width(), s),
                      keptCentre(centre_.y(), picture_.height(), view_.height(), s));
}

} // namespace movra
