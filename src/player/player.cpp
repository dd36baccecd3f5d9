#include "player/player.h"

#include "platform/error_boxes.h"
#include "platform/file_system.h"
#include "player/player_view.h"
#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/g_series.h"
#include "recording/recording_texts.h"
#include "rendering/frame_display.h"
#include "rendering/graph.h"
#include "rendering/progress_box.h"
#include "state/viewer_state.h"

#include <utility>

namespace movra {

Player::Player(ViewerState& state, const Platform& platform, PlayerView& view,
               FrameDisplay& display, Graph& graph)
    : state_(state)
    , platform_(platform)
    , view_(view)
    , display_(display)
    , graph_(graph) {}

void Player::loadRecording(int row) {
    PlayerState& player = state_.player;
    const RecordingList& list = state_.recordings;
    player.frameIndex = 1;
    player.playStep = 0;
    player.refreshOn = 0;
    view_.disableControls();
    view_.hidePanelTexts();

    const QString firstFrame = list.playlistPaths.value(row - 1);
    player.recordingFolder = folderOfPath(firstFrame);

    loadCache_.reset();
    ReadCache cache(platform_.files);
    ProgressSteps progress(&view_.progressBox(), platform_.events, LoadingProgressColour);
    bool progressShown = false;
    FrameTableHooks hooks;
    hooks.beforeFile = [&](int progressTotal) {
        if (!progressShown) {
            view_.setProgressVisible(true);
            progressShown = true;
        }
        progress.step(static_cast<std::int16_t>(progressTotal));
    };
    const FrameTableResult result =
        buildFrameTable(firstFrame, state_.frames, state_.frameInfo, state_.params, cache, hooks);
    if (result.firstFrameMissing) {
        reportMissingFirstFrame();
        return;
    }
    loadCache_.emplace(std::move(cache));
    player.frameCount = result.frameCount;
    view_.setTriggerKind(list.playlistTriggerKinds.value(row - 1));
    if (result.firstFramePath)
        player.currentFramePath = *result.firstFramePath;
    view_.enableControls();
    view_.setProgressVisible(false);
    view_.refreshFrameView();
}

namespace {

// The card's error when the recording's folder cannot be read any more: its files are gone
// (the card was pulled and its mount went), or the device answers no more.
MessageBoxSpec lostCardBox(FileError error) {
    return error == FileError::NotFound ? missingFileBox() : cardNotReadyBox();
}

} // namespace

void Player::reportMissingFirstFrame() {
    platform_.messages.show(missingFileBox());
    state_.player.currentFramePath.clear();
    view_.returnToBrowser();
    view_.enableControls();
    view_.showPanelTexts();
}

void Player::computeLoadedPeak() {
    std::optional<ReadCache> handedOver = std::exchange(loadCache_, std::nullopt);
    ReadCache cache = handedOver ? std::move(*handedOver) : ReadCache(platform_.files);
    // The readers let window events run: the user must not act on the player meanwhile.
    view_.disableControls();
    view_.hidePanelTexts();
    state_.frames.loadedPeakG = computePeakG(state_.player.frameCount, state_.frames,
                                             state_.frameInfo, state_.params, cache);
    view_.enableControls();
}

void Player::readCurrentFrameMetadata() {
    const QString& path = state_.player.currentFramePath;
    // Read afresh for every frame shown: the card may have changed since the load.
    ReadCache reads(platform_.files);
    readCaptureTime(path, state_.frameInfo, reads);
    readFrameInfo(path, state_.frameInfo, state_.params, reads);
}

// A frame without a picture has no capture time of its own to show: the time the readers carry
// over from the frame before would date it wrongly.
void Player::refreshPanelTexts() {
    const PlayerState& player = state_.player;
    const int slot = state_.params.triggerOffset.value_or(0) + player.frameIndex;
    const QString captureDate =
        framePictured_ ? captureDateText(state_.frameInfo.captureDateTime.value_or(QString()))
                       : QString();
    view_.setPanelTexts(captureDate, elapsedTimeText(slot), frameNumberText(player.frameIndex));
}

void Player::showCurrentFrame() {
    loadCache_.reset();
    readCurrentFrameMetadata();
    drawGraph();
    drawFrame();
    refreshPanelTexts();
    view_.showPanelTexts();
    view_.refreshGraphStrip();
    view_.refreshFrameView();
}

// The picture of the frame the panel names, frame frameIndex of the loaded recording. A frame
// without a picture of its own (a number missing from the folder, an empty or undecodable file)
// shows the "no picture" state, never the picture of another frame. Before anything is loaded
// the current frame path is all there is, and without one the view keeps what it shows.
void Player::drawFrame() {
    const PlayerState& player = state_.player;
    if (!state_.frames.hasIndex(player.frameIndex) && player.currentFramePath.isEmpty())
        return;
    const QString path = shownFrameFile(state_);
    const ShownFrame shown = display_.show(path, player.brightLevel);
    framePictured_ = shown.picture;
    if (shown.picture)
        return;
    display_.showNoPicture(frameNumberText(player.frameIndex));
    if (shown.readError != FileError::None && player.playStep == 1)
        stopIfCardLost();
}

// Playback stops on a card that was pulled, instead of counting on over frames it cannot show:
// the recording's folder cannot be read any more. A single frame missing from a folder that is
// still there is only a gap, and playback goes on.
void Player::stopIfCardLost() {
    PlayerState& player = state_.player;
    FileStatus folder;
    const FileError error = platform_.files.status(player.recordingFolder, folder);
    if (error == FileError::None && folder.kind == EntryKind::Folder)
        return;
    player.playStep = 0;
    player.refreshOn = 0;
    view_.setPlayFace(PlayerView::PlayFace::Play);
    platform_.messages.show(lostCardBox(error == FileError::None ? FileError::NotFound : error));
}

void Player::drawGraph() {
    graph_.draw();
}

void Player::drawGraphGrid() {
    graph_.drawGrid();
}

} // namespace movra
