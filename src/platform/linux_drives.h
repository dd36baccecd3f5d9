#pragma once

#include "platform/drives.h"

#include <QByteArray>

namespace movra {

// Drives read from the kernel's mount table. A drive is a block-backed file system mounted on a
// folder, plus "/" which is always there. A memory card is recognised through sysfs: a USB reader
// marks its disk removable, a built-in slot shows an mmcblk disk whose device type is "SD".
class LinuxDrives final : public Drives {
public:
    explicit LinuxDrives(QString mountInfoPath = QStringLiteral("/proc/self/mountinfo"),
                         QString sysfsRoot = QStringLiteral("/sys"));

    // Reads the mount table again on every call: cards come and go while the program runs.
    QList<DriveInfo> roots() const override;

private:
    bool isRemovableDevice(const QByteArray& majorMinor) const;

    QString mountInfoPath_;
    QString sysfsRoot_;
};

} // namespace movra
