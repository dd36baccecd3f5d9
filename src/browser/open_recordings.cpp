#include "browser/open_recordings.h"

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "browser/thumbnail_list.h"
#include "ordering/sort_orders.h"
#include "player/player.h"
#include "player/player_view.h"
#include "recording/file_helpers.h"
#include "state/viewer_state.h"

#include <algorithm>

namespace movra {

OpenRecordings::OpenRecordings(ViewerState& state, const Platform& platform, Player& player,
                               BrowserView& browser, HandOverView& windows)
    : state_(state)
    , platform_(platform)
    , player_(player)
    , browser_(browser)
    , windows_(windows) {}

void OpenRecordings::openSelectedRecordings() {
    windows_.setGraphAndPanelEnabled(false);
    const BusyPointer busy(platform_.pointer);
    player_.drawGraphGrid();
    showIdleFaces();
    windows_.clearPlayerList();
    resetPlayerLook();
    windows_.clearBrowserDrawing();

    RecordingList& list = state_.recordings;
    int handedOver = 0;
    int entry = list.firstListIndex;
    list.firstListIndex = 0;
    list.recordingCount = 0;
    // Row k of the browser shows entry firstListIndex + k; the selected ones are packed from 0.
    const int rows = windows_.browserRowCount();
    for (int row = 0; row < rows; ++row, ++entry) {
        if (!windows_.browserRowSelected(row))
            continue;
        handOverEntry(entry, handedOver);
        ++list.recordingCount;
        ++handedOver;
    }

    if (hasAnyEntry(list.playlistPaths)) {
        windows_.hideBrowser();
        windows_.showPlayer();
        player_.view().focusList();
        loadFirstRecording();
        player_.view().focusList();
    }
    windows_.setGraphAndPanelEnabled(true);
    player_.view().refreshFrameView();
}

void OpenRecordings::openAllRecordings() {
    const int rows = windows_.browserRowCount();
    if (rows == 0)
        return;
    windows_.setGraphAndPanelEnabled(false);
    const BusyPointer busy(platform_.pointer);
    player_.drawGraphGrid();
    showIdleFaces();
    // The player comes up while the browser is still shown.
    windows_.showPlayer();
    player_.view().focusList();
    windows_.clearPlayerList();
    resetPlayerLook();

    RecordingList& list = state_.recordings;
    std::copy_n(list.framePaths.cbegin(),
                std::min(list.framePaths.size(), list.playlistPaths.size()),
                list.playlistPaths.begin());
    state_.player.currentFramePath = list.framePaths.value(0);
    windows_.clearBrowserDrawing();
    list.recordingCount = 0;
    for (int row = 0; row < rows; ++row) {
        windows_.selectBrowserRow(row);
        handOverEntry(row, row);
        ++list.recordingCount;
    }

    windows_.hideBrowser();
    windows_.showPlayer();
    loadFirstRecording();
    windows_.setGraphAndPanelEnabled(true);
    player_.view().refreshFrameView();
    player_.view().focusList();
}

// The stop and play buttons show their normal faces.
void OpenRecordings::showIdleFaces() {
    PlayerView& view = player_.view();
    view.setStopFaceNormal();
    state_.player.playback.stop(view);
}

// The title picture and the skins, empty information fields, an empty playlist, and the
// browser's entries packed from index 0 so that they line up with its rows.
void OpenRecordings::resetPlayerLook() {
    windows_.showTitlePicture();
    windows_.clearPanelTexts();
    clearPlaylist();
    moveEmptyToEnd(state_.recordings);
}

void OpenRecordings::clearPlaylist() {
    RecordingList& list = state_.recordings;
    std::fill(list.playlistPaths.begin(), list.playlistPaths.end(), QString());
    std::fill(list.playlistTriggerKinds.begin(), list.playlistTriggerKinds.end(), QString());
    std::fill(list.playlistPeakG.begin(), list.playlistPeakG.end(), 0.0);
}

void OpenRecordings::handOverEntry(int from, int to) {
    RecordingList& list = state_.recordings;
    const auto fits = [](const auto& table, int index) {
        return index >= 0 && index < table.size();
    };
    if (fits(list.playlistPaths, to))
        list.playlistPaths[to] = list.framePaths.value(from);
    if (fits(list.playlistTriggerKinds, to))
        list.playlistTriggerKinds[to] = list.triggerKinds.value(from);
    if (fits(list.playlistPeakG, to))
        list.playlistPeakG[to] = list.peakG.value(from);
}

// The first handed-over recording, idle on its first frame, with the player's list built.
void OpenRecordings::loadFirstRecording() {
    player_.showRecording(1);
    buildPlayerList();
}

void OpenRecordings::buildPlayerList() {
    const bool progressShown = browser_.drawsPictures();
    ProgressSteps progress(progressShown ? &browser_.progressBox() : nullptr, platform_.events,
                           platform_.theme.highlightColour());
    const auto rows =
        buildThumbnailRows(platform_.files, state_.recordings, ThumbnailTables::Player,
                           state_.thumbSize, [&progress] { progress.step(MaxThumbnails); });
    if (rows) {
        windows_.showPlayerRows(*rows, state_.thumbSize);
        // A list that is filled anew starts with its first row selected, so the play loop's
        // "next recording" counts from row 1.
        player_.view().selectListRow(1);
    }
    if (progressShown)
        browser_.clearProgressBox();
}

} // namespace movra
