/*
 * Tells whether a path names an existing file, through the file system or a ReadCache, and turns
 * away empty and wildcard paths before any lookup.
 */
#include "recording/file_helpers.h"

#include "platform/file_service.h"
#include "recording/read_cache.h"

namespace movra {

namespace {

bool isPlainPath(const QString& path) {
    return !path.isEmpty() && !path.contains(QLatin1Char('*')) && !path.contains(QLatin1Char('?'));
}

} // namespace

bool fileExists(const QString& path, ReadCache& cache) {
    return isPlainPath(path) && cache.probe(path).exists;
}

bool fileExists(FileSystem& files, const QString& path) {
    if (!isPlainPath(path))
        return false;
    FileStatus status;
    // Any failed status call counts as no file, whatever the error.
    return files.status(path, status) == FileError::None && status.kind != EntryKind::Folder;
}

} // namespace movra
