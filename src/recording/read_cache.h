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

// What one look at a file gives: whether it exists (as a file, not a folder), its first bytes
// when it could be opened and read, and its size when the look tells it: when the head is the
// whole file, or from the file's status when it could not be read. A file longer than the head
// has no size here; none of the readers needs more than "longer than the head".
struct FileProbe {
    bool exists = false;
    std::optional<std::int64_t> size;
    std::optional<QByteArray> head; // the first min(size, HeadBytes) bytes

    // True when the head holds the whole file.
    bool headIsWholeFile() const { return head && size && head->size() >= *size; }
    // True for an empty file and for one that is not there.
    bool holdsNoBytes() const { return size ? *size == 0 : !head; }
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
    // The folder the reader asked about last and its param.ini results: the frames of one
    // recording come one after another, so most frames need no look-up at all.
    struct FolderParams {
        QString folder;
        TriggerParams params;
    };
    std::optional<FolderParams> lastTriggerParams;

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

// Opens the file once: existence, head and, when the head is all of it, size. Never blocks on a
// pipe or device.
FileProbe probeFile(FileSystem& files, const QString& path);
// Bytes [offset, offset + length) of a file; nullopt when any of them is missing.
std::optional<QByteArray> readFileRange(FileSystem& files, const QString& path, std::int64_t offset,
                                        std::int64_t length);
// The first maxBytes bytes of a regular file (fewer when it is shorter).
std::optional<QByteArray> readFileStart(FileSystem& files, const QString& path,
                                        std::int64_t maxBytes);

} // namespace movra
