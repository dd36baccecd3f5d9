#pragma once

#include "platform/instance.h"

#include <QLockFile>
#include <QString>
#include <optional>

namespace movra {

// One copy of the program per user: the first copy holds a lock file for its whole run. A lock
// left behind by a copy that crashed is taken over, because its owner process is gone.
class LockFileInstance final : public Instance {
public:
    explicit LockFileInstance(const QString& lockPath = defaultLockPath());

    // movra.lock in the user's runtime folder, or in the temporary folder when there is none.
    static QString defaultLockPath();

    // Tries the lock once; later calls give the same answer.
    bool anotherRunning() override;

private:
    QLockFile lock_;
    std::optional<bool> another_;
};

} // namespace movra
