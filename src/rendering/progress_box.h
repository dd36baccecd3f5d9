#pragma once

#include <QColor>
#include <cstdint>

namespace movra {

class Events;
class PictureBox;

// The bar's colour while the player loads a recording; the browser's bars take the highlight
// colour of the system's theme.
inline const QColor LoadingProgressColour(192, 0, 0);

// Draws "NN%" with a bar for done out of total into the progress box, and gives the box that
// percent as its value (0 to 100) for a screen reader. With nothing to count the box is only
// cleared, at 0%; past 100% nothing is drawn.
void drawProgress(PictureBox& box, std::int16_t done, std::int16_t total, const QColor& colour);
// Gives the box the value 0% without drawing: a progress box before anything is counted, or
// wiped by its window.
void markNoProgress(PictureBox& box);

// The steps of a long operation: each step moves the progress box on by one and lets pending
// window events run, so that the windows paint while the operation works. Without a box (a
// view with no window, as movra-cli has) the events still run.
class ProgressSteps {
public:
    ProgressSteps(PictureBox* box, Events& events, const QColor& colour)
        : box_(box)
        , events_(events)
        , colour_(colour) {}

    // One step more, out of total.
    void step(std::int16_t total);

private:
    PictureBox* box_;
    Events& events_;
    QColor colour_;
    std::int16_t done_ = 0;
};

} // namespace movra
