#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

namespace movra {

class Player;

enum class Slider { Brightness, Speed };

// What a slider stands for (the brightness shift or the speed frames per second), with the
// least and the greatest it can stand for.
struct SliderReading {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
};

// Where a slider's parts sit, in twips inside the panel that holds them (the brightness panel or
// the speed panel). Track and knob share those units, so positions of either mix freely.
struct SliderGeometry {
    double trackLeft = 0;
    double trackWidth = 0; // W
    double knobLeft = 0;
    double knobWidth = 0;
};

// What the slider logic asks of the window: the sliders' geometry, the knobs' places and the
// speed read-out above the speed knob.
class SliderView {
public:
    virtual ~SliderView() = default;
    virtual SliderGeometry sliderGeometry(Slider slider) const = 0;
    virtual void placeKnob(Slider slider, double left) = 0;
    // What the slider stands for now, for a screen reader.
    virtual void showSliderReading(Slider slider, const SliderReading& reading) = 0;
    virtual double speedReadoutWidth() const = 0;
    virtual void placeSpeedReadout(double left) = 0;
    virtual void setSpeedReadoutText(const QString& text) = 0;
    virtual void setSpeedReadoutVisible(bool visible) = 0;
};

// A mouse position on the track held inside it: not above 0 gives 0, W or more gives W - 1.
double clampToTrack(double x, double trackWidth);
// The knob's left edge that centres it on track position p.
double knobLeftCentredOn(const SliderGeometry& slider, double p);
// A position inside the knob as a position on the track.
double knobToTrack(const SliderGeometry& slider, double xInKnob);
// The brightness shift for a track position: -45 at the left end, +45 at the right.
std::int16_t brightLevelAt(double x, double trackWidth);
// Frames per second for a track position: 1 at the left end, 20 at the right.
double playSpeedAt(double x, double trackWidth);

// The brightness slider (track, knob and the caption "輝度") and the speed slider (track, knob,
// the caption "速度" and the read-out of the speed). The window forwards its mouse events here
// with positions in twips: on the track in track units, on the knob in knob units.
class Sliders {
public:
    Sliders(Player& player, SliderView& view);

    void trackPressed(Slider slider, Qt::MouseButtons buttons, double x);
    void trackMoved(Slider slider, Qt::MouseButtons buttons, double x);
    void knobPressed(Slider slider, Qt::MouseButtons buttons, double xInKnob);
    void knobMoved(Slider slider, Qt::MouseButtons buttons, double xInKnob);
    // The mouse button went up on, or the focus left, the speed track or knob.
    void released(Slider slider);
    // A click on the caption puts the slider back to its start value.
    void captionClicked(Slider slider);
    // An arrow key: the slider moves one value up (direction +1) or down (-1), as a press on the
    // track where that value lies does.
    void step(Slider slider, int direction);

    void brightnessMove(Qt::MouseButtons buttons, double x);
    void speedMove(Qt::MouseButtons buttons, double x);
    void tellReading(Slider slider);
    void brightnessReset();
    void speedReset();

private:
    void move(Slider slider, Qt::MouseButtons buttons, double x);
    // The shown frame again, so a slider move while not playing is seen at once.
    void followShownFrame();

    Player& player_;
    SliderView& view_;
};

} // namespace movra
