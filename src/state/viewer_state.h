#pragma once

#include "recording/frame_info.h"
#include "recording/frame_table.h"
#include "recording/recording_list.h"
#include "rendering/graph_curves.h"
#include "state/player_state.h"

namespace movra {

// Everything the program keeps while it runs. One instance, made by main() and handed to the
// windows and the logic by reference.
struct ViewerState {
    PlayerState player;
    FrameTable frames;
    FrameInfo frameInfo;
    RecordingParams params;
    RecordingList recordings;
    GraphToggles graphToggles;
    int thumbSize = 64;
    int sortOrder = 1;
};

} // namespace movra
