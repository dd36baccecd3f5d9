#pragma once

namespace movra {

class Events {
public:
    virtual ~Events() = default;
    // Runs the window events that are waiting, then returns.
    virtual void processPending() = 0;
    // Throws away mouse input that piled up while a busy operation ran.
    virtual void dropPendingMouseInput() = 0;
};

} // namespace movra
