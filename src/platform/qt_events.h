#pragma once

#include "platform/events.h"

namespace movra {

class QtEvents final : public Events {
public:
    void processPending() override;
    // Removes the pointer events already queued for the window and its controls, and drops those
    // that the window system hands over until the event loop next waits for input.
    void dropPendingPointerInput(const QObject* window) override;
};

} // namespace movra
