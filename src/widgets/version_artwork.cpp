/*
 * Paints two pictures with QPainter, both on a white pixmap from blankPicture. The version box is
 * laid out in fixed design coordinates and scaled once to the wanted size, so its helpers can use
 * plain numbers; the drop band is laid out straight from the size it is given. The helpers paint
 * back to front with one shared painter and leave their pen, brush and font behind, so a part has
 * to set what it needs before it draws, and the order of the calls decides what covers what.
 */
#include "widgets/version_artwork.h"

#include "recording/card_layout.h"
#include "widgets/artwork.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace movra::artwork {

using namespace Qt::StringLiterals;

namespace {

// The picture is laid out on the box's own pixel grid and scaled as a whole.
constexpr qreal DesignWidth = 440;
constexpr qreal DesignHeight = 294;
// The panel's right edge waves between these; the notice starts at 176.
constexpr qreal PanelEdge = 158;
// The centre line of the white card, on which the band, the name and the version line up.
constexpr qreal CardCentre = 308;

// The right edge runs from x = 164 at the top to 152 at the bottom, pulled left towards 144 and
// then right towards 170 by the control points, which gives the wave. paintPanel repeats the same
// curve for its rim, so a change here must be made there too.
QPainterPath panelShape() {
    QPainterPath shape;
    shape.moveTo(0, 0);
    shape.lineTo(PanelEdge + 6, 0);
    shape.cubicTo(PanelEdge - 14, DesignHeight * 0.38, PanelEdge + 12, DesignHeight * 0.66,
                  PanelEdge - 6, DesignHeight);
    shape.lineTo(0, DesignHeight);
    shape.closeSubpath();
    return shape;
}

void paintPanel(QPainter& painter) {
    const QPainterPath shape = panelShape();
    QRadialGradient glow(QPointF(PanelEdge * 0.5, DesignHeight * 0.36), DesignHeight * 0.8);
    glow.setColorAt(0, QColor(0x1d, 0x33, 0x6c));
    glow.setColorAt(0.55, QColor(0x0c, 0x15, 0x33));
    glow.setColorAt(1, QColor(0x04, 0x07, 0x12));
    painter.fillPath(shape, glow);

    // The clip must end with the grid: left on, it would cut off the rim's outer half and hide
    // whatever is later drawn on the white card.
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(QPen(QColor(0x5a, 0x80, 0xd0, 26), 1));
    // Starting at 9.5 puts a 1-pixel line on a whole pixel column at scale 1. The lines stand at
    // 9.5, 27.5 and so on to 153.5, as 171.5 is past the limit of 170, which the curve can't
    // exceed because no control point lies further right.
    for (qreal x = 9.5; x < PanelEdge + 12; x += 18)
        painter.drawLine(QPointF(x, 0), QPointF(x, DesignHeight));
    for (qreal y = 9.5; y < DesignHeight; y += 18)
        painter.drawLine(QPointF(0, y), QPointF(PanelEdge + 12, y));
    painter.restore();

    // A thin rim of light where the panel meets the card.
    QPainterPath edge;
    // Left open, unlike panelShape, so that the stroke follows the wavy edge alone and not the
    // panel's outer sides.
    edge.moveTo(PanelEdge + 6, 0);
    edge.cubicTo(PanelEdge - 14, DesignHeight * 0.38, PanelEdge + 12, DesignHeight * 0.66,
                 PanelEdge - 6, DesignHeight);
    QLinearGradient rim(QPointF(0, 0), QPointF(0, DesignHeight));
    rim.setColorAt(0, QColor(0xff, 0xd8, 0x4d, 220));
    rim.setColorAt(1, QColor(0x4d, 0xc3, 0xff, 220));
    painter.setPen(QPen(QBrush(rim), 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(edge);
}

// The bracket that holds the camera to the windscreen: a pad, a stem and a ball joint.
void paintMount(QPainter& painter, QPointF top, qreal unit) {
    const QRectF pad(top.x() - unit * 0.34, top.y(), unit * 0.68, unit * 0.09);
    const QLinearGradient padFill =
        downward(pad, QColor(0x9a, 0xa6, 0xc0), QColor(0x4c, 0x57, 0x72));
    painter.setPen(QPen(QColor(0x05, 0x08, 0x12), 1));
    painter.setBrush(padFill);
    painter.drawRoundedRect(pad, unit * 0.04, unit * 0.04);

    const QRectF stem(top.x() - unit * 0.055, pad.bottom() - 1, unit * 0.11, unit * 0.2);
    QLinearGradient stemFill(stem.topLeft(), stem.topRight());
    stemFill.setColorAt(0, QColor(0x3b, 0x45, 0x5e));
    stemFill.setColorAt(0.5, QColor(0x7d, 0x89, 0xa6));
    stemFill.setColorAt(1, QColor(0x2c, 0x34, 0x48));
    painter.setBrush(stemFill);
    painter.drawRect(stem);

    QRadialGradient ball(QPointF(top.x() - unit * 0.03, stem.bottom() - unit * 0.02), unit * 0.1);
    ball.setColorAt(0, QColor(0xc8, 0xd2, 0xe6));
    ball.setColorAt(1, QColor(0x38, 0x42, 0x5a));
    painter.setBrush(ball);
    // The ball sits around the stem's lower end. With top.y() at 34 and unit 120 it reaches down
    // to 78, while the camera body starts at 74.8, so the body, painted later, covers its lowest
    // part.
    painter.drawEllipse(QPointF(top.x(), stem.bottom()), unit * 0.085, unit * 0.085);
}

// Discs of shrinking radius are stacked on one another, 0.26, 0.2, 0.15 and 0.055 of unit, so a
// change in the order of the calls would hide the smaller ones.
void paintLens(QPainter& painter, QPointF centre, qreal unit) {
    QLinearGradient ring(centre - QPointF(0, unit * 0.26), centre + QPointF(0, unit * 0.26));
    ring.setColorAt(0, QColor(0xe4, 0xea, 0xf5));
    ring.setColorAt(0.5, QColor(0x78, 0x84, 0xa0));
    ring.setColorAt(1, QColor(0x2e, 0x36, 0x4c));
    painter.setPen(QPen(QColor(0x05, 0x08, 0x12), 1));
    painter.setBrush(ring);
    painter.drawEllipse(centre, unit * 0.26, unit * 0.26);

    painter.setBrush(QColor(0x0a, 0x0f, 0x1d));
    painter.drawEllipse(centre, unit * 0.2, unit * 0.2);

    // The gradient's centre lies up and to the left of the glass, as if lit from there. Its radius
    // ends before the lower right rim, which takes the last, darkest colour.
    QRadialGradient glass(centre - QPointF(unit * 0.05, unit * 0.06), unit * 0.17);
    glass.setColorAt(0, QColor(0x86, 0xd0, 0xff));
    glass.setColorAt(0.4, QColor(0x22, 0x58, 0xa8));
    glass.setColorAt(1, QColor(0x06, 0x0c, 0x1e));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawEllipse(centre, unit * 0.15, unit * 0.15);

    painter.setBrush(QColor(0x02, 0x04, 0x0c));
    painter.drawEllipse(centre + QPointF(unit * 0.01, unit * 0.01), unit * 0.055, unit * 0.055);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(centre - QPointF(unit * 0.07, unit * 0.07), unit * 0.035, unit * 0.025);
}

// A dash camera seen from the front, hanging from its mount: body, big lens, recording lamp and
// a speaker grille.
void paintCamera(QPainter& painter, QPointF top, qreal unit) {
    paintMount(painter, top, unit);
    // With top at x = 75 and unit 120 the body spans 12.6 to 137.4, which keeps it on the panel,
    // whose wavy edge stays right of 144.
    const QRectF body(top.x() - unit * 0.52, top.y() + unit * 0.34, unit * 1.04, unit * 0.64);

    QRadialGradient shadow(QPointF(body.center().x(), body.bottom() + unit * 0.1), unit * 0.6);
    shadow.setColorAt(0, QColor(0, 0, 0, 120));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(body.center().x(), body.bottom() + unit * 0.1), unit * 0.6,
                        unit * 0.09);

    const QLinearGradient fill = downward(body, QColor(0x4a, 0x58, 0x80), QColor(0x26, 0x2f, 0x4a),
                                          QColor(0x12, 0x17, 0x28));
    painter.setPen(QPen(QColor(0x03, 0x05, 0x0c), 1.2));
    painter.setBrush(fill);
    const qreal radius = unit * 0.13;
    painter.drawRoundedRect(body, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.setBrush(Qt::NoBrush);
    // The radius shrinks by the same 1.5 as the inset, so the inner light line keeps an even
    // distance from the body's outline around the corners.
    painter.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);

    paintLens(painter, body.center() + QPointF(unit * 0.12, 0), unit);

    QRadialGradient lamp(QPointF(body.left() + unit * 0.17, body.top() + unit * 0.16), unit * 0.05);
    lamp.setColorAt(0, QColor(0xff, 0xb0, 0xa0));
    lamp.setColorAt(0.5, QColor(0xff, 0x3b, 0x3b));
    lamp.setColorAt(1, QColor(0x90, 0x10, 0x10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(lamp);
    painter.drawEllipse(QPointF(body.left() + unit * 0.17, body.top() + unit * 0.16), unit * 0.04,
                        unit * 0.04);

    painter.setBrush(QColor(0x07, 0x0a, 0x14));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The middle column, at 0.11 + 0.06 = 0.17 of unit, sits straight below the lamp. The
            // last one, at 0.23, ends well short of the lens ring, which begins at 0.38.
            painter.drawEllipse(QPointF(body.left() + unit * (0.11 + 0.06 * column),
                                        body.top() + unit * (0.36 + 0.06 * row)),
                                unit * 0.016, unit * 0.016);
        }
    }
}

// The version box's trace: fewer, wider bumps and a broader jolt than the title picture's.
constexpr artwork::TraceShape VersionTrace{160, 0.09, 23, 0.05, 57, 0.04, 2.2};

QPainterPath trace(const QRectF& band, qreal phase, qreal jolt) {
    return artwork::calmTraceWithJolt(band, phase, jolt, VersionTrace);
}

void paintTraces(QPainter& painter) {
    const QRectF band(14, 196, PanelEdge - 34, 62);
    painter.setPen(QPen(QColor(0x5a, 0x80, 0xd0, 90), 1, Qt::DashLine));
    // Snapped to the middle of a pixel column for a crisp line at scale 1: 14 + 124 × 0.6 = 88.4
    // becomes 88.5.
    const qreal trigger = std::floor(band.left() + band.width() * 0.6) + 0.5;
    painter.drawLine(QPointF(trigger, band.top() - 4), QPointF(trigger, band.bottom() + 4));
    painter.setPen(QPen(QColor(0x5a, 0x80, 0xd0, 60), 1));
    painter.drawLine(QPointF(band.left(), band.center().y()),
                     QPointF(band.right(), band.center().y()));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x4d, 0xc3, 0xff, 150), 1.1));
    painter.drawPath(trace(band, 1.7, -0.5));
    painter.setPen(QPen(QColor(0xff, 0xd8, 0x4d), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(trace(band, 0, 0.95));

    painter.setFont(uiFont(9, QFont::Bold));
    painter.setPen(QColor(0x9d, 0xb0, 0xd6));
    painter.drawText(QRectF(band.left(), band.bottom() + 8, band.width(), 14),
                     Qt::AlignLeft | Qt::AlignVCenter, u"G-SENSOR"_s);
}

void paintName(QPainter& painter) {
    // The width is twice the distance from the left edge to CardCentre, which makes AlignCenter
    // land on it: 172 + 272 / 2 = 308. The box runs to 444, past the picture's right edge, and
    // serves for centring alone.
    const QRectF wordArea(PanelEdge + 14, 116, 2 * (CardCentre - PanelEdge - 14), 56);
    QFont word = uiFont(46, QFont::Bold);
    word.setLetterSpacing(QFont::PercentageSpacing, 103);
    painter.setFont(word);
    const QLinearGradient ink = downward(wordArea, QColor(0x24, 0x3a, 0x78), versionBoxInk());
    painter.setPen(QPen(QBrush(ink), 1));
    painter.drawText(wordArea, Qt::AlignCenter, u"movra"_s);

    painter.setFont(uiFont(11, QFont::Normal));
    painter.setPen(versionBoxMutedInk());
    const QRectF tagArea(wordArea.left(), wordArea.bottom() + 2, wordArea.width(), 18);
    painter.drawText(tagArea, Qt::AlignCenter,
                     QCoreApplication::translate("movra::VersionArtwork",
                                                 "ドライブレコーダー ビューワーソフト"));

    // The graph's two colours, once more, as an underline.
    const qreal y = tagArea.bottom() + 12.5;
    QLinearGradient line(QPointF(CardCentre - 60, y), QPointF(CardCentre + 60, y));
    line.setColorAt(0, QColor(0xff, 0xd8, 0x4d, 0));
    line.setColorAt(0.3, QColor(0xff, 0xc2, 0x3d));
    line.setColorAt(0.7, QColor(0x4d, 0xc3, 0xff));
    line.setColorAt(1, QColor(0x4d, 0xc3, 0xff, 0));
    painter.setPen(QPen(QBrush(line), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(CardCentre - 60, y), QPointF(CardCentre + 60, y));
}

void paintNoticeRule(QPainter& painter) {
    painter.setPen(QPen(QColor(0xdc, 0xe1, 0xeb), 1));
    painter.drawLine(QPointF(176, 250.5), QPointF(DesignWidth - 8, 250.5));
}

// The box has a fixed single border; it is part of the picture so that nothing covers it.
void paintBorder(QPainter& painter) {
    painter.setPen(QPen(QColor(0x3a, 0x45, 0x60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, DesignWidth - 1, DesignHeight - 2));
}

// A firmware chip with a downward arrow: "put the image here".
void paintDropGlyph(QPainter& painter, QPointF centre, qreal unit) {
    const QRectF chip(centre.x() - unit * 0.5, centre.y() - unit * 0.42, unit, unit * 0.84);
    painter.setPen(QPen(QColor(0x8f, 0x9d, 0xbb), 1.2));
    // Pins at 0.2, 0.4, 0.6 and 0.8 of the width, drawn before the chip so that its outline covers
    // their inner ends.
    for (int i = 0; i < 4; ++i) {
        const qreal x = chip.left() + unit * (0.2 + 0.2 * i);
        painter.drawLine(QPointF(x, chip.top() - unit * 0.12), QPointF(x, chip.top()));
        painter.drawLine(QPointF(x, chip.bottom()), QPointF(x, chip.bottom() + unit * 0.12));
    }
    const QLinearGradient fill = downward(chip, QColor(0x3a, 0x4a, 0x74), QColor(0x1b, 0x24, 0x40));
    painter.setPen(QPen(QColor(0x10, 0x16, 0x2a), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(chip, unit * 0.1, unit * 0.1);

    QPainterPath arrow;
    const QPointF c = chip.center();
    // The points are offsets from the chip's centre: the shaft comes down to the centre line,
    // where the arrow widens from 0.07 to 0.2 of unit on each side and then narrows to its tip.
    arrow.moveTo(c + QPointF(-unit * 0.07, -unit * 0.26));
    arrow.lineTo(c + QPointF(unit * 0.07, -unit * 0.26));
    arrow.lineTo(c + QPointF(unit * 0.07, 0));
    arrow.lineTo(c + QPointF(unit * 0.2, 0));
    arrow.lineTo(c + QPointF(0, unit * 0.24));
    arrow.lineTo(c + QPointF(-unit * 0.2, 0));
    arrow.lineTo(c + QPointF(-unit * 0.07, 0));
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xd8, 0x4d));
    painter.drawPath(arrow);
}

} // namespace

QColor versionBoxInk() {
    return QColor(0x16, 0x1f, 0x3a);
}

QColor versionBoxMutedInk() {
    return QColor(0x6b, 0x74, 0x88);
}

QPixmap versionBoxPicture(QSize size, qreal ratio) {
    QPixmap pixmap = blankPicture(size, ratio, Qt::white);
    QPainter painter(&pixmap);
    smooth(painter);
    // The scale is 1 at 440 × 294 and 2 at 880 × 588. Width and height scale separately, so a size
    // of other proportions stretches the picture.
    painter.scale(size.width() / DesignWidth, size.height() / DesignHeight);
    paintPanel(painter);
    paintCamera(painter, QPointF(PanelEdge / 2 - 4, 34), 120);
    paintTraces(painter);
    paintName(painter);
    paintNoticeRule(painter);
    // Comes last, so that the panel can't paint over the border along the edges they share.
    paintBorder(painter);
    return pixmap;
}

QPixmap dropBandPicture(QSize size, qreal ratio) {
    QPixmap pixmap = blankPicture(size, ratio, Qt::white);
    QPainter painter(&pixmap);
    smooth(painter);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const QRectF well = area.adjusted(6.5, 6.5, -8.5, -4.5);
    painter.setPen(QPen(QColor(0xb4, 0xbf, 0xd6), 1.2, Qt::DashLine));
    painter.setBrush(QColor(0xf5, 0xf7, 0xfb));
    painter.drawRoundedRect(well, 8, 8);

    // At most 30, and half the well's height in a low band: a band 51 high has a well of 40 and a
    // glyph of 20.
    const qreal glyph = std::min<qreal>(30, well.height() * 0.5);
    paintDropGlyph(painter, QPointF(well.left() + 14 + glyph / 2, well.center().y()), glyph);

    // The text starts 12 after the glyph, which itself begins 14 into the well. The glyph cancels
    // out of the right end, which stays 6 inside the well at any glyph size.
    const QRectF textArea(well.left() + 26 + glyph, well.top(),
                          well.right() - well.left() - 32 - glyph, well.height());
    painter.setFont(uiFont(12, QFont::Bold));
    painter.setPen(versionBoxInk());
    // The heading's box ends 1 below the well's middle and the hint's box starts 3 below it, so
    // the two lines stay together around the middle at any height.
    painter.drawText(textArea.adjusted(0, 0, 0, -well.height() / 2 + 1),
                     Qt::AlignLeft | Qt::AlignBottom,
                     QCoreApplication::translate("movra::VersionArtwork", "ファームウェアの確認"));
    painter.setFont(uiFont(10, QFont::Normal));
    painter.setPen(versionBoxMutedInk());
    painter.drawText(textArea.adjusted(0, well.height() / 2 + 3, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop,
                     card_layout::FirmwareFile +
                         QCoreApplication::translate("movra::VersionArtwork", " をここへドロップ"));
    return pixmap;
}

} // namespace movra::artwork
