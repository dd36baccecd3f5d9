#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstddef>

namespace movra {

// The four curves of the G graph, in the order of their toggles top to bottom. The camera's X
// axis is up-down, its Y axis front-back and its Z axis left-right.
enum class GraphCurve { Composite, UpDown, FrontBack, LeftRight };

inline constexpr std::size_t GraphCurveCount = 4;
inline constexpr std::array<GraphCurve, GraphCurveCount> AllGraphCurves{
    GraphCurve::Composite, GraphCurve::UpDown, GraphCurve::FrontBack, GraphCurve::LeftRight};

constexpr std::size_t curveIndex(GraphCurve curve) {
    return static_cast<std::size_t>(curve);
}

// Each curve's colour, in the order of GraphCurve: the graph draws the curve in it and the
// curve's toggle is lit in it.
inline constexpr std::array<QRgb, GraphCurveCount> GraphCurveColours{
    qRgb(0, 255, 255), // composite: cyan
    qRgb(0, 255, 0),   // up-down: green
    qRgb(255, 0, 255), // front-back: magenta
    qRgb(255, 128, 0), // left-right: orange
};

inline QColor curveColour(GraphCurve curve) {
    return QColor::fromRgb(GraphCurveColours[curveIndex(curve)]);
}

// "合成", "上下", "前後", "左右": the names on the toggles and in the strip's read-out.
QString curveName(GraphCurve curve);

// Which curves the graph draws. The composite alone is on at start-up.
struct GraphToggles {
    bool composite = true;
    bool upDown = false;
    bool frontBack = false;
    bool leftRight = false;

    bool& operator[](GraphCurve curve);
    bool operator[](GraphCurve curve) const;
    bool operator==(const GraphToggles&) const = default;
};

} // namespace movra
