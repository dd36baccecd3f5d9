/*
 * Lists folders in a fixed order, resolves and joins paths, makes folders and tells whether a card
 * is still there, all on top of the FileSystem interface. The listing functions take raw entries
 * from FileSystem::list, filter them by kind and sort them through ListingKey; they differ mainly
 * in how much of an error they pass on. The path functions step up to the nearest part that
 * resolves and append the rest as text. CardPresence is the one type here that keeps state between
 * calls: it remembers the root's identity from its construction and compares with it after a
 * failure.
 */
#include "platform/file_system.h"

#include <QByteArray>
#include <QDir>
#include <algorithm>
#include <vector>

namespace movra {

bool isLeftByOtherSystem(const QString& name) {
    static constexpr QLatin1StringView DesktopIni("desktop.ini");
    static constexpr QLatin1StringView ThumbsDb("Thumbs.db");
    // Sizes first: every name of a listing comes here.
    return name.startsWith(QLatin1Char('.')) ||
           (name.size() == DesktopIni.size() &&
            name.compare(DesktopIni, Qt::CaseInsensitive) == 0) ||
           (name.size() == ThumbsDb.size() && name.compare(ThumbsDb, Qt::CaseInsensitive) == 0);
}

bool listingLess(const QString& a, const QString& b) {
    // The group decides before the name does: "b.jpg" comes before ".a.jpg", although a dot sorts
    // below letters.
    const bool aForeign = isLeftByOtherSystem(a);
    if (aForeign != isLeftByOtherSystem(b))
        return !aForeign;
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    // Without this tie-break "A.jpg" and "a.jpg" would count as equal, and std::sort, which is not
    // stable, could leave them in either order. By bytes "A" (0x41) comes before "a" (0x61).
    return a.toUtf8() < b.toUtf8();
}

namespace {

// listingLess's order with each name's parts worked out once, not at every comparison: a
// recording's folder holds a few hundred names, and the load lists it.
struct ListingKey {
    bool foreign = false;
    QString folded;
    FileEntry entry;

