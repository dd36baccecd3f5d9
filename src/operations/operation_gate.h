#pragma once

#include "platform/logging.h"

#include <QList>
#include <cstring>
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

    // Told each time an operation ends, after what fields kept for it has run: what waited for the
    // gate (a card offer, a folder a later start handed over) may go on then.
    void setIdleListener(std::function<void()> listener) { idleListener_ = std::move(listener); }

    // Runs work as the one operation, or drops it when another one runs. True when it ran.
    template <typename Work> bool run(const char* name, Work&& work) {
        if (busy()) {
            qCDebug(lcOperations) << "dropped" << name << "during" << running_;
            return false;
        }
        {
            const Hold hold(*this, name);
            std::forward<Work>(work)();
        }
        runKept();
        if (!busy() && idleListener_)
            idleListener_();
        return true;
    }

    // For what a text or number field asks: runs work as the one operation, or, while another
    // one runs, keeps it and runs it as soon as that one ends, so that nothing typed is lost. A
    // later request of the same name replaces one still kept: the field's latest value wins.
    void runWhenFree(const char* name, std::function<void()> work) {
        if (!busy()) {
            run(name, std::move(work));
            return;
        }
        qCDebug(lcOperations) << "kept" << name << "until" << running_ << "ends";
        for (Kept& kept : kept_) {
            if (std::strcmp(kept.name, name) == 0) {
                kept.work = std::move(work);
                return;
            }
        }
        kept_.append({name, std::move(work)});
    }

private:
    struct Kept {
        const char* name;
        std::function<void()> work;
    };

    void runKept() {
        while (!kept_.isEmpty() && !busy()) {
            Kept next = kept_.takeFirst();
            run(next.name, std::move(next.work));
        }
    }

    class Hold {
    public:
        Hold(OperationGate& gate, const char* name)
            : gate_(gate) {
            gate_.running_ = name;
        }
        ~Hold() { gate_.running_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        OperationGate& gate_;
    };

    const char* running_ = nullptr;
    QList<Kept> kept_;
    std::function<void()> idleListener_;
};

} // namespace movra
