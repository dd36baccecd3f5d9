#pragma once

#include <QObject>
#include <QString>

namespace movra {

// What became of a request to release a removable medium.
struct EjectOutcome {
    // The filesystem was unmounted and the drive powered off: the medium may be pulled.
    bool safeToRemove = false;
    // Why not, in the words of the disk service ("" when safe).
    QString failure;
};

// The desktop's disk service: it announces removable filesystems as they are mounted and can
// release a medium (unmount, then power its drive off). Without the service the program works as
// before: nothing is announced and nothing can be released.
class Udisks : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the service answers at all; false without a system bus or without the service.
    virtual bool available() const = 0;
    // Unmounts every filesystem of the drive that holds the mount point mountRoot, then powers
    // that drive off. Blocks until the service answered.
    virtual EjectOutcome eject(const QString& mountRoot) = 0;

Q_SIGNALS:
    // A filesystem on a removable drive was mounted at mountRoot.
    void removableMounted(const QString& mountRoot);
};

} // namespace movra
