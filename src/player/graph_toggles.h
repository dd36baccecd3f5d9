#pragma once

#include "state/graph_curves.h"

namespace movra {

class Player;

// What a toggle click asks of the window: the toggle's face (lit or dark) and its hidden check
// box.
class GraphToggleView {
public:
    virtual ~GraphToggleView() = default;
    virtual void showToggle(GraphCurve curve, bool on) = 0;
};

// A click on a curve's toggle: the curve goes off when it was on and on when it was off, and the
// graph is drawn again.
void toggleGraphCurve(Player& player, GraphToggleView& view, GraphCurve curve);

} // namespace movra
