#pragma once

#include "recording/frame_info.h"
#include "recording/frame_reader.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

class FileSystem;

// What one look at a file gives: whether it exists (as a file, not a folder), its size when
// that can be found out, and its first bytes when it could be opened and read.
struct FileProbe {
    bool exists = false;
    std::optional<std::int64_t> size;
    std::optional<QByteArray> head; // the first min(size, HeadBytes) bytes

    // True when the head holds the whole file.
    bool headIsWholeFile() const { return head && size && head->size() >= *size; }
};

// The readers' way to the card: every read goes through the file system, and what one long
// operation has read already is remembered (loading a recording and computing its G series look
// at every frame and the recording's param.ini several times). The results are the same as
// reading again; the files are read once. A cache lives only as long as that operation, so a
// card that changes between operations is always read afresh.
class ReadCache {
public:
    explicit ReadCache(FileSystem& files)
        : files_(files) {}

    FileSystem& files() const { return files_; }

    // param.ini results by path, filled by the player's reader.
    QHash<QString, TriggerParams> triggerParams;

    const FileProbe& probe(const QString& path);
    // The frame's UserComment as the readers parse it from the probe. Loading a recording
    // looks at every frame twice (the frame table, then the G series); it is parsed once.
    const FrameComment& frameComment(const QString& path);
    // The first TextBytes bytes of a small text file; nullopt when it cannot be read.
    const std::optional<QByteArray>& text(const QString& path);

private:
    FileSystem& files_;
    QHash<QString, FileProbe> probes_;
    QHash<QString, FrameComment> comments_;
    QHash<QString, std::optional<QByteArray>> texts_;
};

inline constexpr std::int64_t HeadBytes = 4096;
inline constexpr std::int64_t TextBytes = 65536;

// Opens the file once: existence, size and head. Never blocks on a pipe or device.
FileProbe probeFile(FileSystem& files, const QString& path);
// Bytes [offset, offset + length) of a file; nullopt when any of them is missing.
std::optional<QByteArray> readFileRange(FileSystem& files, const QString& path, std::int64_t offset,
                                        std::int64_t length);
// The first maxBytes bytes of a regular file (fewer when it is shorter).
std::optional<QByteArray> readFileStart(FileSystem& files, const QString& path,
                                        std::int64_t maxBytes);

} // namespace movra
