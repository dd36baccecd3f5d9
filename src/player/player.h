#pragma once

#include "platform/platform.h"
#include "recording/read_cache.h"

#include <optional>

namespace movra {

struct ViewerState;
class PlayerView;
class FrameDisplay;
class Graph;

// The player's operations that load and show recordings. The window only forwards to them.
class Player {
public:
    Player(ViewerState& state, const Platform& platform, PlayerView& view, FrameDisplay& display,
           Graph& graph);

    // Makes row (1-based) of the player's list the loaded recording; the player is left idle on
    // its first frame.
    void loadRecording(int row);
    // loadedPeakG ← computePeakG(frameCount).
    void computeLoadedPeak();
    // Shows the current frame everywhere: reads its metadata, draws the graph and the picture,
    // and fills and shows the panel texts.
    void showCurrentFrame();
    // The current frame's picture in the frame view, at the current brightness, or the "no
    // picture" state when the frame has none. During playback a card that is gone stops the
    // player with the card's error.
    void drawFrame();
    void drawGraph();
    // The empty graph: grid, trigger line and zero line.
    void drawGraphGrid();
    // The capture time, elapsed time and frame number from the current state, as the play loop
    // refreshes them.
    void refreshPanelTexts();
    // Reads the current frame's metadata again, as the play loop does on every pass.
    void readCurrentFrameMetadata();

    ViewerState& state() { return state_; }
    PlayerView& view() { return view_; }
    const Platform& platform() const { return platform_; }

private:
    void reportMissingFirstFrame();
    void stopIfCardLost();

    ViewerState& state_;
    Platform platform_;
    PlayerView& view_;
    FrameDisplay& display_;
    Graph& graph_;
    // What the last load read, handed on to the peak computed right after it, which reads the
    // same files. Each load reads through a cache of its own and hands it over only when done.
    std::optional<ReadCache> loadCache_;
    // Whether the frame drawn last showed a picture of its own.
    bool framePictured_ = true;
};

} // namespace movra