    // Must give the same order as listingLess; a change to one belongs in the other too.
    friend bool operator<(const ListingKey& a, const ListingKey& b) {
        if (a.foreign != b.foreign)
            return !a.foreign;
        if (const int c = QString::compare(a.folded, b.folded); c != 0)
            return c < 0;
        // Names that differ in case only are rare: their bytes are worked out when they meet.
        return a.entry.name.toUtf8() < b.entry.name.toUtf8();
    }
};

// Keeps the entries of one kind, sorts them and gives each its full path.
QList<FileEntry> entriesOfKind(const QList<FolderEntry>& all, const QString& folder,
                               EntryKind kind) {
    std::vector<ListingKey> keys;
    keys.reserve(static_cast<std::size_t>(all.size()));
    for (const FolderEntry& entry : all) {
        if (entry.kind == kind)
            keys.push_back({isLeftByOtherSystem(entry.name), entry.name.toCaseFolded(),
                            FileEntry{entry.name, joinPath(folder, entry.name)}});
    }
    std::sort(keys.begin(), keys.end());
    QList<FileEntry> entries;
    entries.reserve(static_cast<qsizetype>(keys.size()));
    // The names may be moved out only now: the sort compares them through entry.name.
    for (ListingKey& key : keys)
        entries.append(std::move(key.entry));
    return entries;
}

} // namespace

FileError FileSystem::readStart(const QString& path, std::int64_t maxBytes, QByteArray& bytes,
                                bool& wholeFile) {
    std::int64_t fileSize = 0;
    const FileError error = read(path, 0, maxBytes, bytes, fileSize);
    // With maxBytes 100, a file of 100 bytes is whole and one of 101 is not. An empty file is
    // whole; after an error the answer is false.
    wholeFile = error == FileError::None && bytes.size() >= fileSize;
    return error;
}

FileError listFolder(FileSystem& files, const QString& folder, EntryKind kind,
                     QList<FileEntry>& entries) {
    QList<FolderEntry> all;
    const FileError error = files.list(folder, all);
    entries = entriesOfKind(all, folder, kind);
    return error;
}

// Both lists come from a single list call, so they show the folder at the same moment and the card
// is read once.
FolderListing listFolderContents(FileSystem& files, const QString& folder) {
    QList<FolderEntry> all;
    FolderListing listing;
    listing.error = files.list(folder, all);
    // Counted before the split by kind: a folder that gave only a pipe before its error has two
    // empty lists and still is not unreadable.
    listing.entriesRead = all.size();
    listing.subfolders = entriesOfKind(all, folder, EntryKind::Folder);
    listing.files = entriesOfKind(all, folder, EntryKind::File);
    return listing;
}

QList<FileEntry> listFiles(FileSystem& files, const QString& folder) {
    QList<FileEntry> entries;
    (void)listFolder(files, folder, EntryKind::File, entries);
    return entries;
}

// Keeps "no sub-folders" (an empty list) apart from "cannot be read" (nullopt), which listFiles
// does not.
std::optional<QList<FileEntry>> listSubfolders(FileSystem& files, const QString& folder) {
    const FolderListing listing = listFolderContents(files, folder);
    if (listing.unreadable())
        return std::nullopt;
    return listing.subfolders;
}

bool isHiddenName(const QString& name) {
    return name.startsWith(QLatin1Char('.'));
}

std::optional<QList<FileEntry>> listVisibleSubfolders(FileSystem& files, const QString& folder) {
    std::optional<QList<FileEntry>> subfolders = listSubfolders(files, folder);
    if (subfolders)
        subfolders->removeIf([](const FileEntry& entry) { return isHiddenName(entry.name); });
    return subfolders;
}

FileError folderListingError(FileSystem& files, const QString& folder) {
    const FolderListing listing = listFolderContents(files, folder);
    return listing.unreadable() ? listing.error : FileError::None;
}

std::optional<std::int64_t> fileSize(FileSystem& files, const QString& path) {
    FileStatus status;
    if (files.status(path, status) != FileError::None || status.kind != EntryKind::File)
        return std::nullopt;
    return status.size;
}

CardPresence::CardPresence(FileSystem& files, QString root)
    : files_(files)
    , root_(std::move(root)) {
    // If this first status fails, start_ stays empty and later checks go without the comparison of
    // identity.
    FileStatus status;
    if (files_.status(root_, status) == FileError::None)
        start_ = status;
}

// Three checks, since each can pass where another fails: an empty mount point is still a folder
// that lists without error, and only its device or inode gives it away.
bool CardPresence::rootStillReads() {
    FileStatus status;
    if (files_.status(root_, status) != FileError::None || status.kind != EntryKind::Folder)
        return false;
    // Known on both sides (a file system in memory knows neither): the same folder still.
    if (start_ && start_->device != 0 &&
        (status.device != start_->device || status.inode != start_->inode))
        return false;
    QList<FolderEntry> entries;
    return files_.list(root_, entries) == FileError::None;
}

bool CardPresence::isGoneAfter(FileError error) {
    // The error is judged first, so a clear device error costs no further access to the card. Once
    // gone_ is set, nothing is probed again.
    if (!gone_ && error != FileError::None)
        gone_ = isCardLost(error) || !rootStillReads();
    return gone_;
}

bool folderExists(FileSystem& files, const QString& path) {
    FileStatus status;
    return files.status(path, status) == FileError::None && status.kind == EntryKind::Folder;
}

std::optional<QString> resolvedPathOf(FileSystem& files, const QString& path) {
    // The system resolves a link before it takes the ".." after it ("lnk/../x" lies beside the
    // link's target), so the path is resolved as written; only the part below the nearest
    // existing folder, which holds no link yet, is cleaned as text.
    QString rest;
    QString existing = path;
    // Each pass moves the last part of existing to the front of rest. For "/card/new/a.jpg" with
    // only "/card" there, rest grows to "/a.jpg", then "/new/a.jpg", and "/card" resolves.
    for (int depth = 0; depth < 256 && !existing.isEmpty(); ++depth) {
        QString resolved;
        // cleanPath also folds the double slash that arises when resolved is "/" and rest begins
        // with one.
        if (files.resolvePath(existing, resolved) == FileError::None)
            return QDir::cleanPath(resolved + rest);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 && existing != u".") {
            rest = QLatin1Char('/') + existing + rest; // relative to the working folder
            existing = QStringLiteral(".");
            continue;
        }
        if (slash < 0)
            return std::nullopt;
        rest = existing.mid(slash) + rest;
        // Cutting "/" gives "/" again, so if the root itself does not resolve, the depth limit
        // ends the loop.
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    return std::nullopt;
}

FileError makeFolders(FileSystem& files, const QString& folder, std::uint32_t permissions,
                      QString& failedAt) {
    FileStatus status;
    const FileError found = files.status(folder, status);
    if (found == FileError::None && status.kind == EntryKind::Folder)
        return FileError::None;
    if (found == FileError::None) {
        failedAt = folder;
        return FileError::AlreadyExists;
    }
    // Recursion goes up until a folder exists, then creates downwards. It stops at "/a" (slash is
    // 0) and at a relative name without a slash. An inner failure has already filled failedAt.
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        if (const FileError error = makeFolders(files, folder.left(slash), permissions, failedAt);
            error != FileError::None)
            return error;
    }
    const FileError error = files.createFolder(folder, permissions);
    // AlreadyExists is let pass because another process may have made the folder since the status
    // call.
    if (error != FileError::None && error != FileError::AlreadyExists) {
        failedAt = folder;
        return error;
    }
    return FileError::None;
}

// Also false when either path cannot be resolved.
bool liesInside(FileSystem& files, const QString& path, const QString& folder) {
    const std::optional<QString> outer = resolvedPathOf(files, folder);
    const std::optional<QString> inner = resolvedPathOf(files, path);
    return outer && inner && isSameOrBelow(*inner, *outer);
}

bool isSameOrBelow(const QString& path, const QString& folder) {
    if (path == folder)
        return true;
    // A folder that ends in "/" gets no second one: with "//" as prefix, "/a" would not count as
    // lying below "/".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString folderOfPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString joinPath(const QString& folder, const QString& name) {
    // A slash added to an empty folder would turn a relative name into a path from the root.
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace movra
