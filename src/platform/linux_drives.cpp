#include "platform/linux_drives.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <optional>
#include <utility>

namespace movra {

namespace {

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// Undoes the octal escapes (\040 for a space, \011, \012, \134) of a mount table field.
QByteArray decodeMountField(const QByteArray& field) {
    QByteArray decoded;
    decoded.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size() && isOctalDigit(field.at(i + 1)) &&
            isOctalDigit(field.at(i + 2)) && isOctalDigit(field.at(i + 3))) {
            const int value = (field.at(i + 1) - '0') * 64 + (field.at(i + 2) - '0') * 8 +
                              (field.at(i + 3) - '0');
            decoded.append(static_cast<char>(value & 0xff));
            i += 3;
        } else {
            decoded.append(field.at(i));
        }
    }
    return decoded;
}

struct MountLine {
    QByteArray majorMinor;
    bool blockBacked = false;
    QString mountPoint;
};

// One line of mountinfo: "id parent MAJ:MIN root mountpoint options [optional…] - fstype source
// superoptions". Anything that does not have that shape is skipped.
std::optional<MountLine> parseMountLine(const QByteArray& line) {
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() < 6)
        return std::nullopt;
    const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
    if (separator < 0 || separator + 1 >= fields.size())
        return std::nullopt;
    const QList<QByteArray> numbers = fields.at(2).split(':');
    if (numbers.size() != 2)
        return std::nullopt;
    bool majorOk = false;
    bool minorOk = false;
    const uint major = numbers.at(0).toUInt(&majorOk);
    numbers.at(1).toUInt(&minorOk);
    const QByteArray mountPoint = decodeMountField(fields.at(4));
    if (!majorOk || !minorOk || !mountPoint.startsWith('/'))
        return std::nullopt;
    return MountLine{fields.at(2), major != 0, QFile::decodeName(mountPoint)};
}

QString asRoot(const QString& mountPoint) {
    return mountPoint.endsWith(QLatin1Char('/')) ? mountPoint : mountPoint + QLatin1Char('/');
}

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64).trimmed();
}

} // namespace

LinuxDrives::LinuxDrives(QString mountInfoPath, QString sysfsRoot)
    : mountInfoPath_(std::move(mountInfoPath))
    , sysfsRoot_(std::move(sysfsRoot)) {}

QList<DriveInfo> LinuxDrives::roots() const {
    // Keyed by mount point: a later mount on the same folder hides the earlier one.
    QMap<QString, MountLine> mounts;
    QFile table(mountInfoPath_);
    if (table.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = table.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (std::optional<MountLine> mount = parseMountLine(line))
                mounts.insert(mount->mountPoint, *mount);
        }
    }

    QList<DriveInfo> drives{DriveInfo{QStringLiteral("/"), false}};
    for (const MountLine& mount : std::as_const(mounts)) {
        if (mount.mountPoint == QLatin1String("/") || !mount.blockBacked)
            continue;
        // Bind mounts of single files (containers do that with /etc/hosts) are no drives.
        if (!QFileInfo(mount.mountPoint).isDir())
            continue;
        drives.append(DriveInfo{asRoot(mount.mountPoint), isRemovableDevice(mount.majorMinor)});
    }
    std::sort(drives.begin(), drives.end(),
              [](const DriveInfo& a, const DriveInfo& b) { return a.root < b.root; });
    return drives;
}

bool LinuxDrives::isRemovableDevice(const QByteArray& majorMinor) const {
    const QString link =
        sysfsRoot_ + QStringLiteral("/dev/block/") + QString::fromLatin1(majorMinor);
    QString disk = QFileInfo(link).canonicalFilePath();
    if (disk.isEmpty())
        return false;
    if (QFileInfo::exists(disk + QStringLiteral("/partition")))
        disk = QFileInfo(disk).path();
    if (readSmallFile(disk + QStringLiteral("/removable")) == "1")
        return true;
    // Slots wired to the SD host controller report removable 0 even though the card comes out.
    return QFileInfo(disk).fileName().startsWith(QLatin1String("mmcblk")) &&
           readSmallFile(disk + QStringLiteral("/device/type")) == "SD";
}

} // namespace movra
