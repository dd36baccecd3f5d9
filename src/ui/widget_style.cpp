/*
 * Builds the windows' font and recolours single widgets through their palettes.
 */
#include "ui/widget_style.h"

#include <QPalette>
#include <QWidget>

namespace movra {

QFont designFont(qreal points, bool bold) {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    // Changing a copy of the widget's current palette keeps its other colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this, a plain child widget lets its parent's background show through.
    widget->setAutoFillBackground(true);
}

} // namespace movra
