#pragma once

#include <QRegion>
#include <QSize>

class QWidget;

namespace movra {

class Theme;

// Corner ellipses of the rounded window shape, in pixels.
inline constexpr int RoundedCornerPixels = 15;

// A rounded rectangle from (0, 0) to size with 15 × 15 pixel corner ellipses.
QRegion roundedRegion(QSize size);

// Without visual themes, gives the window a rounded shape that follows its current size; with
// themes, leaves it rectangular. True when a shape was set.
bool applyRoundedRegion(QWidget& window, const Theme& theme);

} // namespace movra
