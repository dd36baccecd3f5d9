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
    void LoadRecording(int row);
    // LoadedPeakG ← ComputePeakG(FrameCount).
    void computeLoadedPeak();
    // Brings the whole player view up to date for the current frame.
    void set_TEXT();
    void ShowFrame();
    void DrawGraph();
    void DrawGraphGrid();
    // Text1, Text10 and Text3 from the current state, as the play loop refreshes them.
    void refreshPanelTexts();
    // Reads the current frame's metadata again, as the play loop does on every pass.
    void readCurrentFrameMetadata();

    // True while an operation that lets window events run is in progress: the play loop
    // waits for it to finish.
    bool busy() const { return busyDepth_ > 0; }

    ViewerState& state() { return state_; }
    PlayerView& view() { return view_; }
    const Platform& platform() const { return platform_; }

private:
    class BusyScope;
    void reportMissingFirstFrame();

    ViewerState& state_;
    Platform platform_;
    PlayerView& view_;
    FrameDisplay& display_;
    Graph& graph_;
    int busyDepth_ = 0;
    // What the last load read; the peak computed right after it reads the same files.
    std::optional<ReadCache> loadCache_;
};

} // namespace movra
