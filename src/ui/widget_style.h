#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace movra {

// The window design names ＭＳ Ｐゴシック; a CJK font we ship keeps the metrics the same
// everywhere.
QFont designFont(qreal points, bool bold = false);
void setTextColour(QWidget* widget, const QColor& colour);
// A solid background that the widget fills itself.
void setBackground(QWidget* widget, const QColor& colour);
// Moves a top-level window, frame included, to the middle of its screen's free area.
void centreOnScreen(QWidget& window);

} // namespace movra
