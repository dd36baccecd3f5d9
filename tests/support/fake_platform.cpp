/*
 * Fakes of platform services that tests control through plain fields: the drives, message answers,
 * clock tick and event callback are set beforehand and the calls recorded for checking.
 */
#include "support/fake_platform.h"

#include "platform/system_clock.h"

#include <algorithm>
#include <optional>

namespace movra::fakes {

QList<DriveInfo> FakeDrives::roots() const {
    QList<DriveInfo> sorted = drives;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DriveInfo& a, const DriveInfo& b) { return a.root < b.root; });
    return sorted;
}

MessageAnswer FakeMessages::show(const MessageBoxSpec& box) {
    shown.append(box);
    return answers.isEmpty() ? MessageAnswer::Ok : answers.takeFirst();
}

void ManualClock::advance(std::int64_t milliseconds) {
    // Adding in 64 bits keeps a tick near 2147483647 from overflowing before it is narrowed.
    tick_ = tickFromMilliseconds(std::int64_t{tick_} + milliseconds);
}

void FakeEvents::processPending() {
    ++processPendingCalls;
    ++processPendingDepth;
    // Noted before the callback runs, so a nested call reaches depth 2 here.
    deepestProcessPending = std::max(deepestProcessPending, processPendingDepth);
    if (onProcessPending)
        onProcessPending();
    --processPendingDepth;
}

} // namespace movra::fakes
