#pragma once

#include <cstddef>

namespace movra {

class Player;

// The transport panel's buttons, left to right.
enum class TransportButton { Play, Stop, StepBack, StepForward, NextRecording, Replay };
inline constexpr std::size_t TransportButtonCount = 6;

// What the transport buttons, the ツール menu and the player's list do to the playback state.
class Transport {
public:
    explicit Transport(Player& player);

    void togglePlay();
    void stop();
    void stepBack();
    void stepForward();
    void replay();
    void nextRecording();
    // A row of the player's list chosen by a click or Enter: it is selected, and loaded unless
    // it is the recording already loaded.
    void rowClicked(int row);
    // The version box pauses playback.
    void pauseForVersionBox();

private:
    void step(int direction);
    bool sameFolderAsRow(int row, bool fallBackToOtherPath) const;

    Player& player_;
};

} // namespace movra
