#pragma once

#include <QString>
#include <cstdint>

namespace movra {

// The player's state, shared by the play loop, the transport controls and the sliders.
struct PlayerState {
    QString CurrentFramePath;    // the frame file shown now; "" = none
    std::int32_t FrameIndex = 0; // 1-based index into FrameFiles of the frame shown now
    std::int16_t FrameCount = 0; // index of the last frame of the loaded recording
    QString RecordingFolder;     // folder of the loaded recording, ending in '/'
    int PlayStep = 0;            // 1 while playing
    int RefreshOn = 0;           // 1: every pass refreshes the panel, metadata and graph
    double PlaySpeed = 10;       // frames per second, 1 to 20
    std::int32_t NextFrameTick = 0;
    std::int16_t BrightLevel = 0; // -45 .. +45
};

} // namespace movra
