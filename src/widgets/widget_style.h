#pragma once

#include "rendering/design_font.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace movra {

// The design font at a size: the window layouts are measured for a Japanese Gothic UI font.
QFont designFont(qreal points, bool bold = false);
void setTextColour(QWidget* widget, const QColor& colour);
// A solid background that the widget fills itself.
void setBackground(QWidget* widget, const QColor& colour);
// Moves a top-level window, frame included, to the middle of the free area of its owner's screen
// (of its own screen without an owner).
void centreOnScreen(QWidget& window, const QWidget* owner = nullptr);

} // namespace movra
