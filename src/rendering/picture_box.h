#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace movra {

inline constexpr int TwipsPerPixel = 15;

// A drawing surface that keeps what was drawn on it, in its own units: twips (15 to a pixel),
// pixels, or a user scale such as the graph's 7240 units across. The window that shows it paints
// from image(); nothing here needs a widget.
// Its pixels are the screen's device-independent pixels. On a screen with a pixel ratio above 1
// (a 200 % screen) the image holds that many device pixels to each of them and everything is
// drawn at device pixels, so that the window shows it sharp, never blown up.
class PictureBox {
public:
    enum class DrawMode { Copy, MergeNot };

    PictureBox(int widthPixels, int heightPixels, qreal pixelRatio = 1);

    // The size in device-independent pixels, and the device pixels to each of them.
    void resize(int widthPixels, int heightPixels, qreal pixelRatio = 1);
    int widthPixels() const { return widthPixels_; }
    int heightPixels() const { return heightPixels_; }
    qreal pixelRatio() const { return image_.devicePixelRatio(); }
    // widthPixels × heightPixels times the pixel ratio, with that ratio set.
    const QImage& image() const { return image_; }
    // Grows by one on every change of the drawing, so a window knows when to repaint.
    std::uint64_t revision() const { return revision_; }
    // Called after every change of the drawing (the widget that shows the box repaints).
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // The number the drawing stands for (a progress bar's percent, a slider's setting), for a
    // screen reader; none for a plain picture. A change calls the change listener.
    struct ShownValue {
        double current = 0;
        double minimum = 0;
        double maximum = 0;
        bool operator==(const ShownValue&) const = default;
    };
    void setShownValue(const std::optional<ShownValue>& value);
    const std::optional<ShownValue>& shownValue() const { return shownValue_; }
    // Lets a fast painter write the pixels itself; counts as one change.
    template <typename Paint> void paintPixels(Paint&& paint) {
        paint(image_);
        changed();
    }

    void setScaleTwips();
    void setScalePixels();
    void setScale(double left, double top, double width, double height);
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }

    void setBackColor(const QColor& colour) { backColor_ = colour; }
    QColor backColor() const { return backColor_; }
    void setForeColor(const QColor& colour) { foreColor_ = colour; }
    QColor foreColor() const { return foreColor_; }
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    DrawMode drawMode() const { return drawMode_; }

    void setCurrentPosition(double x, double y) { current_ = QPointF(x, y); }
    QPointF currentPosition() const { return current_; }

    // Fills the surface with the back colour and moves the text position to the origin.
    void cls();
    // Prints text with its top-left corner at the current position, in the fore colour.
    void print(const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    void line(QPointF from, QPointF to, const QColor& colour);
    // A filled box between two corners, in units; corners may come in any order.
    void fillBox(QPointF corner1, QPointF corner2, const QColor& colour);
    // Copies a picture into an area, scaled nearest-neighbour (a picture with the box's pixel
    // ratio and the area's size lands pixel for pixel).
    void drawPicture(const QImage& picture, const QRectF& area);

    QPointF toPixels(QPointF units) const;

private:
    void changed() {
        ++revision_;
        if (listener_)
            listener_();
    }
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    QImage image_;
    int widthPixels_ = 1;
    int heightPixels_ = 1;
    double scaleLeft_ = 0;
    double scaleTop_ = 0;
    double scaleWidth_ = 0;
    double scaleHeight_ = 0;
    enum class ScaleMode { Twips, Pixels, User } scaleMode_ = ScaleMode::Twips;
    QColor backColor_ = Qt::white;
    QColor foreColor_ = Qt::black;
    QFont font_;
    DrawMode drawMode_ = DrawMode::Copy;
    QPointF current_;
    std::uint64_t revision_ = 0;
    std::function<void()> listener_;
    std::optional<ShownValue> shownValue_;
};

} // namespace movra
