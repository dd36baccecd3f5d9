#include "platform/lock_file_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace movra {

LockFileInstance::LockFileInstance(const QString& lockPath)
    : lock_(lockPath) {
    // Age never makes the lock stale: a copy that runs for days keeps it. Only a lock whose
    // owner process no longer exists is stale.
    lock_.setStaleLockTime(0);
}

QString LockFileInstance::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/movra.lock");
}

bool LockFileInstance::anotherRunning() {
    if (!another_) {
        // A lock that cannot be written at all (no such folder, no rights) must not keep the
        // program from starting, so only a lock held by someone else counts.
        another_ = !lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError;
    }
    return *another_;
}

} // namespace movra
