#pragma once

#include "recording/frame_info.h"
#include "recording/frame_table.h"
#include "recording/recording.h"
#include "recording/recording_list.h"
#include "state/graph_curves.h"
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

// The file of the frame the panel names, frame frameIndex of the loaded recording: "" when that
// frame has no file (a gap in the numbers); before anything is loaded, the current frame path.
// What the frame view shows (or its "no picture" state) and この画像を保存 saves, so that neither
// ever takes another frame's picture.
inline QString shownFrameFile(const ViewerState& state) {
    const std::int32_t index = state.player.frameIndex;
    return state.frames.hasIndex(index) ? state.frames.frameFile(index)
                                        : state.player.currentFramePath;
}

// Row row (1-based) of the player's list as a recording; an empty recording past the end. The one
// way the player reads its playlist.
inline Recording playlistRecording(const ViewerState& state, int row) {
    const RecordingList& list = state.recordings;
    Recording recording;
    recording.firstFramePath = list.playlistPaths.value(row - 1);
    const qsizetype slash = recording.firstFramePath.lastIndexOf(u'/');
    recording.folder = slash < 0 ? QString() : recording.firstFramePath.left(slash + 1);
    recording.peakG = list.playlistPeakG.value(row - 1);
    const QString kind = list.playlistTriggerKinds.value(row - 1);
    recording.triggerKind = kind == ShockKindText    ? TriggerKind::Shock
                            : kind == SwitchKindText ? TriggerKind::Switch
                                                     : TriggerKind::None;
    return recording;
}

} // namespace movra
