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

void FakeFileErrors::inject(FileOperation operation, const QString& pathOrEmptyForAny,
                            FileError error) {
    injections_.append(Injection{operation, pathOrEmptyForAny, error});
}

FileError FakeFileErrors::injected(FileOperation operation, const QString& path) const {
    // The latest injection for a key wins, so a test can change its mind.
    std::optional<FileError> forAnyPath;
    for (auto it = injections_.crbegin(); it != injections_.crend(); ++it) {
        if (it->operation != operation)
            continue;
        if (!it->path.isEmpty() && it->path == path)
            return it->error;
        if (it->path.isEmpty() && !forAnyPath)
            forAnyPath = it->error;
    }
    return forAnyPath.value_or(FileError::None);
}

MessageAnswer FakeMessages::show(const MessageBoxSpec& box) {
    shown.append(box);
    return answers.isEmpty() ? MessageAnswer::Ok : answers.takeFirst();
}

void ManualClock::advance(std::int64_t milliseconds) {
    tick_ = tickFromMilliseconds(std::int64_t{tick_} + milliseconds);
}

void FakeEvents::processPending() {
    ++processPendingCalls;
    ++processPendingDepth;
    deepestProcessPending = std::max(deepestProcessPending, processPendingDepth);
    if (onProcessPending)
        onProcessPending();
    --processPendingDepth;
}

} // namespace movra::fakes
