#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace movra {

class Player;
class Clock;

// The player's clock. Each pass carries out the steps of one round of the loop in their fixed
// order and says how long to wait before the next: 10 ms before the first play, 100 ms while
// nothing refreshes, and while refreshing until the next frame tick or the next display refresh,
// whichever comes first. Window events run between passes.
class PlayLoop {
public:
    enum class Stage { BeforeFirstPlay, Running };

    static constexpr int StageOneDelay = 10;
    static constexpr int IdleDelay = 100;
    static constexpr int DisplayRefresh = 15;
    static constexpr int EndOfListDelay = 200;

    PlayLoop(Player& player, Clock& clock);

    // Runs one pass; returns the milliseconds to wait before the next one.
    int runPass();
    // True while the loop must start no load of its own: one of the program's modal windows is
    // open, and a load, which lets window events run, would have that window's own buttons
    // dropped as another operation. A recording that ends meanwhile waits on its last frame.
    void setLoadsHeld(std::function<bool()> held) { loadsHeld_ = std::move(held); }
    Stage stage() const { return stage_; }

private:
    int runStageOne();
    int runStageTwo();
    void endOfRecording();
    void moveToNextRow(int nextRow);
    void stopAtFirstRow();
    int delayWhileRefreshing() const;

    bool loadsHeld() const { return loadsHeld_ && loadsHeld_(); }

    Player& player_;
    Clock& clock_;
    std::function<bool()> loadsHeld_;
    Stage stage_ = Stage::BeforeFirstPlay;
};

// now + 1000 / speed, rounded to whole milliseconds with halves to even, on the 32-bit tick.
std::int32_t nextFrameTick(std::int32_t now, double playSpeed);
std::int32_t tickPlus(std::int32_t now, std::int32_t milliseconds);
// Ticks are compared by their difference, which stays right when the counter wraps from 2^31 - 1
// to -2^31 after 24.8 days.
std::int32_t ticksUntil(std::int32_t now, std::int32_t due);
// The frame interval at the slowest speed, 1 frame a second: no due tick lies further ahead.
inline constexpr std::int32_t LongestTickAhead = 1000;
// True when due is now or past, however long ago it was set.
bool tickReached(std::int32_t now, std::int32_t due);

} // namespace movra
