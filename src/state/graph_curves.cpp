/*
 * Maps a graph curve to its translated label and to the flag that says whether it is drawn.
 */
#include "state/graph_curves.h"

#include <QCoreApplication>

namespace movra {

QString curveName(GraphCurve curve) {
    switch (curve) {
    case GraphCurve::Composite:
        return QCoreApplication::translate("movra::GraphCurves", "合成");
    case GraphCurve::UpDown:
        return QCoreApplication::translate("movra::GraphCurves", "上下");
    case GraphCurve::FrontBack:
        return QCoreApplication::translate("movra::GraphCurves", "前後");
    case GraphCurve::LeftRight:
        return QCoreApplication::translate("movra::GraphCurves", "左右");
    }
    return {};
}

bool& GraphToggles::operator[](GraphCurve curve) {
    switch (curve) {
    case GraphCurve::UpDown:
        return upDown;
    case GraphCurve::FrontBack:
        return frontBack;
    case GraphCurve::LeftRight:
        return leftRight;
    case GraphCurve::Composite:
        break;
    }
    // Reached for Composite and for a value outside the enum, so the function has a flag to refer
    // to in every case.
    return composite;
}

bool GraphToggles::operator[](GraphCurve curve) const {
    // The cast lets both overloads share one switch; the other overload only selects a member, and
    // the flag is returned by value.
    return const_cast<GraphToggles&>(*this)[curve];
}

} // namespace movra
