#pragma once

class QObject;

namespace movra {

class Events {
public:
    virtual ~Events() = default;
    // Runs the window events that are waiting, then returns.
    virtual void processPending() = 0;
    // Throws away the pointer input (clicks, moves, wheel turns, touches) that is waiting for
    // window or any of its controls, so that clicks made while it was busy start nothing
    // afterwards. Only input already made at the moment of the call goes, never input made
    // later. Runs nothing else and leaves the input of other windows alone. A null window stands
    // for none: nothing is dropped.
    virtual void dropPendingPointerInput(const QObject* window) = 0;
};

} // namespace movra
