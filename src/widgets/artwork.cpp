/*
 * Draws button faces, switches, icons, skins and the title picture in code, each sized in logical
 * units and rendered for a given device pixel ratio. Pixmaps start from blankPicture(), mostly by
 * way of face() or filledShape(), and skins start from opaqueSkin(); the painting code then works
 * in logical coordinates and need not know the ratio. Button glyphs are paths around the origin,
 * which paintGlyph() scales to the face and fills twice, as shadow and as shape. Nothing is kept
 * between calls, so each call paints its picture anew.
 */
#include "widgets/artwork.h"

#include "rendering/marks.h"
#include "widgets/widget_style.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace movra::artwork {

// Samples the curve at shape.steps + 1 points, from t = 0 at the band's left edge to t = 1 at its
// right, and joins them with straight lines. The calm part is the sum of two sine waves, and the
// second one's phase moves twice as fast. shape.steps and shape.joltWidth are divisors, so neither
// may be zero.
QPainterPath calmTraceWithJolt(const QRectF& band, qreal phase, qreal jolt,
                               const TraceShape& shape) {
    QPainterPath path;
    for (int i = 0; i <= shape.steps; ++i) {
        const qreal t = static_cast<qreal>(i) / shape.steps;
        const qreal calm = shape.calmA * std::sin(t * shape.waveA + phase) +
                           shape.calmB * std::sin(t * shape.waveB + phase * 2);
        // d is the distance from the jolt's centre, counted in jolt widths. At t = 0.6 it is 0,
        // both factors below are 1 and the spike equals jolt; one width away the bell curve has
        // fallen to about 0.37, while the cosine makes the spike ring.
        const qreal d = (t - 0.6) / shape.joltWidth;
        const qreal spike = jolt * std::exp(-d * d) * std::cos(d * shape.ringing);
        // Painter coordinates grow downwards, so the value is subtracted to make positive ones
        // rise. In a band 100 high, 0.5 lands 25 above the middle, and 1 touches the top edge.
        const QPointF p(band.left() + t * band.width(),
                        band.center().y() - (calm + spike) * band.height() / 2);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

QFont uiFont(qreal pixelSize, int weight) {
    QFont font(designFontFamily());
    // setPixelSize() takes whole numbers above zero, so 10.6 becomes 11 and a tiny 0.3, which
    // rounds to 0, is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Without hinting, letters are not pulled onto the pixel grid, so they keep their proportions
    // at every pixel ratio.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The gradient is tied to the area's own coordinates, so pass the rectangle that is about to be
// filled. Points above or below it take the nearer end colour.
QLinearGradient downward(const QRectF& area, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QLinearGradient downward(const QRectF& area, const QColor& top, const QColor& middle,
                         const QColor& bottom) {
    QLinearGradient gradient = downward(area, top, bottom);
    gradient.setColorAt(0.5, middle);
    return gradient;
}

// The size is logical: 40 by 30 at a ratio of 1.5 gives 60 by 45 pixels, and once the ratio is set
// a painter on the pixmap still works in 40 by 30 units. The fill is needed because a new pixmap's
// contents are undefined.
QPixmap blankPicture(QSize size, qreal pixelRatio, const QColor& fill) {
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(fill);
    return pixmap;
}

namespace {

QColor windowColour() {
    return QColor(0x1b, 0x21, 0x30);
}

// The rounded face every button shares. A pressed face is lit from below, as if sunk.
void paintFace(QPainter& painter, const QRectF& area, bool pressed) {
    // A pen one unit wide is centred on its path. The half-unit inset keeps the whole outline
    // inside the area and, at a ratio of 1, on whole pixels instead of smeared over two.
    const QRectF outer = area.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(area.width(), area.height()) * 0.22;
    const QLinearGradient fill =
        downward(outer, pressed ? QColor(0x15, 0x1c, 0x31) : QColor(0x4a, 0x5d, 0x8a),
                 pressed ? QColor(0x2a, 0x36, 0x57) : QColor(0x1d, 0x26, 0x41));
    painter.setPen(QPen(QColor(0x06, 0x09, 0x12), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(outer, radius, radius);

    // A second outline one unit further in acts as the bevel. Its corner radius is one less as
    // well, so the two curves stay parallel.
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    QLinearGradient rim(inner.topLeft(), inner.bottomLeft());
    // The released rim is light at the top and dark at the bottom, and a pressed one is the
    // reverse. Both fade to nothing at 45 percent of the height, which leaves the sides almost
    // plain.
    rim.setColorAt(0, pressed ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 80));
    rim.setColorAt(0.45, QColor(255, 255, 255, 0));
    rim.setColorAt(1, pressed ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 40));
    painter.setPen(QPen(QBrush(rim), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, radius - 1, radius - 1);
}

// Glyphs are drawn in a box from -1 to 1 over the face, so one shape serves every size.
void paintGlyph(QPainter& painter, const QRectF& area, bool pressed, QPainterPath glyph) {
    const qreal half = std::min(area.width(), area.height()) / 2;
    const QPointF centre = area.center() + QPointF(0, pressed ? 1 : 0);
    // Glyphs are joined from overlapping pieces; with the winding rule, overlaps that run the same
    // way stay filled instead of turning into holes.
    glyph.setFillRule(Qt::WindingFill);
    painter.save();
    painter.translate(centre);
    painter.scale(half, half);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, pressed ? 70 : 120));
    // The offset is in glyph units, so 1 / half comes out as one logical unit: at half = 16 it is
    // 0.0625, times 16 is 1. The shadow has to be drawn before the glyph that covers it.
    painter.drawPath(glyph.translated(0, 1.0 / half));
    painter.setBrush(pressed ? QColor(0xd5, 0xdc, 0xea) : QColor(Qt::white));
    painter.drawPath(glyph);
    painter.restore();
}

// The shared route of the transport and toolbar buttons. Face and glyph get the same area and the
// same pressed flag, so the lighting and the glyph's one-unit drop change together.
QPixmap face(QSize size, bool pressed, qreal ratio, const QPainterPath& glyph) {
    QPixmap pixmap = blankPicture(size, ratio);
    QPainter painter(&pixmap);
    smooth(painter);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    paintFace(painter, area, pressed);
    paintGlyph(painter, area, pressed, glyph);
    return pixmap;
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Softens a glyph's corners the way a round pen would.
QPainterPath rounded(const QPainterPath& path, qreal width = 0.07) {
    // The stroke is centred on the outline, so the shape also grows by half the width on each
    // side: the default 0.07 adds 0.035. Allow for that when placing neighbours.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    return path.united(stroker.createStroke(path)).simplified();
}

QPainterPath bar(qreal left, qreal top, qreal width, qreal height) {
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, width, height), 0.04, 0.04);
    return path;
}

// Flips about x = 0, the middle of the glyph box, so a centred glyph stays centred. The drawing
// direction of all its pieces is reversed alike, so the winding fill gives the same result.
QPainterPath mirrored(const QPainterPath& path) {
    return QTransform::fromScale(-1, 1).map(path);
}

// The box around the triangle sits right of centre on purpose: the mean of the corners' x is
// (-0.28 - 0.28 + 0.44) / 3 = -0.04, which makes the shape look centred.
QPainterPath playGlyph() {
    return rounded(triangle({-0.28, -0.42}, {0.44, 0}, {-0.28, 0.42}));
}

// The bars cover -0.34 to -0.11 and 0.11 to 0.34, symmetrical about the middle with a gap of 0.22.
QPainterPath pauseGlyph() {
    return bar(-0.34, -0.38, 0.23, 0.76).united(bar(0.11, -0.38, 0.23, 0.76));
}

QPainterPath stopGlyph() {
    QPainterPath path;
    path.addRoundedRect(QRectF(-0.33, -0.33, 0.66, 0.66), 0.08, 0.08);
    return path;
}

QPainterPath backGlyph() {
    return bar(-0.44, -0.36, 0.14, 0.72)
        .united(rounded(triangle({0.4, -0.38}, {-0.24, 0}, {0.4, 0.38})));
}

// The pieces are meant to touch: the second triangle starts at -0.08, just before the first one's
// tip at -0.06, and the bar starts at 0.36, where the second tip ends. United, they form one
// shape.
QPainterPath nextGlyph() {
    QPainterPath path = rounded(triangle({-0.5, -0.34}, {-0.06, 0}, {-0.5, 0.34}));
    path = path.united(rounded(triangle({-0.08, -0.34}, {0.36, 0}, {-0.08, 0.34})));
    return path.united(bar(0.36, -0.34, 0.12, 0.68));
}

// A ring turning back on itself: play the moments just gone again.
QPainterPath replayGlyph() {
    const qreal radius = 0.36;
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    // Qt counts angles anticlockwise from three o'clock. -200 is the same as 160, at the upper
    // left; sweeping 290 from there passes the bottom and the right side and ends at 90, the top.
    // That leaves 70 degrees open for the arrow head.
    arc.arcMoveTo(circle, -200);
    arc.arcTo(circle, -200, 290);
    QPainterPathStroker stroker;
    stroker.setWidth(0.14);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath ring = stroker.createStroke(arc);

    // This must stay the angle where the arc ends, -200 + 290 = 90, or the head comes away from
    // the ring.
    const qreal end = 90.0 * std::numbers::pi / 180.0;
    const QPointF point(radius * std::cos(end), -radius * std::sin(end));
    // The direction of travel at the arc's end, with y negated for downward coordinates. At 90
    // degrees it is (-1, 0), so the head points left: its tip is at (-0.24, -0.36) and its base
    // runs from y = -0.56 to -0.16, across the ring's line.
    const QPointF ahead(-std::sin(end), -std::cos(end));
    const QPointF outward(std::cos(end), -std::sin(end));
    const QPainterPath head =
        triangle(point + ahead * 0.24, point + outward * 0.2, point - outward * 0.2);
    QPainterPath dot;
    dot.addEllipse(QPointF(0, 0), 0.09, 0.09);
    return ring.united(rounded(head, 0.05)).united(dot);
}

// Reaches almost to the edges of the glyph box, as it is painted into a small icon area of its own
// and not over a whole face. The strip taken out, from y = -0.18 to -0.08, separates the folder's
// front from its back.
QPainterPath folderGlyph() {
    QPainterPath path;
    path.moveTo(-0.9, -0.55);
    path.lineTo(-0.25, -0.55);
    path.lineTo(-0.08, -0.35);
    path.lineTo(0.9, -0.35);
    path.lineTo(0.9, 0.65);
    path.lineTo(-0.9, 0.65);
    path.closeSubpath();
    QPainterPath flap;
    flap.addRect(QRectF(-0.9, -0.18, 1.8, 0.1));
    return rounded(path, 0.12).subtracted(flap);
}

// Sets up the canvas for pictures without a button face. The callback runs once, before this
// returns, so callers may capture their arguments by reference. Its rectangle starts at (0, 0) and
// is in logical units.
QPixmap filledShape(QSize size, qreal ratio, const std::function<void(QPainter&, QRectF)>& paint) {
    QPixmap pixmap = blankPicture(size, ratio);
    QPainter painter(&pixmap);
    smooth(painter);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QColor panelNavy() {
    return QColor(0, 0, 64);
}

// Starts from the default palette, so roles not named here keep their usual colours. The window
// colour is the one opaqueSkin() fills with, which lets skins blend into the window.
QPalette playerPalette() {
    QPalette palette;
    const QColor text(0xdc, 0xe2, 0xee);
    const QColor muted(0x6d, 0x76, 0x8a);
    palette.setColor(QPalette::Window, windowColour());
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x10, 0x15, 0x22));
    palette.setColor(QPalette::AlternateBase, QColor(0x18, 0x1e, 0x2e));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x27, 0x30, 0x46));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xd6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x27, 0x30, 0x46));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Light, QColor(0x3a, 0x45, 0x60));
    palette.setColor(QPalette::Midlight, QColor(0x30, 0x3a, 0x52));
    palette.setColor(QPalette::Mid, QColor(0x20, 0x27, 0x38));
    palette.setColor(QPalette::Dark, QColor(0x0e, 0x12, 0x1c));
    palette.setColor(QPalette::Shadow, QColor(0x05, 0x07, 0x0c));
    // This has to come last: setColor() without a group sets the role for all groups, and would
    // turn disabled text back to the normal colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    return palette;
}

