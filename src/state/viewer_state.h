#pragma once

#include "ordering/sort_order.h"
#include "recording/frame_info.h"
#include "recording/loaded_recording.h"
#include "recording/recording.h"
#include "state/graph_curves.h"
#include "state/player_state.h"

namespace movra {

// Everything the program keeps while it runs. One instance, made by main() and handed to the
// windows and the logic by reference.
struct ViewerState {
    PlayerState player;
    LoadedRecording loaded;
    FrameInfo frameInfo;
    RecordingParams params;
    // The browser's list in the order its rows show it: row k shows entry k. Sub-folders that the
    // scan counted but could not use follow the recordings, without a first frame.
    Recordings recordings;
    // The list as the last scan of a folder of recordings (or the card search) left it, sorted:
    // an ordinary folder puts it back, so that a sort shows those recordings again.
    Recordings scannedRecordings;
    // The folder the browser scanned last, ending in '/'. "" lets the next click scan.
    QString lastScannedPath;
    // The recordings handed to the player: row n of the player's list is entry n - 1. After
    // 全部開く it holds every recording of the browser's list, also those beyond the rows shown.
    Recordings playlist;
    GraphToggles graphToggles;
    int thumbSize = 64;
    SortOrder sortOrder = SortOrder::NameAscending;
};

// The file of the frame the panel names, frame frameIndex of the loaded recording: "" when that
// frame has no file (a gap in the numbers); before anything is loaded, the current frame path.
// What the frame view shows (or its "no picture" state) and この画像を保存 saves, so that neither
// ever takes another frame's picture.
inline QString shownFrameFile(const ViewerState& state) {
    const std::int32_t index = state.player.frameIndex;
    return state.loaded.hasIndex(index) ? state.loaded.frameFile(index)
                                        : state.player.currentFramePath;
}

// Row row (1-based) of the player's list as a recording; an empty recording past the end. The one
// way the player reads its playlist.
inline Recording playlistRecording(const ViewerState& state, int row) {
    return state.playlist.value(row - 1);
}

} // namespace movra
