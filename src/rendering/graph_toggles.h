#pragma once

namespace movra {

class Player;
struct GraphToggles;

// The graph's curves in the order of their toggle images Image17 to Image20.
enum class GraphCurve { Composite, X, Y, Z };

// What a toggle click asks of the window: the toggle's face (its on- or off-picture) and its
// hidden check box.
class GraphToggleView {
public:
    virtual ~GraphToggleView() = default;
    virtual void showToggle(GraphCurve curve, bool on) = 0;
};

bool& curveSwitch(GraphToggles& toggles, GraphCurve curve);

// A click on a curve's toggle: the curve goes off when it was on and on when it was off, and the
// graph is drawn again.
void toggleGraphCurve(Player& player, GraphToggleView& view, GraphCurve curve);

} // namespace movra
