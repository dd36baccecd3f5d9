/*
 * Flips one curve's switch in the player's state, then shows the new face and redraws the graph,
 * in that order, so both see the new value.
 */
#include "rendering/graph_toggles.h"

#include "player/player.h"
#include "player/viewer_state.h"
#include "rendering/graph.h"

namespace movra {

// Returns a reference into toggles, so writing through it changes the caller's object.
bool& curveSwitch(GraphToggles& toggles, GraphCurve curve) {
    switch (curve) {
    case GraphCurve::X:
        return toggles.x;
    case GraphCurve::Y:
        return toggles.y;
    case GraphCurve::Z:
        return toggles.z;
    case GraphCurve::Composite:
        break;
    }
    return toggles.composite;
}

void toggleGraphCurve(Player& player, GraphToggleView& view, GraphCurve curve) {
    bool& on = curveSwitch(player.state().graphToggles, curve);
    on = !on;
    view.showToggle(curve, on);
    player.DrawGraph();
}

} // namespace movra
