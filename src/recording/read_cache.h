#pragma once

#include "recording/frame_info.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

// What one look at a file gives: whether it exists (as a file, not a folder), its size when
// that can be found out, and its first bytes when it could be opened and read.
struct FileProbe {
    bool exists = false;
    // The size when it could be found out; for a file that fills the whole head, only a lower
    // bound (sizeIsExact false) - enough to tell an empty file, and reads past the head check
    // the real size themselves.
    std::optional<std::int64_t> size;
    bool sizeIsExact = true;
    std::optional<QByteArray> head; // the first min(size, HeadBytes) bytes
};

// Remembers what one long operation has read already (loading a recording and computing its G
// series look at every frame and the recording's param.ini several times). The results are the
// same as reading again; the files are read once. A cache lives only as long as that operation,
// so a card that changes between operations is always read afresh.
class ReadCache {
public:
    // param.ini results by path, filled by the player's reader.
    QHash<QString, TriggerParams> triggerParams;

    const FileProbe& probe(const QString& path);
    // The first TextBytes bytes of a small text file; nullopt when it cannot be read.
    const std::optional<QByteArray>& text(const QString& path);

private:
    QHash<QString, FileProbe> probes_;
    QHash<QString, std::optional<QByteArray>> texts_;
};

inline constexpr std::int64_t HeadBytes = 4096;
inline constexpr std::int64_t TextBytes = 65536;

// Opens the file once: existence, size and head. Never blocks on a pipe or device.
FileProbe probeFile(const QString& path);
// Bytes [offset, offset + length) of a file; nullopt when any of them is missing.
std::optional<QByteArray> readFileRange(const QString& path, std::int64_t offset,
                                        std::int64_t length);
// The first maxBytes bytes of a regular file (fewer when it is shorter).
std::optional<QByteArray> readFileStart(const QString& path, std::int64_t maxBytes);

// Reads through the cache when there is one.
FileProbe probeFile(const QString& path, ReadCache* cache);
std::optional<QByteArray> readTextFile(const QString& path, ReadCache* cache);

} // namespace movra
