#include "cardcare/card_levels.h"

#include "browser/frame_file_name.h"
#include "card/card_search.h"
#include "platform/file_system.h"

#include <algorithm>

namespace movra {

using namespace Qt::StringLiterals;

bool holdsRecordingFiles(const QList<FolderEntry>& entries) {
    return std::any_of(entries.cbegin(), entries.cend(), [](const FolderEntry& entry) {
        return entry.kind == EntryKind::File &&
               (isFrameFileName(entry.name) ||
                entry.name.compare(u"param.ini"_s, Qt::CaseInsensitive) == 0);
    });
}

FileError cardLevelOf(FileSystem& files, const QString& folder, const QList<FolderEntry>& entries,
                      CardLevel& level) {
    FileStatus status;
    const FileError error = files.status(cardRecordFolder(folder), status);
    if (error == FileError::None && status.kind == EntryKind::Folder) {
        level = CardLevel::CardRoot;
        return FileError::None;
    }
    if (error != FileError::None && error != FileError::NotFound && error != FileError::PathAccess)
        return error;
    if (holdsRecordingFiles(entries)) {
        level = CardLevel::Recording;
        return FileError::None;
    }
    FileError firstError = FileError::None;
    for (const FolderEntry& entry : entries) {
        if (entry.kind != EntryKind::Folder || entry.isLink || isHiddenName(entry.name))
            continue;
        QList<FolderEntry> inner;
        if (const FileError listError = files.list(joinPath(folder, entry.name), inner);
            listError != FileError::None) {
            if (firstError == FileError::None)
                firstError = listError;
            continue;
        }
        if (holdsRecordingFiles(inner)) {
            level = CardLevel::RecordFolder;
            return FileError::None;
        }
    }
    level = CardLevel::Unrecognised;
    return firstError;
}

namespace {

bool isOrLiesBelow(const QString& path, const QString& folder) {
    return path == folder ||
           path.startsWith(folder.endsWith(u'/') ? folder : folder + QLatin1Char('/'));
}

} // namespace

FileError cardRootAround(FileSystem& files, const Drives* drives, const QString& folder,
                         QString& root) {
    root.clear();
    QString resolved;
    if (const FileError error = files.resolvePath(folder, resolved); error != FileError::None)
        return error;
    QString candidate = resolved;
    for (int depth = 0; depth < 256 && !candidate.isEmpty(); ++depth) {
        if (candidate == resolved || isOrLiesBelow(resolved, joinPath(candidate, u"VX350"_s))) {
            FileStatus status;
            const FileError error = files.status(cardRecordFolder(candidate), status);
            if (error == FileError::None && status.kind == EntryKind::Folder) {
                root = candidate;
                return FileError::None;
            }
            if (error != FileError::None && error != FileError::NotFound &&
                error != FileError::PathAccess)
                return error;
        }
        if (candidate == u"/"_s)
            break;
        const qsizetype slash = candidate.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        candidate = slash == 0 ? u"/"_s : candidate.left(slash);
    }
    if (drives != nullptr) {
        const QString mount = drives->rootOf(resolved);
        if (!mount.isEmpty() && drives->isRemovable(mount))
            root = mount;
    }
    return FileError::None;
}

} // namespace movra
