#include "player/player.h"

#include "platform/file_system.h"
#include "player/panel_text.h"
#include "player/player_view.h"
#include "player/viewer_state.h"
#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/g_series.h"
#include "rendering/frame_display.h"
#include "rendering/graph.h"

#include <utility>

namespace movra {

Player::Player(ViewerState& state, const Platform& platform, PlayerView& view,
               FrameDisplay& display, Graph& graph)
    : state_(state)
    , platform_(platform)
    , view_(view)
    , display_(display)
    , graph_(graph) {}

void Player::LoadRecording(int row) {
    PlayerState& player = state_.player;
    const RecordingList& list = state_.recordings;
    player.FrameIndex = 1;
    player.PlayStep = 0;
    player.RefreshOn = 0;
    view_.disableControls();
    view_.hidePanelTexts();

    const QString firstFrame = list.PlaylistPaths.value(row - 1);
    player.RecordingFolder = folderOfPath(firstFrame);

    loadCache_.reset();
    ReadCache cache;
    std::int16_t progress = 0;
    bool progressShown = false;
    FrameTableHooks hooks;
    hooks.beforeFile = [&](int progressTotal) {
        if (!progressShown) {
            view_.setWorkingVisible(true);
            progressShown = true;
        }
        ShowProgress(view_.workingBox(), progress, static_cast<std::int16_t>(progressTotal),
                     LoadingProgressColour);
        platform_.events.processPending();
    };
    const FrameTableResult result =
        buildFrameTable(firstFrame, state_.frames, state_.frameInfo, state_.params, cache, hooks);
    if (result.firstFrameMissing) {
        reportMissingFirstFrame();
        return;
    }
    loadCache_ = std::move(cache);
    player.FrameCount = result.FrameCount;
    view_.setTriggerKind(list.PlaylistTriggerKinds.value(row - 1));
    if (result.firstFramePath)
        player.CurrentFramePath = *result.firstFramePath;
    view_.enableControls();
    view_.setWorkingVisible(false);
    view_.refreshFrameView();
}

void Player::reportMissingFirstFrame() {
    platform_.messages.show({QStringLiteral("ファイルが見つかりませんでした"),
                             QStringLiteral("Error 1"), MessageIcon::Warning, MessageButtons::Ok,
                             false});
    state_.player.CurrentFramePath.clear();
    view_.returnToBrowser();
    view_.enableControls();
    view_.showPanelTexts();
}

void Player::computeLoadedPeak() {
    std::optional<ReadCache> cache = std::exchange(loadCache_, std::nullopt);
    state_.frames.LoadedPeakG =
        ComputePeakG(state_.player.FrameCount, state_.frames, state_.frameInfo, state_.params,
                     cache ? &*cache : nullptr, &view_);
}

void Player::readCurrentFrameMetadata() {
    const QString& path = state_.player.CurrentFramePath;
    ReadCaptureTime(path, state_.frameInfo);
    ReadFrameInfo(path, state_.frameInfo, state_.params);
}

void Player::refreshPanelTexts() {
    const PlayerState& player = state_.player;
    const int slot = state_.params.TriggerOffset.value_or(0) + player.FrameIndex;
    view_.setPanelTexts(captureDateText(state_.frameInfo.CaptureDateTime.value_or(QString())),
                        elapsedTimeText(slot), frameNumberText(player.FrameIndex));
}

void Player::set_TEXT() {
    loadCache_.reset();
    readCurrentFrameMetadata();
    DrawGraph();
    ShowFrame();
    refreshPanelTexts();
    view_.showPanelTexts();
    view_.refreshGraphStrip();
    view_.refreshFrameView();
}

void Player::ShowFrame() {
    display_.ShowFrame(state_.player.CurrentFramePath, state_.player.BrightLevel);
}

void Player::DrawGraph() {
    graph_.DrawGraph();
}

void Player::DrawGraphGrid() {
    graph_.DrawGraphGrid();
}

} // namespace movra
