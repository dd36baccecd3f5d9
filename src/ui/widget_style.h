#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace movra {

// The windows' one font family: a CJK font we ship, so the metrics are the same everywhere. The
// window layouts are measured for a Japanese Gothic UI font of this size.
QString designFontFamily();
QFont designFont(qreal points, bool bold = false);
void setTextColour(QWidget* widget, const QColor& colour);
// A solid background that the widget fills itself.
void setBackground(QWidget* widget, const QColor& colour);
// Moves a top-level window, frame included, to the middle of its screen's free area.
void centreOnScreen(QWidget& window);

} // namespace movra
