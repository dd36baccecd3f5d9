#include "platform/drives.h"

namespace movra {

namespace {

// The longest root that is a whole-component prefix of path, so that "/media/" never holds
// "/mediaX/…". A path equal to a root without its trailing '/' is held by that root.
const DriveInfo* driveHolding(const QList<DriveInfo>& drives, const QString& path) {
    if (path.isEmpty())
        return nullptr;
    const QString withSlash = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    const DriveInfo* best = nullptr;
    for (const DriveInfo& drive : drives) {
        if (drive.root.isEmpty() || !withSlash.startsWith(drive.root))
            continue;
        if (best == nullptr || drive.root.size() > best->root.size())
            best = &drive;
    }
    return best;
}

} // namespace

QString Drives::rootOf(const QString& path) const {
    const QList<DriveInfo> drives = roots();
    const DriveInfo* drive = driveHolding(drives, path);
    return drive == nullptr ? QString() : drive->root;
}

bool Drives::isRemovable(const QString& root) const {
    const QList<DriveInfo> drives = roots();
    const DriveInfo* drive = driveHolding(drives, root);
    return drive != nullptr && drive->removable;
}

} // namespace movra
