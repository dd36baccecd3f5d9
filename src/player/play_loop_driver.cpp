#include "player/play_loop_driver.h"

#include "player/play_loop.h"
#include "player/player.h"

namespace movra {

PlayLoopDriver::PlayLoopDriver(PlayLoop& loop, const Player& player, QObject* parent)
    : QObject(parent)
    , loop_(loop)
    , player_(player) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PlayLoopDriver::runPass);
}

void PlayLoopDriver::start() {
    timer_.start(0);
}

void PlayLoopDriver::stop() {
    timer_.stop();
}

void PlayLoopDriver::runPass() {
    if (player_.busy()) {
        timer_.start(PlayLoop::StageOneDelay);
        return;
    }
    timer_.start(loop_.runPass());
}

} // namespace movra
