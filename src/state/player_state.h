#pragma once

#include "state/playback.h"

#include <QString>
#include <cstdint>

namespace movra {

// Where the player stands in the loaded recording and how it plays, shared by the play loop, the
// transport controls and the sliders. Whether it plays is Playback's to say.
struct PlayerState {
    QString currentFramePath;    // the frame file shown now; "" = none
    std::int32_t frameIndex = 0; // the number of the frame shown now in the loaded recording
    Playback playback;
    double playSpeed = 10; // frames per second, 1 to 20
    std::int32_t nextFrameTick = 0;
    std::int16_t brightLevel = 0; // -45 .. +45
};

} // namespace movra
