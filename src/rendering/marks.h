#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace movra {

// The trigger marks, painted over area at any size: the player shows them under the graph strip
// and the thumbnails carry them in their corner.
// The deep colours of the two marks, for whatever else tells shocks and switches apart.
inline const QColor ShockMarkColour{0xf0, 0x3a, 0x1e};
inline const QColor SwitchMarkColour{0x1c, 0x5c, 0xd6};

// The shock mark: an orange star burst with a white exclamation mark.
void paintShockMark(QPainter& painter, const QRectF& area);
// The switch mark: a round push button on a blue key.
void paintSwitchMark(QPainter& painter, const QRectF& area);
// The problem mark of a thumbnail whose recording the card check found fault with: a red
// warning triangle with a white exclamation mark.
void paintProblemMark(QPainter& painter, const QRectF& area);

// The mark of a recording whose settings file (param.ini) cannot be read, in place of its trigger
// mark: a grey sheet with a folded corner and a question mark, for a kind nobody can tell.
void paintMissingSettingsMark(QPainter& painter, const QRectF& area);

} // namespace movra
