/*
 * Flips the curve's stored flag in place, hands the new value to the view, then redraws.
 */
#include "player/graph_toggles.h"

#include "player/player.h"
#include "state/viewer_state.h"

namespace movra {

void toggleGraphCurve(Player& player, GraphToggleView& view, GraphCurve curve) {
    bool& on = player.state().graphToggles[curve];
    on = !on;
    view.showToggle(curve, on);
    player.drawGraph();
}

} // namespace movra
