#pragma once

#include "export/series_csv.h"
#include "platform/file_errors.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace movra {

class FileSystem;

// A file of the recording folder as it was read from the card.
struct OriginalFile {
    QString name;
    QByteArray bytes;
};

// One frame of the recording, in play order.
struct SnapshotFrame {
    int number = 0;      // its number in the frame table (djpeg012.jpg is 12)
    qsizetype file = -1; // index into RecordingSnapshot::files
    QString captureTime; // "2008:02:07 07:30:25" as the frame holds it; "" when it has none
};

// Everything an export takes from the card, read once: every file of the recording folder, the
// frames in play order, the G series and, when the recording lies on a card, the card's
// setup.dat.
struct RecordingSnapshot {
    QString folder; // the recording folder, ending in '/'
    QString name;   // the folder's own name
    QList<OriginalFile> files;
    QList<SnapshotFrame> frames;
    RecordingSeries series;
    // The folder holding the camera's folders (…/VX350) when the recording lies on a card.
    std::optional<QString> cardFolder;
    std::optional<QByteArray> setupDat;

    const QByteArray& frameBytes(const SnapshotFrame& frame) const {
        return files[frame.file].bytes;
    }
};

// A file of the recording folder larger than this is not the camera's: the export refuses it.
inline constexpr std::int64_t MaxOriginalFileBytes = 256 * 1024 * 1024;

struct SnapshotResult {
    std::optional<RecordingSnapshot> snapshot;
    FileError error = FileError::None;
    QString failedPath; // the file or folder that could not be read
    bool noFrames = false;
    bool tooLarge = false;
};

// The whole of a file (up to MaxOriginalFileBytes; tooLarge set beyond) read through files.
FileError readWholeFile(FileSystem& files, const QString& path, QByteArray& bytes, bool& tooLarge);

// The card's folder (…/VX350) that holds a recording folder laid out as the camera lays it out
// (<root>/VX350/record/<recording>), or nullopt.
std::optional<QString> cardFolderOf(const QString& recordingFolder);

// Reads the recording of folder through files: the folder's files (sub-folders and special files
// left out) in listing order, each whole. afterFile, when given, is called after each file read
// with the number of files to read.
SnapshotResult readRecordingSnapshot(const QString& folder, FileSystem& files,
                                     const std::function<void(int fileCount)>& afterFile = {});

} // namespace movra
