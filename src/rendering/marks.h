#pragma once

#include <QPainterPath>
#include <QPointF>

namespace movra {

// The star burst of the shock mark: points alternating between the outer and the inner radius,
// the first one straight up. The player's mark and the thumbnails' icon share it.
QPainterPath starBurst(QPointF centre, double outer, double inner, int points);

} // namespace movra
