/*
 * Reads files through FileSystem and keeps each outcome by path, so a repeated request on one
 * ReadCache costs a hash look-up. The cache methods share one pattern: find, on a miss read or
 * parse, insert, return a reference into the hash. Failures are kept too, so a missing file is not
 * tried again.
 */
#include "recording/read_cache.h"

#include "platform/file_service.h"

namespace movra {

FileProbe probeFile(FileSystem& files, const QString& path) {
    FileProbe probe;
    if (path.isEmpty())
        return probe;
    // The common case costs one read. A file that cannot be read (a folder, a device, one the
    // user may not read) is looked at instead.
    QByteArray head;
    bool wholeFile = false;
    if (files.readStart(path, HeadBytes, head, wholeFile) == FileError::None) {
        probe.exists = true;
        // Taken before the move below empties head; a longer file leaves size unset, and
        // holdsNoBytes then goes by head.
        if (wholeFile)
            probe.size = head.size();
        probe.head = std::move(head);
        return probe;
    }
    FileStatus status;
    // A folder has a status but still counts as not existing.
    if (files.status(path, status) != FileError::None || status.kind == EntryKind::Folder)
        return probe;
    probe.exists = true;
    probe.size = status.size;
    return probe;
}

std::optional<QByteArray> readFileRange(FileSystem& files, const QString& path, std::int64_t offset,
                                        std::int64_t length) {
    if (offset < 0 || length < 0)
        return std::nullopt;
    QByteArray bytes;
    std::int64_t size = 0;
    // A short read fails as a whole: 10 bytes from offset 95 of a 100-byte file give nullopt.
    if (files.read(path, offset, length, bytes, size) != FileError::None || bytes.size() != length)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readFileStart(FileSystem& files, const QString& path,
                                        std::int64_t maxBytes) {
    QByteArray bytes;
    std::int64_t size = 0;
    if (files.read(path, 0, maxBytes, bytes, size) != FileError::None)
        return std::nullopt;
    return bytes;
}

// The reference holds only until the next insertion, which may rehash.
const FileProbe& ReadCache::probe(const QString& path) {
    auto it = probes_.find(path);
    if (it == probes_.end())
        it = probes_.insert(path, probeFile(files_, path));
    return *it;
}

const FrameComment& ReadCache::frameComment(const QString& path) {
    auto it = comments_.find(path);
    // The parser gets this cache and runs before the insertion.
    if (it == comments_.end())
        it = comments_.insert(path, readFrameComment(*this, path));
    return *it;
}

const std::optional<QByteArray>& ReadCache::text(const QString& path) {
    auto it = texts_.find(path);
    if (it == texts_.end())
        it = texts_.insert(path, readFileStart(files_, path, TextBytes));
    return *it;
}

} // namespace movra
