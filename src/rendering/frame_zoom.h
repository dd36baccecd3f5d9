#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace movra {

// What the user asks of the frame view's zoom: a turn of the mouse wheel about the pointer,
// a step in or out about the middle, the whole frame, one frame pixel to a screen pixel, or a
// drag of the picture.
struct FrameZoomRequest {
    enum class Kind { Wheel, StepIn, StepOut, Fit, OneToOne, Pan };
    Kind kind = Kind::Fit;
    // Wheel: notches turned, away from the user positive (120 eighths of a degree each; a
    // fine-grained wheel sends parts of one).
    double notches = 0;
    // Wheel: the pointer on the view, in view pixels. Pan: how far the pointer moved.
    QPointF point;

    static FrameZoomRequest wheel(double notches, QPointF at) { return {Kind::Wheel, notches, at}; }
    static FrameZoomRequest pan(QPointF by) { return {Kind::Pan, 0, by}; }
    static FrameZoomRequest of(Kind kind) { return {kind, 0, {}}; }
};

// How a picture lies on the frame view: fitted whole (aspect kept, centred, dark margins) times
// a zoom, with the picture's point at the view's middle. Zoom 1 is the fit; the wheel and the
// steps reach from the fit (or from 1:1 where that is smaller) up to 8 times it. Past the fit the
// picture covers the view: its place is kept so that no margin shows where it is larger than the
// view, and it stays centred along a side where it is not.
class FrameZoom {
public:
    static constexpr double MaxZoom = 8;
    // Four notches double the zoom; one step in or out is two notches.
    static constexpr double NotchesPerDoubling = 4;
    static constexpr double NotchesPerStep = 2;

    // The view and the picture, in pixels. A new size keeps the zoom and the picture's point in
    // the middle of the view (scaled along with a picture of another size).
    void setView(QSizeF view);
    void setPicture(QSizeF picture);
    QSizeF view() const { return view_; }
    // The screen's device pixels to one view pixel (2 on a 200 % screen): 1:1 shows one picture
    // pixel on one device pixel.
    void setPixelRatio(double ratio);
    double pixelRatio() const { return pixelRatio_; }
    QSizeF picture() const { return picture_; }

    void apply(const FrameZoomRequest& request);
    // Back to the whole picture.
    void reset() { fit(); }

    // 1 at the fit.
    double zoom() const { return zoom_; }
    // View pixels to one picture pixel.
    double scale() const { return fitScale() * zoom_; }
    // One picture pixel lands on one device pixel.
    bool oneToOne() const;
    double fitScale() const;
    // The picture is larger than the view along a side, so a drag moves it.
    bool pannable() const;
    // The picture's point at the middle of the view.
    QPointF centre() const { return centre_; }
    // Where the whole picture lies on the view (it may reach past the view's edges).
    QRectF pictureRect() const;
    QPointF toPicture(QPointF viewPoint) const;
    QPointF toView(QPointF picturePoint) const;

private:
    void fit();
    // Sets the zoom (held within its limits) with the picture's point under viewPoint kept there.
    void zoomAbout(double zoom, QPointF viewPoint);
    void pan(QPointF by);
    void keepPictureInView();
    double oneToOneZoom() const;

    QSizeF view_;
    QSizeF picture_;
    double zoom_ = 1;
    QPointF centre_;
    double pixelRatio_ = 1;
};

} // namespace movra
