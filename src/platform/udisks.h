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

// The desktop's disk service: it announces removable filesystems as they are mounted and
// unmounted and can release a medium (unmount, then power its drive off). Without the service the
// program works as before: nothing is announced and nothing can be released.
class Udisks {
public:
    using MountListener = std::function<void(const QString& mountRoot)>;
    using EjectDone = std::function<void(const EjectOutcome& outcome)>;

    virtual ~Udisks() = default;

    // Whether the service answers at all; false without a system bus or without the service.
    virtual bool available() const = 0;
    // Unmounts every filesystem of the drive that holds the mount point mountRoot, then powers
    // that drive off. Returns at once: done is told the outcome later, from the event loop (never
    // from inside this call), so that the windows go on while the service works and asks.
    virtual void eject(const QString& mountRoot, EjectDone done) = 0;

    // Told the mount point of every filesystem on a removable drive mounted from now on.
    void setMountListener(MountListener listener) { mounted_ = std::move(listener); }
    // Told every mount point that goes away from now on (unmounted, or its medium pulled).
    void setUnmountListener(MountListener listener) { unmounted_ = std::move(listener); }

protected:
    void announceMount(const QString& mountRoot) const {
        if (mounted_)
            mounted_(mountRoot);
    }
    void announceUnmount(const QString& mountRoot) const {
        if (unmounted_)
            unmounted_(mountRoot);
    }

private:
    MountListener mounted_;
    MountListener unmounted_;
};

// A machine without the disk service (movra-cli): nothing is announced or released.
class NoUdisks final : public Udisks {
public:
    bool available() const override { return false; }
    void eject(const QString&, EjectDone) override {}
};

} // namespace movra
