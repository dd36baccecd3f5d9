#include "rendering/marks.h"

#include <cmath>
#include <numbers>

namespace movra {

QPainterPath starBurst(QPointF centre, double outer, double inner, int points) {
    QPainterPath burst;
    for (int i = 0; i < 2 * points; ++i) {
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

} // namespace movra
