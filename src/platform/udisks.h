#pragma once

#include <QString>
#include <functional>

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
class Udisks {
public:
    using MountListener = std::function<void(const QString& mountRoot)>;

    virtual ~Udisks() = default;

    // Whether the service answers at all; false without a system bus or without the service.
    virtual bool available() const = 0;
    // Unmounts every filesystem of the drive that holds the mount point mountRoot, then powers
    // that drive off. Blocks until the service answered.
    virtual EjectOutcome eject(const QString& mountRoot) = 0;

    // Told the mount point of every filesystem on a removable drive mounted from now on.
    void setMountListener(MountListener listener) { listener_ = std::move(listener); }

protected:
    void announceMount(const QString& mountRoot) const {
        if (listener_)
            listener_(mountRoot);
    }

private:
    MountListener listener_;
};

// A machine without the disk service (movra-cli): nothing is announced or released.
class NoUdisks final : public Udisks {
public:
    bool available() const override { return false; }
    EjectOutcome eject(const QString&) override { return {}; }
};

} // namespace movra
