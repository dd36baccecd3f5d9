#include "player/player.h"

#include "platform/error_boxes.h"
#include "platform/file_system.h"
#include "player/player_view.h"
#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/frame_table.h"
#include "recording/g_series.h"
#include "recording/read_cache.h"
#include "recording/recording_texts.h"
#include "rendering/frame_display.h"
#include "rendering/graph.h"
#include "rendering/progress_box.h"
#include "state/viewer_state.h"

#include <QCoreApplication>
#include <cmath>
#include <utility>

namespace movra {

Player::Player(ViewerState& state, const Platform& platform, PlayerView& view,
               FrameDisplay& display, Graph& graph)
    : state_(state)
    , platform_(platform)
    , view_(view)
    , display_(display)
    , graph_(graph) {}

Playback& Player::playback() {
    return state_.player.playback;
}

void Player::loadRecording(int row) {
    PlayerState& player = state_.player;
    const Recording recording = playlistRecording(state_, row);
    player.frameIndex = 1;
    player.playback.haltForLoad();
    // Another recording starts whole; the zoom stays only within one.
    display_.resetZoom();
    // The readers let window events run: the user must not act on the player meanwhile.
    view_.disableControls();
    view_.hidePanelTexts();

    // Without its param.ini the recording has no trigger frame of its own: it is placed as the
    // camera places most (frame 115 on the trigger line), not by the param.ini read before.
    if (recording.settingsMissing)
        state_.params.triggerOffset = 0;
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
    const RecordingLoad load = loadRecordingAt(recording.firstFramePath, state_.loaded,
                                               state_.frameInfo, state_.params, cache, hooks);
    if (load.firstFrameMissing) {
        reportMissingFirstFrame();
        return;
    }
    card_.emplace(platform_.files, folderOfPath(state_.loaded.folder.chopped(1)));
    view_.setTriggerKind(kindText(recording.triggerKind));
    // Without its param.ini nobody knows what set the recording off: no mark claims a kind.
    if (recording.settingsMissing)
        view_.hideTriggerMarks();
    if (load.firstFramePath)
        player.currentFramePath = *load.firstFramePath;
    view_.enableControls();
    view_.setProgressVisible(false);
    view_.refreshFrameView();
}

void Player::showRecording(int row) {
    loadRecording(row);
    showCurrentFrame();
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
    view_.reportPosition(positionReport());
}

PositionReport Player::positionReport() const {
    const LoadedRecording& loaded = state_.loaded;
    const int frame = state_.player.frameIndex;
    PositionReport report;
    report.recording =
        loaded.folder.chopped(loaded.folder.endsWith(u'/') ? 1 : 0).section(u'/', -1);
    report.frame = frame;
    report.firstFrame = 1;
    report.lastFrame = loaded.frameCount;
    report.pictured = framePictured_;
    if (loaded.hasIndex(frame) && loaded.frames[frame].characters) {
        const RecordedFrame& shown = loaded.frames[frame];
        report.readings =
            QCoreApplication::translate("movra::PanelText", "上下 %1G、前後 %2G、左右 %3G")
                .arg(shown.textX(), shown.textY(), shown.textZ());
    }
    // Where the trigger stands on the strip's time axis: 192 slots span 20 seconds.
    if (const std::optional<int> trigger = loaded.triggerFrame())
        report.triggerSeconds =
            std::round((*trigger + *loaded.triggerOffset) * 200.0 / 192.0) / 10.0;
    return report;
}

void Player::showCurrentFrame() {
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
    if (!state_.loaded.hasIndex(player.frameIndex) && player.currentFramePath.isEmpty())
        return;
    const QString path = shownFrameFile(state_);
    const ShownFrame shown = display_.show(path, player.brightLevel);
    framePictured_ = shown.picture;
    if (shown.picture)
        return;
    display_.showNoPicture(frameNumberText(player.frameIndex));
    if (shown.readError != FileError::None && player.playback.playing())
        stopIfCardLost();
}

// Playback stops on a card that was pulled, instead of counting on over frames it cannot show:
// the recording's folder cannot be read any more. A single frame missing from a folder that is
// still there is only a gap, and playback goes on. A card that is gone (unmounted: its folders
// are "not found") is told as the card's error, a recording folder gone from a card that is
// still there as a missing file.
void Player::stopIfCardLost() {
    PlayerState& player = state_.player;
    FileStatus folder;
    FileError error = platform_.files.status(state_.loaded.folder, folder);
    if (error == FileError::None && folder.kind == EntryKind::Folder)
        return;
    if (error == FileError::None)
        error = FileError::NotFound;
    player.playback.stop(view_);
    const bool cardGone = card_ && card_->isGoneAfter(error);
    platform_.messages.show(cardGone ? cardNotReadyBox() : lostCardBox(error));
}

void Player::drawGraph() {
    graph_.draw();
}

void Player::drawGraphGrid() {
    graph_.drawGrid();
}

} // namespace movra
