#pragma once

#include "platform/instance.h"

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace movra {

// One copy of the program per user: the first copy holds a lock file for its whole run. A lock
// left behind by a copy that crashed is taken over, because its owner process is gone. Beside the
// lock the running copy listens on a local socket (movra.socket beside movra.lock) for the
// folders of later starts: one line each, the folder's UTF-8 bytes in Base64, answered "ok".
class LockFileInstance final : public Instance {
public:
    explicit LockFileInstance(const QString& lockPath = defaultLockPath());
    ~LockFileInstance() override;
    LockFileInstance(const LockFileInstance&) = delete;
    LockFileInstance& operator=(const LockFileInstance&) = delete;

    // movra.lock in the user's runtime folder, or in the temporary folder when there is none.
    static QString defaultLockPath();
    // The local socket that belongs to the lock at lockPath.
    static QString socketPathOf(const QString& lockPath);

    // Tries the lock once; later calls give the same answer.
    bool anotherRunning() override;
    // Waits a few seconds at most for the running copy's answer.
    bool handOver(const QString& folder) override;
    void listen(FolderListener listener) override;

private:
    void takeConnection();
    void readFolder(QLocalSocket* socket);

    QString socketPath_;
    QLockFile lock_;
    std::optional<bool> another_;
    std::unique_ptr<QLocalServer> server_;
    FolderListener listener_;
};

} // namespace movra
