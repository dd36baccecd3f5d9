#pragma once

#include "platform/logging.h"

#include <functional>
#include <utility>

namespace movra {

// Lets one operation run at a time. Long operations (a load, a folder scan, the card search,
// the hand-over to the player, thumbnails, saving the settings, copying firmware) let pending
// window events run so that the windows paint; an input that arrives meanwhile and would start
// another operation is dropped here: not queued for later, and never run inside the first.
class OperationGate {
public:
    OperationGate() = default;
    OperationGate(const OperationGate&) = delete;
    OperationGate& operator=(const OperationGate&) = delete;

    bool busy() const { return running_ != nullptr; }
    // The operation under way, for the log; empty when none is.
    const char* running() const { return running_ != nullptr ? running_ : ""; }

    // Told each time an operation ends: what waited for the gate (a card offer, a folder a later
    // start handed over) may go on then.
    void setIdleListener(std::function<void()> listener) { idleListener_ = std::move(listener); }

    // Runs work as the one operation, or drops it when another one runs. True when it ran.
    template <typename Work> bool run(const char* name, Work&& work) {
        if (busy()) {
            qCDebug(lcOperations) << "dropped" << name << "during" << running_;
            return false;
        }
        const Hold hold(*this, name);
        std::forward<Work>(work)();
        return true;
    }

private:
    class Hold {
    public:
        Hold(OperationGate& gate, const char* name)
            : gate_(gate) {
            gate_.running_ = name;
        }
        ~Hold() {
            gate_.running_ = nullptr;
            if (gate_.idleListener_)
                gate_.idleListener_();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        OperationGate& gate_;
    };

    const char* running_ = nullptr;
    std::function<void()> idleListener_;
};

} // namespace movra
