#pragma once

#include "platform/file_errors.h"
#include "platform/file_service.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

// One entry of a folder listing.
struct FileEntry {
    QString name;
    QString path; // full path: folder + name
};

// A file that another system leaves on a card it is shown ("._djpeg001.jpg" and ".DS_Store" of
// macOS, "desktop.ini" and "Thumbs.db" of Windows, any hidden dot-file). The camera writes none.
bool isLeftByOtherSystem(const QString& name);

// The fixed listing order: by name ignoring case, ties broken by the exact bytes. The same on
// every file system (ext4 would otherwise list in hash order). Names left by other systems come
// after all others, as they do in the card's own order, so that one is never "the first file".
bool listingLess(const QString& a, const QString& b);

// Files of a folder (hidden ones included, sub-folders and special files excluded), in listing
// order, or its sub-folders. The error says why the folder could not be listed, or not to its
// end: the entries read before it are kept.
FileError listFolder(FileSystem& files, const QString& folder, EntryKind kind,
                     QList<FileEntry>& entries);

// A folder's sub-folders and files, each in listing order. A folder that fails part-way (a
// damaged entry) keeps what was read before the error.
struct FolderListing {
    QList<FileEntry> subfolders;
    QList<FileEntry> files;
    FileError error = FileError::None;
    qsizetype entriesRead = 0; // every kind of entry, links and special files too
    // Nothing at all could be read: the folder cannot be listed.
    bool unreadable() const { return error != FileError::None && entriesRead == 0; }
};
FolderListing listFolderContents(FileSystem& files, const QString& folder);

// Files of a folder in listing order. An unreadable or missing folder gives an empty list, one
// that fails part-way what was read before.
QList<FileEntry> listFiles(FileSystem& files, const QString& folder);

// Sub-folders of a folder, in listing order. std::nullopt when the folder cannot be read at all;
// one that fails part-way gives what was read before.
std::optional<QList<FileEntry>> listSubfolders(FileSystem& files, const QString& folder);

// A name that a file manager hides: it starts with a dot.
bool isHiddenName(const QString& name);

// The sub-folders that the browser shows and scans: listSubfolders less the hidden ones.
std::optional<QList<FileEntry>> listVisibleSubfolders(FileSystem& files, const QString& folder);

// Why a folder cannot be listed, as the system answers now; None when it can, if only in part
// (a damaged entry further on). A card pulled from its slot answers ENOMEDIUM, ENODEV or ENXIO
// (ENOTCONN through FUSE), which come back as DeviceUnavailable.
FileError folderListingError(FileSystem& files, const QString& folder);

// Whether the card that a piece of work reads is still there, told apart from one damaged or
// missing file on it. Linux reports a pulled card in several ways: a device error (ENODEV,
// ENXIO, ENOMEDIUM), "transport endpoint is not connected" once the FUSE process that served it
// is gone, "not found" once the desktop has unmounted it (its mount point stays, empty), or read
// errors. So after a failed operation the card counts as gone when the error says so itself, or
// when the folder the work started from no longer reads or is no longer the folder it was (the
// mount point of a card that was unmounted).
class CardPresence {
public:
    // Notes which folder root is (a card's root, a record folder or a recording) as the work
    // starts.
    CardPresence(FileSystem& files, QString root);

    // After an operation on a file below root failed with error: whether the card is gone. Once
    // gone, it stays gone.
    bool isGoneAfter(FileError error);
    bool gone() const { return gone_; }

private:
    bool rootStillReads();

    FileSystem& files_;
    QString root_;
    std::optional<FileStatus> start_;
    bool gone_ = false;
};

// Size of a regular file in bytes, or std::nullopt when it cannot be found out.
std::optional<std::int64_t> fileSize(FileSystem& files, const QString& path);

bool folderExists(FileSystem& files, const QString& path);

// The path as the system would open it, links resolved where they are met (so "lnk/../x" lies
// beside lnk's target), "." and ".." taken; the part below the nearest existing folder need not
// exist yet and is appended, cleaned. nullopt when no folder on the way can be resolved. Whoever
// checks a place and then writes there writes through this form, so that what is written is what
// was checked.
std::optional<QString> resolvedPathOf(FileSystem& files, const QString& path);

// Makes folder and every missing folder above it (folder as resolvedPathOf gives it). failedAt
// names the folder that could not be made, or a file in a folder's place (AlreadyExists).
FileError makeFolders(FileSystem& files, const QString& folder, std::uint32_t permissions,
                      QString& failedAt);

// Whether path, once links are resolved, is folder or lies inside it. Neither need exist yet: the
// nearest existing folder above is resolved and the rest appended.
bool liesInside(FileSystem& files, const QString& path, const QString& folder);
// The same for two paths already resolved (or taken as written): path is folder or lies below it,
// by whole parts ("/a/bc" does not lie in "/a/b").
bool isSameOrBelow(const QString& path, const QString& folder);

// "The part of a path up to and including its last '/'"; "" when there is no '/'.
QString folderOfPath(const QString& path);

// Joins a folder and a name with exactly one '/' between them.
QString joinPath(const QString& folder, const QString& name);

} // namespace movra
