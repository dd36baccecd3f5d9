#include "browser/open_recordings.h"

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "browser/thumbnail_list.h"
#include "browser/thumbnail_sizes.h"
#include "ordering/sort_orders.h"
#include "player/player.h"
#include "player/player_view.h"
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

    // Row k of the browser shows entry k of the page shown; the selected ones are handed over in
    // row order.
    const Recordings page = recordingsAt(state_, shownPageIndexes(state_));
    const int rows = windows_.browserRowCount();
    for (int row = 0; row < rows; ++row) {
        if (windows_.browserRowSelected(row))
            handOverRow(page, row, static_cast<int>(state_.playlist.size()));
    }

    if (hasAnyFirstFrame(state_.playlist)) {
        windows_.hideBrowser();
        windows_.showPlayer();
        player_.view().focusList();
        loadFirstRecording(static_cast<int>(state_.playlist.size()));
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

    // The page's rows, then the rest of the list after them in its order; the recordings beyond
    // the rows go along with their first frame only.
    const QList<qsizetype> listed = listedIndexes(state_);
    const PageRows pageRows = shownPageRows(state_, listed.size());
    const Recordings fromPage = recordingsAt(state_, listed.mid(pageRows.first));
    for (const Recording& recording : fromPage) {
        Recording entry = recordingOfFirstFrame(recording.firstFramePath);
        entry.settingsMissing = recording.settingsMissing;
        state_.playlist.append(entry);
    }
    state_.player.currentFramePath = fromPage.value(0).firstFramePath;
    for (int row = 0; row < rows; ++row) {
        windows_.selectBrowserRow(row);
        handOverRow(fromPage, row, row);
    }

    windows_.hideBrowser();
    windows_.showPlayer();
    loadFirstRecording(rows);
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
// browser's recordings ahead of its entries without a frame, so that they line up with its rows.
void OpenRecordings::resetPlayerLook() {
    windows_.showTitlePicture();
    windows_.clearPanelTexts();
    state_.playlist.clear();
    moveEntriesWithoutFrameLast(state_.recordings);
}

// The recording of the browser's row (of the page shown) becomes entry to of the playlist.
void OpenRecordings::handOverRow(const Recordings& page, int row, int to) {
    if (to >= state_.playlist.size())
        state_.playlist.resize(to + 1);
    state_.playlist[to] = page.value(row);
}

// The first handed-over recording, idle on its first frame, with the player's list built from the
// first rows entries of the playlist.
void OpenRecordings::loadFirstRecording(int rows) {
    player_.showRecording(1);
    buildPlayerList(rows);
}

void OpenRecordings::buildPlayerList(int rows) {
    const bool progressShown = browser_.drawsPictures();
    ProgressSteps progress(progressShown ? &browser_.progressBox() : nullptr, platform_.events,
                           platform_.theme.highlightColour());
    const Recordings shown =
        state_.playlist.first(std::min<qsizetype>(rows, state_.playlist.size()));
    const int thumbSize = playerListThumbSize(state_.thumbSize);
    const auto built = buildThumbnailRows(platform_.files, shown, thumbSize,
                                          [&progress] { progress.step(MaxThumbnails); });
    if (built) {
        windows_.showPlayerRows(*built, thumbSize);
        // A list that is filled anew starts with its first row selected, so the play loop's
        // "next recording" counts from row 1.
        player_.view().selectListRow(1);
    }
    if (progressShown)
        browser_.clearProgressBox();
}

} // namespace movra
