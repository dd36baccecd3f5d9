/*
 * Masks a window to a rounded rectangle when no visual theme is active.
 */
#include "widgets/rounded_region.h"

#include "platform/theme.h"

#include <QPainterPath>
#include <QWidget>

namespace movra {

QRegion roundedRegion(QSize size) {
    if (size.isEmpty())
        return {};
    QPainterPath path;
    // The constant is the full width of the corner ellipse, so 15 gives a radius of 7.5.
    const double radius = RoundedCornerPixels / 2.0;
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

bool applyRoundedRegion(QWidget& window, const Theme& theme) {
    if (theme.isThemeActive())
        return false;
    window.setMask(roundedRegion(window.size()));
    return true;
}

} // namespace movra
