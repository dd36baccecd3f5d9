/*
 * Works out what a folder is by looking at its listing and those of its sub-folders, and finds the
 * card root around it. Callers pass in the listing they already have, so only sub-folders are
 * listed here. Two tests decide: the wide one, which also accepts the params file, places a folder
 * in the card's hierarchy, while the narrow one, frame files only, picks the recordings out of a
 * record folder. A sub-folder with nothing but a params file therefore makes its parent a record
 * folder, yet is not among that parent's recordings.
 */
#include "cardcare/card_levels.h"

#include "platform/file_system.h"
#include "recording/card_layout.h"

#include <algorithm>

namespace movra {

using namespace Qt::StringLiterals;

bool holdsRecordingFiles(const QList<FolderEntry>& entries) {
    return std::any_of(entries.cbegin(), entries.cend(), [](const FolderEntry& entry) {
        return entry.kind == EntryKind::File &&
               (isScannedFrameFileName(entry.name) ||
                entry.name.compare(card_layout::ParamsFile, Qt::CaseInsensitive) == 0);
    });
}

bool holdsFrameFiles(const QList<FolderEntry>& entries) {
    return std::any_of(entries.cbegin(), entries.cend(), [](const FolderEntry& entry) {
        return entry.kind == EntryKind::File && isScannedFrameFileName(entry.name);
    });
}

QList<FolderEntry> visibleFoldersAmong(QList<FolderEntry> entries) {
    // entries is a copy of its own, so removing and sorting leave the caller's listing as it was.
    entries.removeIf([](const FolderEntry& entry) {
        return entry.kind != EntryKind::Folder || isHiddenName(entry.name);
    });
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return listingLess(a.name, b.name);
    });
    return entries;
}

QList<ListedFolder> recordingFoldersIn(FileSystem& files, const QString& recordFolder,
                                       const QList<FolderEntry>& entries) {
    QList<ListedFolder> recordings;
    for (const FolderEntry& entry : visibleFoldersAmong(entries)) {
        ListedFolder folder{entry, {}, FileError::None};
        // A link is appended with empty contents and no error, so test entry.isLink before taking
        // the empty list for an empty folder.
        if (!entry.isLink) {
            folder.error = files.list(joinPath(recordFolder, entry.name), folder.contents);
            if (folder.error == FileError::None && !holdsFrameFiles(folder.contents))
                continue;
        }
        recordings.append(std::move(folder));
    }
    return recordings;
}

FileError cardLevelOf(FileSystem& files, const QString& folder, const QList<FolderEntry>& entries,
                      CardLevel& level) {
    FileStatus status;
    const FileError error = files.status(cardRecordFolder(folder), status);
    // Tested before the entries, so a card root with stray frame files in it is still a CardRoot.
    if (error == FileError::None && status.kind == EntryKind::Folder) {
        level = CardLevel::CardRoot;
        return FileError::None;
    }
    // NotFound and PathAccess count as "no record folder here" and the tests go on; other errors
    // return with level untouched.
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
            // The first failure is kept but does not end the search: if A cannot be listed and B
            // holds a frame file, the answer is RecordFolder without an error.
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

FileError cardRootAround(FileSystem& files, const Drives* drives, const QString& folder,
                         QString& root) {
    root.clear();
    std::optional<CardPosition> position;
    if (const FileError error = locateOnCard(files, folder, position); error != FileError::None)
        return error;
    if (position) {
        root = position->root;
        return FileError::None;
    }
    if (drives != nullptr) {
        QString resolved;
        files.resolvePath(folder, resolved);
        const QString mount = drives->rootOf(resolved);
        // A folder on a drive that is not removable leaves root empty, and that is no error.
        if (!mount.isEmpty() && drives->isRemovable(mount))
            root = mount;
    }
    return FileError::None;
}

} // namespace movra
