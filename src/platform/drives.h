#pragma once

#include <QList>
#include <QString>

namespace movra {

struct DriveInfo {
    QString root; // mount point, always ending in '/'
    bool removable = false;
};

// The drive roots of the machine. On Linux a "drive" is a mounted, block-backed file system.
class Drives {
public:
    virtual ~Drives() = default;
    // Every root, sorted by path so that walks over them are repeatable.
    virtual QList<DriveInfo> roots() const = 0;
    // The root that holds path (the longest matching root), or "" when none does.
    QString rootOf(const QString& path) const;
    // True when path lies on a drive that is removable.
    bool isRemovable(const QString& root) const;
};

} // namespace movra
