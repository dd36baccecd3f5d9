#pragma once

#include "platform/events.h"

namespace movra {

class QtEvents final : public Events {
public:
    void processPending() override;
    // Removes the pointer events already posted to the window and its controls, and drops those
    // that the window system hands over afterwards but were made before the call (by their time
    // stamps). Input made after the call always reaches the window.
    void dropPendingPointerInput(const QObject* window) override;
};

} // namespace movra
