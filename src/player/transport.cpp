/*
 * Play, stop, step, replay and list choices become changes to the player's shared state, followed
 * by calls that update the window and show a frame. Starting sets playStep and refreshOn to 1
 * together and halting sets both to 0, with the play button's face changed alongside. Whether a
 * list row needs loading is decided by comparing the folder of the current frame path with that of
 * the row's first frame, so that path must not be overwritten before the comparison.
 */
#include "player/transport.h"

#include "player/player.h"
#include "player/player_view.h"
#include "recording/numbers.h"
#include "state/viewer_state.h"

namespace movra {

namespace {

// The folder part of a path as the player compares it: the first parts joined without
// separators. Comparing two such texts tells whether two frames lie in one recording.
QString joinedParts(const QString& path, qsizetype parts) {
    // The floor of 0 matters because a negative length makes mid return the whole list, file name
    // included.
    const QStringList all = path.split(QLatin1Char('/'));
    return all.mid(0, std::max<qsizetype>(parts, 0)).join(QString());
}

// Counts the empty part before a leading slash too: "/rec/a/001.jpg" gives 3, and a bare file name
// gives 0.
qsizetype partsBeforeName(const QString& path) {
    return path.split(QLatin1Char('/')).size() - 1;
}

} // namespace

Transport::Transport(Player& player)
    : player_(player) {}

void Transport::togglePlay() {
    PlayerState& state = player_.state().player;
    PlayerView& view = player_.view();
    if (state.currentFramePath.isEmpty())
        return;
    if (state.frameIndex <= 0)
        state.frameIndex = 1;
    view.setStopFaceNormal();
    if (state.playStep == 0) {
        // Playback starts from the frame index, so the path is brought into line with it first.
        state.currentFramePath = player_.state().frames.frameFile(state.frameIndex);
        view.setPlayFace(PlayerView::PlayFace::Pause);
        state.playStep = 1;
        state.refreshOn = 1;
    } else {
        view.setPlayFace(PlayerView::PlayFace::Play);
        state.playStep = 0;
        state.refreshOn = 0;
        player_.showCurrentFrame();
    }
    view.focusSelectedRow();
}

// One part count, taken from the current path, cuts both paths: "/rec/a/005.jpg" against
// "/rec/b/001.jpg" compares "reca" with "recb" and gives false. With no current path the count is
// 0 and two empty texts match, unless the fallback takes the count from the row's path, which then
// differs from the empty one.
bool Transport::sameFolderAsRow(int row, bool fallBackToOtherPath) const {
    const QString& current = player_.state().player.currentFramePath;
    const QString other = playlistRecording(player_.state(), row).firstFramePath;
    qsizetype parts = current.isEmpty() ? 0 : partsBeforeName(current);
    if (parts <= 0 && fallBackToOtherPath)
        parts = other.isEmpty() ? 0 : partsBeforeName(other);
    return joinedParts(current, parts) == joinedParts(other, parts);
}

// Without a selected row (a Ctrl+click took it away, or the list is being rebuilt) there is no
// recording to stop on, and stop does nothing.
void Transport::stop() {
    PlayerState& state = player_.state().player;
    PlayerView& view = player_.view();
    const int row = view.selectedListRow();
    if (row < 1)
        return;
    view.setPlayFace(PlayerView::PlayFace::Play);
    state.playStep = 0;
    state.frameIndex = 1;
    state.refreshOn = 0;
    // The selection may be on a recording other than the one shown. This has to come before the
    // path is set below, or the folders would match every time and nothing would load.
    if (!sameFolderAsRow(row, false))
        player_.loadRecording(row);
    state.currentFramePath = playlistRecording(player_.state(), row).firstFramePath;
    player_.showCurrentFrame();
    view.focusList();
}

void Transport::step(int direction) {
    ViewerState& viewer = player_.state();
    PlayerState& state = viewer.player;
    if (state.currentFramePath.isEmpty())
        return;
    // Wraps at both ends: in a recording of 120 frames, back from 1 goes to 120 and forward from
    // 120 goes to 1.
    if (direction < 0)
        state.frameIndex = state.frameIndex > 1 ? state.frameIndex - 1 : state.frameCount;
    else
        state.frameIndex = state.frameIndex < state.frameCount ? state.frameIndex + 1 : 1;
    player_.view().setPlayFace(PlayerView::PlayFace::Play);
    state.playStep = 0;
    state.refreshOn = 0;
    // A missing frame still moves the index, so the next step goes past the gap, while the path
    // keeps the last frame found.
    if (const QString frame = viewer.frames.frameFile(state.frameIndex); !frame.isEmpty())
        state.currentFramePath = frame;
    player_.showCurrentFrame();
}

void Transport::stepBack() {
    step(-1);
}

void Transport::stepForward() {
    step(+1);
}

void Transport::replay() {
    ViewerState& viewer = player_.state();
    PlayerState& state = viewer.player;
    const int triggerOffset = viewer.params.triggerOffset.value_or(0);
    // About one second of the timeline before the trigger frame.
    const double v = (115 - triggerOffset) - (triggerOffset + state.frameCount) / 20.0 + 1;
    // An offset of 20 and 150 frames give 95 - 8.5 + 1 = 87.5, which rounds to the even 88. A
    // negative result starts at frame 1. If the chosen frame has no file, the play state stays
    // untouched.
    if (v >= 0) {
        const auto frame = static_cast<qsizetype>(roundHalfToEven(v));
        if (viewer.frames.frameFile(frame).isEmpty())
            return;
        state.frameIndex = static_cast<std::int32_t>(frame);
    } else {
        state.frameIndex = 1;
    }
    player_.view().setPlayFace(PlayerView::PlayFace::Pause);
    state.playStep = 1;
    state.refreshOn = 1;
}

// Without a selected row there is no next one, and nothing happens.
void Transport::nextRecording() {
    PlayerState& state = player_.state().player;
    PlayerView& view = player_.view();
    // Saved here and written back after the load, so a playing recording is followed by a playing
    // one and a halted one by a still.
    const int playStep = state.playStep;
    const int refreshOn = state.refreshOn;
    view.focusList();
    const int selected = view.selectedListRow();
    if (view.listRowCount() == 1 || selected < 1)
        return;
    player_.drawGraphGrid();
    player_.drawFrame();
    // The last row is followed by the first. The selection is then read back, since the view may
    // report no selected row.
    view.selectListRow(selected >= view.listRowCount() ? 1 : selected + 1);
    const int next = view.selectedListRow();
    if (next < 1)
        return;
    player_.loadRecording(next);
    player_.computeLoadedPeak();
    player_.showCurrentFrame();
    state.playStep = playStep;
    state.refreshOn = refreshOn;
    view.focusSelectedRow();
}

// The row chosen becomes the selected row first: the list's selection moves only with the
// recording loaded.
void Transport::rowClicked(int row) {
    PlayerView& view = player_.view();
    if (row < 1 || row > view.listRowCount())
        return;
    view.selectListRow(row);
    view.setRowClickBusy(true);
    // With the fallback, a click loads the row even when no frame is shown yet. A row of the
    // recording already shown only takes the selection, and playback is left as it is.
    if (!sameFolderAsRow(row, true)) {
        view.hideTriggerMarks();
        player_.drawGraphGrid();
        view.setPlayFace(PlayerView::PlayFace::Play);
        player_.loadRecording(row);
        player_.computeLoadedPeak();
        player_.showCurrentFrame();
    }
    view.setRowClickBusy(false);
}

// Frame index and path stay as they are, so the next togglePlay goes on from the same frame.
void Transport::pauseForVersionBox() {
    PlayerState& state = player_.state().player;
    player_.view().setPlayFace(PlayerView::PlayFace::Play);
    state.playStep = 0;
    state.refreshOn = 0;
}

} // namespace movra
