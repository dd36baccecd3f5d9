#include "player/play_loop_driver.h"

#include "operations/operation_gate.h"
#include "player/play_loop.h"

namespace movra {

PlayLoopDriver::PlayLoopDriver(PlayLoop& loop, OperationGate& gate, QObject* parent)
    : QObject(parent)
    , loop_(loop)
    , gate_(gate) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PlayLoopDriver::runPass);
}

void PlayLoopDriver::start() {
    running_ = true;
    timer_.start(0);
}

void PlayLoopDriver::stop() {
    running_ = false;
    timer_.stop();
}

void PlayLoopDriver::runPass() {
    int delay = PlayLoop::StageOneDelay;
    gate_.run("play loop", [&] { delay = loop_.runPass(); });
    // The program may have ended during the pass (a message box let the user quit).
    if (running_)
        timer_.start(delay);
}

} // namespace movra
