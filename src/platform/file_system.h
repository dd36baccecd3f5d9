#pragma once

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

// The fixed listing order: by name ignoring case, ties broken by the exact bytes. The same on
// every file system (ext4 would otherwise list in hash order).
bool listingLess(const QString& a, const QString& b);

// Files of a folder (hidden ones included, sub-folders and special files excluded), in listing
// order. An unreadable or missing folder gives an empty list.
QList<FileEntry> listFiles(const QString& folder);

// Sub-folders of a folder, in listing order. std::nullopt when the folder cannot be read.
std::optional<QList<FileEntry>> listSubfolders(const QString& folder);

// Size of a regular file in bytes, or std::nullopt when it cannot be found out.
std::optional<std::int64_t> fileSize(const QString& path);

bool folderExists(const QString& path);

// "The part of a path up to and including its last '/'"; "" when there is no '/'.
QString folderOfPath(const QString& path);

// Joins a folder and a name with exactly one '/' between them.
QString joinPath(const QString& folder, const QString& name);

} // namespace movra
