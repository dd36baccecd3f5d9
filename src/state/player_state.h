#pragma once

#include <QString>
#include <cstdint>

namespace movra {

// The player's state, shared by the play loop, the transport controls and the sliders.
struct PlayerState {
    QString currentFramePath;    // the frame file shown now; "" = none
    std::int32_t frameIndex = 0; // 1-based index into frameFiles of the frame shown now
    std::int16_t frameCount = 0; // index of the last frame of the loaded recording
    QString recordingFolder;     // folder of the loaded recording, ending in '/'
    int playStep = 0;            // 1 while playing
    int refreshOn = 0;           // 1: every pass refreshes the panel, metadata and graph
    double playSpeed = 10;       // frames per second, 1 to 20
    std::int32_t nextFrameTick = 0;
    std::int16_t brightLevel = 0; // -45 .. +45
};

} // namespace movra
