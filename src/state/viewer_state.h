#pragma once

#include "ordering/recording_filter.h"
#include "ordering/recording_pages.h"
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
    // The browser's whole list in its sort order, before the filter: row k of page 1 shows entry
    // k while no filter is set. Sub-folders that the scan counted but could not use follow the
    // recordings, without a first frame.
    Recordings recordings;
    // What narrows the browser's list, and the page of it shown (counted from 1). Neither is kept
    // between runs; a new scan, sort or filter shows page 1 again.
    RecordingFilter filter;
    int page = 1;
    // The list as the last scan of a folder of recordings (or the card search) left it, sorted:
    // an ordinary folder puts it back, so that a sort shows those recordings again.
    Recordings scannedRecordings;
    // Set while the list holds recordings that an ordinary folder kept from the folder before it:
    // the folder shown holds none, so pages, filters and openings see none until a sort shows
    // them again.
    bool recordingsKeptHidden = false;
    // The folder the browser scanned last, ending in '/'. "" lets the next click scan.
    QString lastScannedPath;
    // The recordings handed to the player: row n of the player's list is entry n - 1. After
    // 全部開く it holds the page's recordings and every one after them in the browser's list.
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

// The browser's list as its pages show it: the recordings (with a first frame) that the filter
// lets through, in the order of recordings, as indexes into recordings. None while an ordinary
// folder is shown.
inline QList<qsizetype> listedIndexes(const ViewerState& state) {
    QList<qsizetype> listed;
    if (state.recordingsKeptHidden)
        return listed;
    for (qsizetype index = 0; index < state.recordings.size(); ++index) {
        const Recording& recording = state.recordings[index];
        if (hasFirstFrame(recording) && state.filter.accepts(recording))
            listed.append(index);
    }
    return listed;
}

// The recordings of some of the listed indexes, in their order.
inline Recordings recordingsAt(const ViewerState& state, const QList<qsizetype>& indexes) {
    Recordings recordings;
    recordings.reserve(indexes.size());
    for (const qsizetype index : indexes)
        recordings.append(state.recordings.value(index));
    return recordings;
}

// The rows of the listed recordings that the page shown holds.
inline PageRows shownPageRows(const ViewerState& state, qsizetype listed) {
    return pageRows(state.page, listed);
}

// The indexes into recordings of the rows the page shown holds, row 0 of the thumbnail list
// first.
inline QList<qsizetype> shownPageIndexes(const ViewerState& state) {
    const QList<qsizetype> listed = listedIndexes(state);
    const PageRows rows = shownPageRows(state, listed.size());
    return listed.mid(rows.first, rows.count);
}

// Row row (1-based) of the player's list as a recording; an empty recording past the end. The one
// way the player reads its playlist.
inline Recording playlistRecording(const ViewerState& state, int row) {
    return state.playlist.value(row - 1);
}

} // namespace movra
