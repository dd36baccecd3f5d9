#pragma once

#include "platform/file_system.h"
#include "platform/platform.h"

#include <optional>

namespace movra {

class Playback;
struct ViewerState;
class PlayerView;
class FrameDisplay;
class Graph;

// The player's operations that load and show recordings. The window only forwards to them.
struct PositionReport;

class Player {
public:
    Player(ViewerState& state, const Platform& platform, PlayerView& view, FrameDisplay& display,
           Graph& graph);

    // Makes row (1-based) of the player's list the loaded recording, its frames, G series and
    // peak; playback halts on its first frame, which is not yet shown.
    void loadRecording(int row);
    // Loads the recording of row and shows its first frame: what opening, choosing or moving on
    // to a recording does.
    void showRecording(int row);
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
    PositionReport positionReport() const;
    // Reads the current frame's metadata again, as the play loop does on every pass.
    void readCurrentFrameMetadata();

    ViewerState& state() { return state_; }
    Playback& playback();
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
    // Whether the frame drawn last showed a picture of its own.
    bool framePictured_ = true;
    // The card of the loaded recording, from the folder that holds it (the record folder).
    std::optional<CardPresence> card_;
};

} // namespace movra
