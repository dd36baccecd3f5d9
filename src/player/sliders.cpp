/*
 * Pointer positions on two sliders become a brightness level and a play speed in the player's
 * shared state. Presses, drags and arrow keys end in brightnessMove or speedMove, which clamp the
 * position, place the knob, store the value worked out from that same position and then report it.
 * The knob stays where the pointer put it, while the value is rounded to a whole number, so small
 * drags can move the knob without changing the value. Caption clicks skip that path and write the
 * start value directly.
 */
#include "player/sliders.h"

#include "player/player.h"
#include "player/player_view.h"
#include "state/viewer_state.h"

#include <algorithm>
#include <cmath>

namespace movra {

namespace {

constexpr double BrightSpan = 90; // -45 .. +45
constexpr int MaxBrightLevel = 45;
// Counts the gaps between speeds, not the speeds: 20 values lie 19 steps apart, and playSpeedAt
// adds the missing 1.
constexpr double SpeedSteps = 19; // 1 .. 20 frames per second
constexpr double MinSpeed = 1;
constexpr double MaxSpeed = 20;
constexpr double DefaultSpeed = 10;
// Added before flooring so that a position exactly halfway between two values takes the upper.
constexpr double RoundUp = 0.5001;

// An exact match, so left together with another button is refused, and so is plain hovering with
// no button down.
bool leftAlone(Qt::MouseButtons buttons) {
    return buttons == Qt::LeftButton;
}

} // namespace

// The upper end stops one unit short of the width. On a brightness track of 180 units or more that
// last position still rounds to +45, and a speed track needs only 38 to reach 20.
double clampToTrack(double x, double trackWidth) {
    if (x <= 0)
        return 0;
    if (x >= trackWidth)
        return trackWidth - 1;
    return x;
}

double knobLeftCentredOn(const SliderGeometry& slider, double p) {
    return slider.trackLeft + p - slider.knobWidth / 2;
}

// Depends on where the knob sits now, so the geometry has to be fetched before the knob is moved.
// A knob at 140 on a track starting at 100, pressed 5 units in, gives track position 45.
double knobToTrack(const SliderGeometry& slider, double xInKnob) {
    return slider.knobLeft - slider.trackLeft + xInKnob;
}

// Measures from the middle of the track. With a width of 900, position 450 gives 0, position 0
// gives floor(-44.4999) = -45, and the clamped end 899 gives floor(45.4001) = 45. A track without
// width gives the neutral level instead of dividing by zero.
std::int16_t brightLevelAt(double x, double trackWidth) {
    if (trackWidth <= 0)
        return 0;
    const double level = std::floor((x - trackWidth / 2) / trackWidth * BrightSpan + RoundUp);
    return static_cast<std::int16_t>(level);
}

// With a width of 950, position 0 gives 1, position 25 lies halfway to the next step and gives 2,
// and the clamped end 949 gives 20. A track without width gives the default speed.
double playSpeedAt(double x, double trackWidth) {
    if (trackWidth <= 0)
        return DefaultSpeed;
    return std::floor(x / trackWidth * SpeedSteps + RoundUp) + 1;
}

// Calls the view while constructing, so the view must already accept readings. Both references are
// kept and must outlive this object.
Sliders::Sliders(Player& player, SliderView& view)
    : player_(player)
    , view_(view) {
    tellReading(Slider::Brightness);
    tellReading(Slider::Speed);
}

// Reads the value back from the player's state, so callers must store a new value before calling
// this.
void Sliders::tellReading(Slider slider) {
    const PlayerState& state = player_.state().player;
    if (slider == Slider::Brightness)
        view_.showSliderReading(
            slider, {static_cast<double>(state.brightLevel), -MaxBrightLevel, MaxBrightLevel});
    else
        view_.showSliderReading(slider, {state.playSpeed, MinSpeed, MaxSpeed});
}

void Sliders::trackPressed(Slider slider, Qt::MouseButtons buttons, double x) {
    // The read-out appears whichever button is down, whereas the move that follows needs the left
    // button alone.
    if (slider == Slider::Speed)
        view_.setSpeedReadoutVisible(true);
    move(slider, buttons, x);
}

void Sliders::trackMoved(Slider slider, Qt::MouseButtons buttons, double x) {
    move(slider, buttons, x);
}

// The brightness knob takes no press: pressing it without moving leaves the level alone.
void Sliders::knobPressed(Slider slider, Qt::MouseButtons buttons, double xInKnob) {
    if (slider != Slider::Speed)
        return;
    view_.setSpeedReadoutVisible(true);
    speedMove(buttons, knobToTrack(view_.sliderGeometry(slider), xInKnob));
}

// Takes fresh geometry on every move, because the previous move has shifted the knob and xInKnob
// counts from its new left edge.
void Sliders::knobMoved(Slider slider, Qt::MouseButtons buttons, double xInKnob) {
    move(slider, buttons, knobToTrack(view_.sliderGeometry(slider), xInKnob));
}

void Sliders::released(Slider slider) {
    if (slider == Slider::Speed)
        view_.setSpeedReadoutVisible(false);
}

void Sliders::captionClicked(Slider slider) {
    if (slider == Slider::Brightness)
        brightnessReset();
    else
        speedReset();
}

// The track positions below are the exact inverses of brightLevelAt and playSpeedAt; the ends
// are clamped onto the track as a press there is.
void Sliders::step(Slider slider, int direction) {
    // Raising brightness from 10 to 11 on a 900-wide track aims at 450 + 110 = 560, which
    // brightLevelAt turns back into 11. The left button is passed because the move functions
    // ignore anything else.
    const PlayerState& state = player_.state().player;
    const double width = view_.sliderGeometry(slider).trackWidth;
    if (slider == Slider::Brightness) {
        const int level =
            std::clamp(state.brightLevel + direction, -MaxBrightLevel, MaxBrightLevel);
        brightnessMove(Qt::LeftButton, width / 2 + level * width / BrightSpan);
    } else {
        const double speed = std::clamp(state.playSpeed + direction, MinSpeed, MaxSpeed);
        speedMove(Qt::LeftButton, (speed - 1) * width / SpeedSteps);
    }
}

void Sliders::move(Slider slider, Qt::MouseButtons buttons, double x) {
    if (slider == Slider::Brightness)
        brightnessMove(buttons, x);
    else
        speedMove(buttons, x);
}

// A frame index without a file leaves the path as it was, so the path is not emptied by a slider
// move.
void Sliders::followShownFrame() {
    ViewerState& viewer = player_.state();
    if (const QString frame = viewer.loaded.frameFile(viewer.player.frameIndex); !frame.isEmpty())
        viewer.player.currentFramePath = frame;
}

void Sliders::brightnessMove(Qt::MouseButtons buttons, double x) {
    PlayerState& state = player_.state().player;
    // With no frame shown the knob does not move either, so knob and level stay in step.
    if (state.currentFramePath.isEmpty() || !leftAlone(buttons))
        return;
    player_.view().redrawWindow();
    const SliderGeometry slider = view_.sliderGeometry(Slider::Brightness);
    // Clamped before both uses, so the knob and the level come from one position inside the track.
    x = clampToTrack(x, slider.trackWidth);
    view_.placeKnob(Slider::Brightness, knobLeftCentredOn(slider, x));
    followShownFrame();
    state.brightLevel = brightLevelAt(x, slider.trackWidth);
    tellReading(Slider::Brightness);
    state.playback.keepRefreshing();
    // While playing, the next frame the loop shows carries the new level.
    if (!state.playback.playing())
        player_.drawFrame();
}

// The new speed takes effect when the play loop schedules its next frame; nothing is redrawn.
void Sliders::speedMove(Qt::MouseButtons buttons, double x) {
    if (!leftAlone(buttons))
        return;
    view_.setSpeedReadoutVisible(true);
    player_.view().redrawWindow();
    const SliderGeometry slider = view_.sliderGeometry(Slider::Speed);
    x = clampToTrack(x, slider.trackWidth);
    const double knobLeft = knobLeftCentredOn(slider, x);
    view_.placeKnob(Slider::Speed, knobLeft);
    followShownFrame();
    // Centres the read-out over the knob: a knob 20 wide at 140 and a read-out 60 wide put its
    // left edge at 150 - 30 = 120.
    view_.placeSpeedReadout(knobLeft + slider.knobWidth / 2 - view_.speedReadoutWidth() / 2);
    PlayerState& state = player_.state().player;
    state.playSpeed = playSpeedAt(x, slider.trackWidth);
    tellReading(Slider::Speed);
    view_.setSpeedReadoutText(QString::number(static_cast<int>(state.playSpeed)));
    state.playback.keepRefreshing();
}

// Works without a shown frame and while playing, unlike a move. The middle of the track is the
// position brightLevelAt maps to 0.
void Sliders::brightnessReset() {
    PlayerState& state = player_.state().player;
    state.brightLevel = 0;
    tellReading(Slider::Brightness);
    const SliderGeometry slider = view_.sliderGeometry(Slider::Brightness);
    view_.placeKnob(Slider::Brightness, knobLeftCentredOn(slider, slider.trackWidth / 2));
    player_.drawFrame();
}

// The read-out stays hidden and is given the speed less one; the next press writes the real value
// before it shows.
void Sliders::speedReset() {
    PlayerState& state = player_.state().player;
    state.playSpeed = DefaultSpeed;
    tellReading(Slider::Speed);
    view_.setSpeedReadoutText(QString::number(static_cast<int>(state.playSpeed) - 1));
    const SliderGeometry slider = view_.sliderGeometry(Slider::Speed);
    const double middle = (state.playSpeed - 1) * slider.trackWidth / 18;
    view_.placeKnob(Slider::Speed, knobLeftCentredOn(slider, middle));
}

} // namespace movra
