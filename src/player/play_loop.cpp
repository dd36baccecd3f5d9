/*
 * Advances playback one pass at a time, timed by due ticks on a wrapping 32-bit counter. Passes
 * stay in the first stage until playStep is 1, then in the second for good. There refreshOn
 * decides whether a pass does any work, and a due tick moves frameIndex on by playStep. Reaching
 * frameCount loads the next list row or, after the last row, stops at the first.
 */
#include "player/play_loop.h"

#include "platform/clock.h"
#include "platform/pointer.h"
#include "player/player.h"
#include "player/player_view.h"
#include "recording/numbers.h"
#include "state/viewer_state.h"

#include <algorithm>

namespace movra {

std::int32_t tickPlus(std::int32_t now, std::int32_t milliseconds) {
    // The tick counter wraps at 32 bits; so does the sum.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) +
                                     static_cast<std::uint32_t>(milliseconds));
}

std::int32_t ticksUntil(std::int32_t now, std::int32_t due) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(due) -
                                     static_cast<std::uint32_t>(now));
}

bool tickReached(std::int32_t now, std::int32_t due) {
    // A due tick is never set further ahead than the longest frame interval; one that seems
    // further ahead is left over from before a long pause, and is long past.
    const std::int32_t until = ticksUntil(now, due);
    // With now at 5000, a due tick of 5020 leaves 20 and is not reached, while 4990 gives -10 and
    // is. A difference of 1500 also counts as reached, so a stale tick cannot stall playback.
    return until <= 0 || until > LongestTickAhead;
}

std::int32_t nextFrameTick(std::int32_t now, double playSpeed) {
    // Speed 30 gives 33 ms, and 16 gives 62.5, rounded to 62. Zero or less falls back to one
    // second instead of dividing by zero.
    const double interval = playSpeed > 0 ? 1000.0 / playSpeed : 1000.0;
    return tickPlus(now, static_cast<std::int32_t>(roundHalfToEven(interval)));
}

PlayLoop::PlayLoop(Player& player, Clock& clock)
    : player_(player)
    , clock_(clock) {}

int PlayLoop::runPass() {
    return stage_ == Stage::BeforeFirstPlay ? runStageOne() : runStageTwo();
}

int PlayLoop::runStageOne() {
    PlayerState& state = player_.state().player;
    player_.view().repaintSkins();
    if (state.playStep != 1)
        return StageOneDelay;
    state.nextFrameTick = nextFrameTick(clock_.tick(), state.playSpeed);
    stage_ = Stage::Running;
    return 0;
}

int PlayLoop::runStageTwo() {
    ViewerState& viewer = player_.state();
    PlayerState& state = viewer.player;
    if (state.refreshOn == 0)
        return IdleDelay;

    player_.refreshPanelTexts();
    player_.view().repaintSkins();
    if (state.frameIndex >= state.frameCount) {
        // Returning here leaves frameIndex as it is, so each later pass comes back to this test
        // until loads are allowed.
        if (loadsHeld())
            return IdleDelay;
        endOfRecording();
    }

    if (tickReached(clock_.tick(), state.nextFrameTick)) {
        state.frameIndex += state.playStep;
        state.currentFramePath = viewer.frames.frameFile(state.frameIndex);
        state.nextFrameTick = nextFrameTick(clock_.tick(), state.playSpeed);
        player_.drawFrame();
    }
    // Tested again because stopAtFirstRow may have cleared it earlier in this pass.
    if (state.refreshOn != 0) {
        player_.readCurrentFrameMetadata();
        player_.drawGraph();
    }
    return state.refreshOn != 0 ? delayWhileRefreshing() : IdleDelay;
}

int PlayLoop::delayWhileRefreshing() const {
    const std::int32_t untilTick = ticksUntil(clock_.tick(), player_.state().player.nextFrameTick);
    // With 33 ms left the wait is 15, with 7 left it is 7, and an overdue tick gives 0.
    return std::clamp(untilTick, 0, DisplayRefresh);
}

void PlayLoop::endOfRecording() {
    ViewerState& viewer = player_.state();
    PlayerState& state = viewer.player;
    state.currentFramePath = viewer.frames.frameFile(state.frameIndex);
    player_.drawFrame();
    player_.view().setStopFaceNormal();
    const int selected = player_.view().selectedListRow();
    // Rows count from 1: of three rows, row 2 moves on to 3, and row 3 stops.
    if (player_.view().listRowCount() > selected)
        moveToNextRow(selected + 1);
    else
        stopAtFirstRow();
}

void PlayLoop::moveToNextRow(int nextRow) {
    PlayerView& view = player_.view();
    PlayerState& state = player_.state().player;
    player_.drawGraphGrid();
    {
        const BusyPointer busy(player_.platform().pointer);
        player_.showCurrentFrame();
        view.setPlayFace(PlayerView::PlayFace::Pause);
        view.selectListRow(nextRow);
        player_.loadRecording(view.selectedListRow());
        player_.computeLoadedPeak();
        player_.showCurrentFrame();
        // loadRecording halts playback, so the running state is set only after it.
        state.playStep = 1;
        state.frameIndex = 1;
        state.refreshOn = 1;
    }
    view.focusSelectedRow();
    view.redrawWindow();
}

void PlayLoop::stopAtFirstRow() {
    ViewerState& viewer = player_.state();
    PlayerView& view = player_.view();
    PlayerState& state = viewer.player;
    view.setPlayFace(PlayerView::PlayFace::Play);
    state.playStep = 0;
    state.frameIndex = 1;
    state.refreshOn = 0;
    view.selectListRow(1);
    if (view.listRowCount() > 1) {
        player_.drawGraphGrid();
        player_.loadRecording(1);
        player_.computeLoadedPeak();
    } else if (view.listRowCount() == 1) {
        state.currentFramePath = playlistRecording(viewer, view.selectedListRow()).firstFramePath;
    }
    player_.showCurrentFrame();
    // Set after the load, so that the tick check later in this pass still finds the time ahead.
    state.nextFrameTick = tickPlus(clock_.tick(), EndOfListDelay);
}

} // namespace movra