QPixmap playFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, playGlyph());
}

QPixmap pauseFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, pauseGlyph());
}

QPixmap stopFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, stopGlyph());
}

QPixmap backFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, backGlyph());
}

QPixmap forwardFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, mirrored(backGlyph()));
}

QPixmap replayFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, replayGlyph());
}

QPixmap nextFace(QSize size, bool pressed, qreal ratio) {
    return face(size, pressed, ratio, nextGlyph());
}

TransportFaces transportFaces(QSize size, qreal ratio) {
    // Renders one drawing function twice, released and then pressed. Inside the lambda, the
    // parameter hides the face() helper, so the calls go to playFace() and its siblings.
    const auto both = [&](QPixmap (*face)(QSize, bool, qreal)) {
        return ButtonFaces{face(size, false, ratio), face(size, true, ratio)};
    };
    TransportFaces f;
    f.play = both(&playFace);
    f.pause = both(&pauseFace);
    f.stop = both(&stopFace);
    f.stepBack = both(&backFace);
    f.stepForward = both(&forwardFace);
    f.nextRecording = both(&nextFace);
    f.replay = both(&replayFace);
    return f;
}

// Draws a pill-shaped switch labelled with its curve's name. When on, it is filled with the colour
// curveColour() gives; when off, it is a neutral grey-blue, whichever curve it stands for.
QPixmap toggleFace(GraphCurve curve, bool on, QSize size, qreal ratio) {
    return filledShape(size, ratio, [&](QPainter& painter, QRectF area) {
        const QRectF pill = area.adjusted(1.5, 1.5, -1.5, -1.5);
        const qreal radius = pill.height() / 2;
        const QColor colour = curveColour(curve);
        if (on) {
            // darker(170) divides the colour's brightness by 1.7, so the outline suits any curve's
            // colour.
            painter.setPen(QPen(colour.darker(170), 1));
            painter.setBrush(colour);
            painter.drawRoundedRect(pill, radius, radius);
            // The gloss fades out at the middle: the lower half shows the curve's colour as the
            // graph draws it.
            const QRectF inside = pill.adjusted(1, 1, -1, -1);
            QPainterPath upperHalf;
            // The inner body is two units lower than the pill, so its upper half is radius - 1
            // high. For a pill 21 high, the radius is 10.5, the inside is 19 high and the gloss
            // covers 9.5, ending at the pill's middle just as the gradient does.
            upperHalf.addRect(QRectF(inside.left(), inside.top(), inside.width(), radius - 1));
            QPainterPath body;
            body.addRoundedRect(inside, radius - 1, radius - 1);
            QLinearGradient gloss(inside.topLeft(), QPointF(inside.left(), pill.center().y()));
            gloss.setColorAt(0, QColor(255, 255, 255, 110));
            gloss.setColorAt(1, QColor(255, 255, 255, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(gloss);
            painter.drawPath(body.intersected(upperHalf));
        } else {
            const QLinearGradient fill =
                downward(pill, QColor(0x3c, 0x44, 0x58), QColor(0x2a, 0x31, 0x42));
            painter.setPen(QPen(QColor(0x12, 0x16, 0x22), 1));
            painter.setBrush(fill);
            painter.drawRoundedRect(pill, radius, radius);
        }

        // A lamp at the left end says "on" without relying on colour alone.
        const QPointF lamp(pill.left() + radius, pill.center().y());
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? QColor(0x10, 0x14, 0x20, 200) : QColor(0x1a, 0x1f, 0x2c));
        painter.drawEllipse(lamp, radius * 0.42, radius * 0.42);
        // The white core is drawn only when on, over the larger dark disc that both states have.
        if (on) {
            painter.setBrush(QColor(255, 255, 255, 235));
            painter.drawEllipse(lamp, radius * 0.24, radius * 0.24);
        }

        // The text starts clear of the lamp: with a radius of 10, the lamp ends 14.2 from the left
        // edge and the text area begins at 16. The label is therefore centred in the remaining
        // space, a little right of the pill's own middle.
        const QRectF textArea = pill.adjusted(radius * 1.6, 0, -radius * 0.5, 0);
        painter.setFont(uiFont(pill.height() * 0.6));
        painter.setPen(on ? QColor(0x10, 0x14, 0x20) : QColor(0x93, 0x9b, 0xae));
        painter.drawText(textArea, Qt::AlignCenter, curveName(curve));
    });
}

// Both arrays are filled by curveIndex(), so a reader must look a face up with the same function
// and not by the order of AllGraphCurves.
ToggleFaces toggleFaces(QSize size, qreal ratio) {
    ToggleFaces f;
    for (const GraphCurve curve : AllGraphCurves) {
        f.lit[curveIndex(curve)] = toggleFace(curve, true, size, ratio);
        f.dark[curveIndex(curve)] = toggleFace(curve, false, size, ratio);
    }
    return f;
}

QPixmap shockMark(QSize size, qreal ratio) {
    return filledShape(size, ratio,
                       [](QPainter& painter, QRectF area) { paintShockMark(painter, area); });
}

QPixmap switchMark(QSize size, qreal ratio) {
    return filledShape(size, ratio,
                       [](QPainter& painter, QRectF area) { paintSwitchMark(painter, area); });
}

namespace {

// A skin's canvas: the box's size at the pixel ratio, in the window's colour.
QImage opaqueSkin(QSize size, qreal ratio) {
    // The first lower bound handles an empty size, the second a result that rounds to nothing,
    // such as 1 by 1 at a ratio of 0.4. Without them the image could be null, and a painter cannot
    // draw on a null image.
    const QSize pixels = (QSizeF(size.expandedTo(QSize(1, 1))) * ratio).toSize();
    // The format has no transparency, so the corners outside a rounded skin show the window colour
    // filled in below.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(windowColour());
    return image;
}

} // namespace

QImage panelSkin(QSize size, qreal ratio) {
    QImage image = opaqueSkin(size, ratio);
    QPainter painter(&image);
    smooth(painter);
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    const QLinearGradient fill = downward(area, QColor(0x34, 0x3e, 0x58), QColor(0x22, 0x2a, 0x3f),
                                          QColor(0x15, 0x1a, 0x28));
    painter.setPen(QPen(QColor(0x0a, 0x0d, 0x16), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 6, 6);
    painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
    // The highlight stops six units short at each end, the corner radius, so it lies only on the
    // straight part of the top edge.
    painter.drawLine(QPointF(area.left() + 6, area.top() + 1),
                     QPointF(area.right() - 6, area.top() + 1));
    return image;
}

// The groove is dark at the top and lighter at the bottom, the reverse of the panel, which makes
// it look sunken. With half the height as radius, its ends are half circles.
QImage trackSkin(QSize size, qreal ratio) {
    QImage image = opaqueSkin(size, ratio);
    QPainter painter(&image);
    smooth(painter);
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = area.height() / 2;
    const QLinearGradient fill = downward(area, QColor(0x05, 0x08, 0x10), QColor(0x2c, 0x36, 0x4e));
    painter.setPen(QPen(QColor(0x06, 0x09, 0x12), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
    return image;
}

QPixmap sliderKnob(QSize size, qreal ratio) {
    return filledShape(size, ratio, [](QPainter& painter, QRectF area) {
        const QRectF body = area.adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = body.width() * 0.3;
        const QLinearGradient fill =
            downward(body, QColor(0xf6, 0xf8, 0xfc), QColor(0x9c, 0xa6, 0xba));
        painter.setPen(QPen(QColor(0x2a, 0x31, 0x42), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(body, radius, radius);
        painter.setPen(QPen(QColor(0x56, 0x60, 0x76), 1));
        // Centres the grip line on a whole pixel: in a knob 12 wide the middle is 6, the line goes
        // to 6.5 and covers 6 to 7. On 6 it would blur over two columns.
        const qreal x = std::floor(body.center().x()) + 0.5;
        painter.drawLine(QPointF(x, body.top() + 3.5), QPointF(x, body.bottom() - 3.5));
    });
}

QPixmap folderButtonFace(QSize size, const QString& text, bool pressed, qreal ratio) {
    QPixmap pixmap = blankPicture(size, ratio);
    QPainter painter(&pixmap);
    smooth(painter);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    paintFace(painter, area, pressed);

    // The text grows with the button up to 13: a height of 24 gives 11.04, rounded to 11, while a
    // height of 40 would give 18.4 and is held at 13.
    const QFont font = uiFont(std::min(13.0, area.height() * 0.46));
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const qreal icon = area.height() * 0.52;
    const qreal gap = icon * 0.45;
    // Icon, gap and text are centred as one group. On a 200 by 30 button with text 60 wide, the
    // icon is 15.6 and the gap 7.02, 82.62 together, so the group starts at 100 - 41.31 = 58.69.
    const qreal left = area.center().x() - (icon + gap + textWidth) / 2;
    const qreal shift = pressed ? 1 : 0;
    const QRectF iconArea(left, area.center().y() - icon / 2 + shift, icon, icon);
    // paintGlyph() lowers a pressed glyph by one unit itself, so the shift is taken out of the
    // icon's area again. Otherwise the icon would drop two units and the text one.
    paintGlyph(painter, iconArea.adjusted(0, -shift, 0, -shift), pressed, folderGlyph());

    painter.setFont(font);
    // The two spare units are room for rounding, as drawText() clips to this rectangle. The text's
    // own drop comes from the top edge, shift.
    const QRectF textArea(left + icon + gap, shift, textWidth + 2, area.height());
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawText(textArea.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(pressed ? QColor(0xd5, 0xdc, 0xea) : QColor(Qt::white));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);
    return pixmap;
}

namespace {

void paintTitleBackground(QPainter& painter, const QRectF& area) {
    // The glow sits a little above the middle, behind the lettering, and its radius depends on the
    // width alone. Beyond that radius the last, darkest colour carries on.
    QRadialGradient glow(area.center() - QPointF(0, area.height() * 0.12), area.width() * 0.7);
    glow.setColorAt(0, QColor(0x18, 0x2a, 0x5c));
    glow.setColorAt(0.6, QColor(0x0a, 0x12, 0x2c));
    glow.setColorAt(1, QColor(0x04, 0x07, 0x12));
    painter.fillRect(area, glow);

    // One step serves both directions, so the grid's cells are square. At a width of 480 it is 20;
    // at 120 it would be 5 and is held at 8, which stops small pictures filling up with lines.
    const qreal step = std::max<qreal>(8, area.width() / 24);
    painter.setPen(QPen(QColor(0x5a, 0x80, 0xd0, 22), 1));
    for (qreal x = area.left() + step / 2; x < area.right(); x += step)
        painter.drawLine(QPointF(std::floor(x) + 0.5, area.top()),
                         QPointF(std::floor(x) + 0.5, area.bottom()));
    for (qreal y = area.top() + step / 2; y < area.bottom(); y += step)
        painter.drawLine(QPointF(area.left(), std::floor(y) + 0.5),
                         QPointF(area.right(), std::floor(y) + 0.5));
}

// The title picture's trace: many small bumps and a short, sharp jolt.
constexpr TraceShape TitleTrace{240, 0.08, 31, 0.05, 73, 0.025, 2.4};

QPainterPath gTrace(const QRectF& band, qreal phase, qreal jolt) {
    return calmTraceWithJolt(band, phase, jolt, TitleTrace);
}

void paintTitleTraces(QPainter& painter, const QRectF& area) {
    const QRectF band(area.left() + area.width() * 0.06, area.top() + area.height() * 0.62,
                      area.width() * 0.88, area.height() * 0.26);
    painter.setPen(QPen(QColor(0x5a, 0x80, 0xd0, 70), 1, Qt::DashLine));
    // The dashed line marks the jolt. 0.6 is also the place where calmTraceWithJolt() puts its
    // peak, so the two values must change together.
    const qreal trigger = std::floor(band.left() + band.width() * 0.6) + 0.5;
    painter.drawLine(QPointF(trigger, band.top() - 6), QPointF(trigger, band.bottom() + 6));

    // Two traces of the title's own colours: a pale blue echo under a golden one.
    const qreal width = std::max<qreal>(1.2, area.width() / 320);
    painter.setPen(QPen(QColor(0x4d, 0xc3, 0xff, 150), width * 0.8));
    // drawPath() fills open paths as well, as if their ends were joined, so a brush left over from
    // earlier painting would fill in the trace.
    painter.setBrush(Qt::NoBrush);
    // The negative jolt makes the echo dip where the golden trace rises, and the different phase
    // keeps their calm parts from coinciding.
    painter.drawPath(gTrace(band, 1.7, -0.55));
    painter.setPen(
        QPen(QColor(0xff, 0xd8, 0x4d), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(gTrace(band, 0, 0.9));
}

// A dash camera seen from the front: a rounded body and a big lens.
void paintCamera(QPainter& painter, QPointF centre, qreal size) {
    const QRectF body(centre.x() - size * 0.75, centre.y() - size * 0.45, size * 1.5, size * 0.9);
    const QLinearGradient fill = downward(body, QColor(0x3a, 0x48, 0x6c), QColor(0x16, 0x1d, 0x33));
    painter.setPen(QPen(QColor(0x8a, 0xa4, 0xd8, 160), std::max<qreal>(1, size / 30)));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, size * 0.18, size * 0.18);

    // The lens sits right of the middle to leave room for the red lamp: its left edge is 0.2 sizes
    // left of the body's centre, and the lamp ends at 0.47.
    const QPointF lens = body.center() + QPointF(size * 0.12, 0);
    // The bright spot is up and to the left of the lens's centre, which reads as light falling on
    // curved glass.
    QRadialGradient glass(lens - QPointF(size * 0.08, size * 0.08), size * 0.36);
    glass.setColorAt(0, QColor(0x7f, 0xc8, 0xff));
    glass.setColorAt(0.35, QColor(0x1c, 0x4e, 0x9a));
    glass.setColorAt(1, QColor(0x05, 0x0a, 0x18));
    painter.setBrush(glass);
    painter.setPen(QPen(QColor(0xc0, 0xcc, 0xe4), std::max<qreal>(1, size / 22)));
    painter.drawEllipse(lens, size * 0.32, size * 0.32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0x4d, 0x4d));
    painter.drawEllipse(QPointF(body.left() + size * 0.22, body.top() + size * 0.2), size * 0.06,
                        size * 0.06);
}

} // namespace

// Layers the picture from back to front, with the background first because it covers the whole
// area. Heights are fractions of the picture's height: the camera is centred at 0.2, the name
// fills 0.29 to 0.49, the line below it ends at 0.56 and the traces' band runs from 0.62 to 0.88.
// Moving one means checking its neighbours.
QPixmap titlePicture(QSize size, qreal ratio) {
    return filledShape(size, ratio, [](QPainter& painter, QRectF area) {
        paintTitleBackground(painter, area);
        paintTitleTraces(painter, area);

        const qreal unit = area.height();
        paintCamera(painter, QPointF(area.center().x(), area.top() + unit * 0.2), unit * 0.11);

        QFont word = uiFont(unit * 0.17);
        word.setLetterSpacing(QFont::PercentageSpacing, 104);
        const QRectF wordArea(area.left(), area.top() + unit * 0.29, area.width(), unit * 0.2);
        painter.setFont(word);
        painter.setPen(QColor(0, 0, 0, 140));
        painter.drawText(wordArea.translated(0, unit * 0.006), Qt::AlignCenter,
                         QStringLiteral("movra"));
        const QLinearGradient shine = downward(wordArea, Qt::white, QColor(0xb8, 0xc8, 0xea));
        // Text takes its colour from the pen, so a pen with a gradient brush shades the letters
        // from white to pale blue. The gradient spans wordArea and has to follow it if it moves.
        painter.setPen(QPen(QBrush(shine), 1));
        painter.drawText(wordArea, Qt::AlignCenter, QStringLiteral("movra"));

        painter.setFont(uiFont(unit * 0.038, QFont::Normal));
        painter.setPen(QColor(0x9d, 0xb0, 0xd6));
        const QRectF tagArea(area.left(), wordArea.bottom(), area.width(), unit * 0.07);
        // The text is looked up while painting and becomes part of the pixmap, so after a change
        // of language the picture has to be made again.
        painter.drawText(
            tagArea, Qt::AlignCenter,
            QCoreApplication::translate("movra::Artwork", "ドライブレコーダー ビューワー"));
    });
}

} // namespace movra::artwork

// The browser window's pictures.
namespace movra::artwork {

namespace {

// Turns a line into a fillable shape. paintGlyph() fills without a pen, so a bare line in a glyph
// would not appear as a stroke.
QPainterPath outline(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path).simplified();
}

QPainterPath roundedBox(const QRectF& box, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

QPainterPath disc(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A card with its corner cut and four contacts, and a lens over its lower corner.
QPainterPath cardSearchGlyph() {
    QPainterPath card;
    card.moveTo(-0.5, -0.62);
    card.lineTo(0.12, -0.62);
    card.lineTo(0.36, -0.38);
    card.lineTo(0.36, 0.62);
    card.lineTo(-0.5, 0.62);
    card.closeSubpath();
    QPainterPath glyph = outline(card, 0.12);
    // The contacts start at -0.36, -0.22, -0.08 and 0.06, each 0.07 wide with an equal gap between
    // them.
    for (int i = 0; i < 4; ++i)
        glyph = glyph.united(bar(-0.36 + i * 0.14, -0.46, 0.07, 0.24));
    const QPointF lens(0.2, 0.24);
    // Clears a space for the lens before it is added; the other way round, this would erase the
    // lens too. The ring's outer edge is at 0.22 + 0.055 = 0.275, so a gap of 0.085 separates it
    // from the card.
    glyph = glyph.subtracted(disc(lens, 0.36));
    QPainterPath handle;
    handle.moveTo(lens + QPointF(0.17, 0.17));
    handle.lineTo(lens + QPointF(0.4, 0.4));
    return glyph.united(outline(disc(lens, 0.22), 0.11)).united(outline(handle, 0.14));
}

// The line is centred on the box's edge, so the frame reaches 0.055 beyond the box on each side.
QPainterPath pictureFrame(const QRectF& box) {
    return outline(roundedBox(box, 0.08), 0.11);
}

QPainterPath openGlyph() {
    const QRectF box(-0.62, -0.46, 1.24, 0.92);
    return pictureFrame(box).united(rounded(triangle({-0.16, -0.24}, {0.26, 0}, {-0.16, 0.24})));
}

QPainterPath openAllGlyph() {
    const QRectF back(-0.36, -0.66, 1.04, 0.78);
    const QRectF front(-0.68, -0.3, 1.04, 0.78);
    QPainterPath hidden;
    // The front frame reaches 0.055 past its box, so growing the box by 0.12 leaves a gap of 0.065
    // between the two pictures. Only the back frame is cut, before the front one is joined to it.
    hidden.addRect(front.adjusted(-0.12, -0.12, 0.12, 0.12));
    const QPainterPath play = rounded(triangle({-0.3, -0.1}, {0.06, 0.09}, {-0.3, 0.28}));
    return pictureFrame(back).subtracted(hidden).united(pictureFrame(front)).united(play);
}

QPainterPath desktopGlyph() {
    QPainterPath glyph = pictureFrame(QRectF(-0.66, -0.56, 1.32, 0.86));
    glyph = glyph.united(bar(-0.08, 0.3, 0.16, 0.18));
    return glyph.united(bar(-0.36, 0.44, 0.72, 0.12));
}

QPainterPath gearGlyph() {
    QPainterPath teeth;
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth; ++i) {
        // A tooth runs from 0.34 to 0.64 from the centre, and the ring from 0.215 to 0.465. The
        // tooth's root is thus buried in the ring and 0.175 of it sticks out. Each turn adds 360 /
        // 8 = 45 degrees.
        QPainterPath tooth = bar(-0.15, -0.64, 0.3, 0.3);
        teeth = teeth.united(QTransform().rotate(360.0 * i / Teeth).map(tooth));
    }
    // A ring rather than a disc with a hole cut out: glyphs are filled by winding, and the ring's
    // inner edge runs the other way round.
    return teeth.united(outline(disc({0, 0}, 0.34), 0.25));
}

// A small picture growing into a large one.
QPainterPath zoomGlyph() {
    QPainterPath glyph = outline(roundedBox(QRectF(-0.6, -0.6, 1.2, 1.2), 0.1), 0.1);
    glyph = glyph.united(roundedBox(QRectF(-0.6, 0.08, 0.52, 0.52), 0.08));
    QPainterPath arrow;
    arrow.moveTo(0.02, -0.02);
    arrow.lineTo(0.36, -0.36);
    // The shaft ends at (0.36, -0.36), inside the arrow head added next, so the union has no seam.
    glyph = glyph.united(outline(arrow, 0.11));
    return glyph.united(rounded(triangle({0.42, -0.42}, {0.08, -0.42}, {0.42, -0.08}), 0.05));
}

QPainterPath sortGlyph() {
    QPainterPath glyph = bar(-0.62, -0.48, 0.74, 0.14);
    glyph = glyph.united(bar(-0.62, -0.14, 0.52, 0.14));
    glyph = glyph.united(bar(-0.62, 0.2, 0.3, 0.14));
    glyph = glyph.united(bar(0.32, -0.52, 0.13, 0.72));
    // The head's tip is at x = 0.385, the middle of the shaft that runs from 0.32 to 0.45, and its
    // top overlaps the shaft's end.
    return glyph.united(rounded(triangle({0.14, 0.16}, {0.63, 0.16}, {0.385, 0.52}), 0.05));
}

QPainterPath exitGlyph() {
    const qreal radius = 0.46;
    const QRectF circle(-radius, -radius + 0.06, 2 * radius, 2 * radius);
    QPainterPath ring;
    // Open at the top, where the stem stands.
    ring.arcMoveTo(circle, 120);
    // From 120 through 300 degrees the arc ends at 420, the same as 60, so the opening is 60
    // degrees wide and centred on the top.
    ring.arcTo(circle, 120, 300);
    QPainterPath stem;
    stem.moveTo(0, -0.56);
    stem.lineTo(0, -0.02);
    return outline(ring, 0.14).united(outline(stem, 0.14));
}

QPainterPath toolbarGlyph(ToolbarCommand command) {
    switch (command) {
    case ToolbarCommand::SearchCard:
        return cardSearchGlyph();
    case ToolbarCommand::OpenSelected:
        return openGlyph();
    case ToolbarCommand::OpenAll:
        return openAllGlyph();
    case ToolbarCommand::ShowDesktop:
        return desktopGlyph();
    case ToolbarCommand::OpenSettings:
        return gearGlyph();
    case ToolbarCommand::NextThumbSize:
        return zoomGlyph();
    case ToolbarCommand::Sort:
        return sortGlyph();
    case ToolbarCommand::Exit:
        return exitGlyph();
    }
    // Reached only by a value outside the cases above. The empty path gives a button face with no
    // glyph.
    return {};
}

} // namespace

QPixmap toolbarPicture(ToolbarCommand command, QSize size, qreal ratio) {
    return face(size, false, ratio, toolbarGlyph(command));
}

QPixmap driveIcon(bool removable, QSize size, qreal ratio) {
    return filledShape(size, ratio, [removable](QPainter& painter, QRectF area) {
        // The icon is laid out on a grid of 16 units over the shorter side, so at 32 by 32 one
        // unit is 2. Pen widths are not scaled with it and stay at 0.8.
        const qreal unit = std::min(area.width(), area.height()) / 16;
        if (removable) {
            QPainterPath card;
            const QRectF body(area.center().x() - 5 * unit, area.center().y() - 7 * unit, 10 * unit,
                              14 * unit);
            card.moveTo(body.left(), body.top());
            card.lineTo(body.right() - 3 * unit, body.top());
            card.lineTo(body.right(), body.top() + 3 * unit);
            card.lineTo(body.right(), body.bottom());
            card.lineTo(body.left(), body.bottom());
            card.closeSubpath();
            const QLinearGradient fill =
                downward(body, QColor(0x5a, 0x9c, 0xff), QColor(0x1c, 0x5c, 0xd6));
            painter.setPen(QPen(QColor(0x0b, 0x25, 0x62), 0.8));
            painter.setBrush(fill);
            painter.drawPath(card);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xf2, 0xc9, 0x4c));
            // The contacts start 1.6, 3.8 and 6 units in, so the last one ends at 7.3. At their
            // top edge, 1.4 down, the cut corner has reached 8.4, so it stays clear of them.
            for (int i = 0; i < 3; ++i)
                painter.drawRect(QRectF(body.left() + (1.6 + 2.2 * i) * unit,
                                        body.top() + 1.4 * unit, 1.3 * unit, 3 * unit));
            // Leaves only the callback, so the fixed drive is not painted over the card;
            // filledShape() still returns the picture.
            return;
        }
        const QRectF body(area.left() + 1.5 * unit, area.center().y() - 4.5 * unit, 13 * unit,
                          9 * unit);
        const QLinearGradient fill =
            downward(body, QColor(0xd8, 0xde, 0xea), QColor(0x80, 0x8a, 0xa0));
        painter.setPen(QPen(QColor(0x2a, 0x31, 0x42), 0.8));
        painter.setBrush(fill);
        painter.drawRoundedRect(body, 2 * unit, 2 * unit);
        painter.setPen(QPen(QColor(0x4a, 0x52, 0x66), 0.8));
        painter.drawLine(QPointF(body.left() + 2 * unit, body.center().y() + 0.5 * unit),
                         QPointF(body.right() - 5 * unit, body.center().y() + 0.5 * unit));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x4c, 0xe0, 0x7a));
        painter.drawEllipse(QPointF(body.right() - 2.6 * unit, body.center().y() + 0.5 * unit),
                            1.1 * unit, 1.1 * unit);
    });
}

// Paints the folder's back with its tab first and the front over it, on the same 16-unit grid as
// driveIcon(). The front leaves the top of the back showing: three units when closed, four when
// open.
QPixmap folderIcon(bool open, QSize size, qreal ratio) {
    return filledShape(size, ratio, [open](QPainter& painter, QRectF area) {
        const qreal unit = std::min(area.width(), area.height()) / 16;
        const QRectF body(area.left() + 1 * unit, area.top() + 3 * unit, 14 * unit, 10.5 * unit);
        QPainterPath back;
        back.moveTo(body.left(), body.bottom());
        back.lineTo(body.left(), body.top());
        back.lineTo(body.left() + 5 * unit, body.top());
        back.lineTo(body.left() + 6.5 * unit, body.top() + 1.6 * unit);
        back.lineTo(body.right(), body.top() + 1.6 * unit);
        back.lineTo(body.right(), body.bottom());
        back.closeSubpath();
        const QColor edge(0x6a, 0x45, 0x0c);
        painter.setPen(QPen(edge, 0.8));
        painter.setBrush(QColor(0xc8, 0x8a, 0x22));
        painter.drawPath(back);

        QPainterPath front;
        if (open) {
            front.moveTo(body.left() + 2.2 * unit, body.top() + 4 * unit);
            // The open front leans out past the body on the right, to 1 + 14 + 0.6 = 15.6 of the
            // 16 units, so little room is left there for a wider one.
            front.lineTo(body.right() + 0.6 * unit, body.top() + 4 * unit);
            front.lineTo(body.right() - 1.6 * unit, body.bottom());
            front.lineTo(body.left(), body.bottom());
        } else {
            front.addRoundedRect(
                QRectF(body.left(), body.top() + 3 * unit, body.width(), body.height() - 3 * unit),
                unit, unit);
        }
        front.closeSubpath();
        // The gradient spans the whole body, not just the front, so the front begins part of the
        // way down it: 3 / 10.5, about 29 percent, when closed.
        const QLinearGradient fill =
            downward(body, open ? QColor(0xff, 0xe0, 0x8a) : QColor(0xf7, 0xc8, 0x5a),
                     open ? QColor(0xf0, 0xb0, 0x3c) : QColor(0xe0, 0x9a, 0x2c));
        painter.setBrush(fill);
        painter.drawPath(front);
    });
}

QColor splitterDragColour() {
    return QColor(0x40, 0x40, 0x40);
}

QPixmap splitterGrip(QSize size, qreal ratio) {
    return filledShape(size, ratio, [](QPainter& painter, QRectF area) {
        // The dots follow the splitter's width within limits: a width of 6 gives 1.08, a width of
        // 3 is raised from 0.54 to 0.8, and a width of 10 is cut from 1.8 to 1.4.
        const qreal radius = std::clamp(area.width() * 0.18, 0.8, 1.4);
        const QPointF centre = area.center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x9a, 0xa6, 0xc0, 150));
        // Five dots, four radii apart and centred on the middle one. The column is 18 radii long,
        // 25.2 units at the largest dot, and a shorter grip cuts off its ends.
        for (int i = -2; i <= 2; ++i)
            painter.drawEllipse(centre + QPointF(0, i * radius * 4), radius, radius);
    });
}

} // namespace movra::artwork
