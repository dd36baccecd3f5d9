/*
 * Paints four small marks as vector shapes, laid out mostly in fractions of the given area so that
 * they scale with it. Each function saves the painter, turns on antialiasing, draws the coloured
 * body first and the symbol over it, and restores the painter, so callers get their pen, brush and
 * hints back. The functions share no state and can be called in any order.
 */
#include "rendering/marks.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace movra {

namespace {

// Points alternating between the outer and the inner radius, the first one straight up.
QPainterPath starBurst(QPointF centre, double outer, double inner, int points) {
    QPainterPath burst;
    for (int i = 0; i < 2 * points; ++i) {
        // Subtracting a quarter turn puts the first point at the top, as y grows downwards. With 9
        // points there are 18 corners, 20 degrees apart, outer ones at even i.
        const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        const QPointF p = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        if (i == 0)
            burst.moveTo(p);
        else
            burst.lineTo(p);
    }
    burst.closeSubpath();
    return burst;
}

} // namespace

void paintShockMark(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = area.center();
    // The shorter side sets the radius, so the burst stays regular in an oblong area. A 16 by 16
    // area gives an outer radius of 7.7 and an inner one of about 4.77.
    const qreal outer = std::min(area.width(), area.height()) / 2 - 0.3;
    const qreal inner = outer * 0.62;
    QRadialGradient fill(centre, outer);
    fill.setColorAt(0, QColor(0xff, 0xc2, 0x3d));
    fill.setColorAt(1, ShockMarkColour);
    painter.setPen(QPen(QColor(0x7a, 0x12, 0x08), 0.8));
    painter.setBrush(fill);
    painter.drawPath(starBurst(centre, outer, inner, 9));

    // In these units the inner radius is 4.96. The bar runs from 4.2 above the centre to 0.8 below
    // and the dot from 2.05 to 4.15 below, so the exclamation mark stays within the burst's solid
    // middle.
    const qreal unit = outer / 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(centre.x() - unit, centre.y() - unit * 4.2, unit * 2, unit * 5),
                            unit * 0.8, unit * 0.8);
    painter.drawEllipse(QPointF(centre.x(), centre.y() + unit * 3.1), unit * 1.05, unit * 1.05);
    painter.restore();
}

void paintSwitchMark(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset exceeds half the 0.8 pen, so the outline stays inside the area. Unlike the other
    // marks, the key is not made square: it takes the area's shape, while its corners and button
    // are sized by the width alone.
    const QRectF body = area.adjusted(0.7, 0.7, -0.7, -0.7);
    const qreal radius = body.width() * 0.25;
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, QColor(0x5a, 0x9c, 0xff));
    fill.setColorAt(1, SwitchMarkColour);
    painter.setPen(QPen(QColor(0x0b, 0x25, 0x62), 0.8));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, radius, radius);

    const QPointF centre = body.center();
    const qreal cap = body.width() * 0.3;
    // The ring never gets thinner than 1, which takes effect once the body is narrower than about
    // 11.
    painter.setPen(QPen(Qt::white, std::max<qreal>(1.0, body.width() * 0.09)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, cap, cap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, cap * 0.5, cap * 0.5);
    painter.restore();
}

void paintProblemMark(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(area.width(), area.height());
    // The largest square that fits, centred in the area; everything below is placed as a fraction
    // of its side.
    const QRectF box(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top() + side * 0.04);
    triangle.lineTo(box.right() - side * 0.02, box.bottom() - side * 0.06);
    triangle.lineTo(box.left() + side * 0.02, box.bottom() - side * 0.06);
    triangle.closeSubpath();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(0xf0, 0x40, 0x30));
    fill.setColorAt(1, QColor(0xb0, 0x10, 0x10));
    painter.setPen(QPen(Qt::white, std::max(1.0, side / 16)));
    painter.setBrush(fill);
    painter.drawPath(triangle);
    // The exclamation mark: a tapering bar and a dot.
    const qreal cx = box.center().x();
    // The bar narrows from w at the top to 0.6 w at the bottom. It ends at 64 % of the side and
    // the dot begins at about 70 %, which leaves a gap between them.
    const qreal w = side * 0.13;
    QPainterPath bar;
    bar.moveTo(cx - w / 2, box.top() + side * 0.34);
    bar.lineTo(cx + w / 2, box.top() + side * 0.34);
    bar.lineTo(cx + w * 0.3, box.top() + side * 0.64);
    bar.lineTo(cx - w * 0.3, box.top() + side * 0.64);
    bar.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(bar);
    painter.drawEllipse(QPointF(cx, box.top() + side * 0.76), w * 0.45, w * 0.45);
    painter.restore();
}

void paintMissingSettingsMark(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(area.width(), area.height());
    const QRectF box(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const qreal fold = side * 0.3;
    // For a side of 100 the sheet is 76 wide and 92 high, with a fold of 30 cut from its top right
    // corner.
    const QRectF sheet = box.adjusted(side * 0.12, side * 0.04, -side * 0.12, -side * 0.04);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    const QColor edge(0x60, 0x60, 0x60);
    painter.setPen(QPen(edge, std::max(1.0, side / 16)));
    painter.setBrush(QColor(0xe8, 0xe8, 0xe8));
    painter.drawPath(outline);
    // The two inner edges of the fold; the outline has already drawn the slanting one.
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    // Stays in force for the question mark's curve too; with a brush set, drawPath would fill that
    // open path as if it were closed.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(corner);
    // The question mark: an open curve and a dot.
    const qreal cx = sheet.center().x();
    const qreal r = side * 0.15;
    const QPointF bow(cx, sheet.top() + side * 0.38);
    painter.setPen(QPen(edge.darker(150), std::max(1.2, side * 0.11), Qt::SolidLine, Qt::RoundCap));
    QPainterPath curve;
    // Starts at the left, slightly above the middle; without this move arcTo would first draw a
    // line from the path's origin. The sweep of -250 degrees runs clockwise over the top to -90,
    // the lowest point, which lies right at cx, so the stem goes straight down from there.
    curve.arcMoveTo(QRectF(bow - QPointF(r, r), QSizeF(2 * r, 2 * r)), 160);
    curve.arcTo(QRectF(bow - QPointF(r, r), QSizeF(2 * r, 2 * r)), 160, -250);
    curve.lineTo(cx, sheet.top() + side * 0.64);
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge.darker(150));
    painter.drawEllipse(QPointF(cx, sheet.top() + side * 0.8), side * 0.07, side * 0.07);
    painter.restore();
}

} // namespace movra
