#pragma once

#include "platform/events.h"

namespace movra {

class QtEvents final : public Events {
public:
    void processPending() override;
    // Runs the waiting events once with every mouse click, move, wheel turn and touch thrown
    // away, so that clicks made on a busy window start nothing afterwards.
    void dropPendingMouseInput() override;
};

} // namespace movra
