#pragma once

#include "cardcare/card_check.h"
#include "export/series_csv.h"
#include "platform/file_errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

class Drives;
class FileSystem;

// A file of the recording folder as it was listed, and once copied its size and SHA-256.
struct OriginalFile {
    QString name;
    std::int64_t size = 0;
    QByteArray sha256; // raw bytes; empty until the file was copied
};

// One frame of the recording that holds a picture, in play order.
struct SnapshotFrame {
    int number = 0;      // its number in the frame table (djpeg012.jpg is 12)
    QString captureTime; // "2008:02:07 07:30:25" as the frame holds it; "" when it has none
};

// What an export takes from the card: the recording folder's files (listed, not held), the G
// series, the frames that held a picture and the trigger frame's bytes (gathered while the files
// are copied), and the card's setup.dat when the recording lies on a card.
struct RecordingSnapshot {
    QString folder; // the recording folder, ending in '/'
    QString name;   // the folder's own name
    QList<OriginalFile> files;
    QList<SnapshotFrame> frames;
    RecordingSeries series;
    QByteArray triggerPicture; // the trigger frame's JPEG, when it held one
    std::optional<QByteArray> setupDat;
    // What the card check finds in the frames as they were copied: missing, empty, cut short or
    // undecodable frames, capture times that jump (set once every file is copied).
    QList<CheckProblem> frameProblems;
};

// A frame file larger than this is not the camera's: it is read whole to be put into the videos,
// so the export refuses it.
inline constexpr std::int64_t MaxFrameFileBytes = 64 * 1024 * 1024;

struct SnapshotResult {
    std::optional<RecordingSnapshot> snapshot;
    FileError error = FileError::None;
    QString failedPath; // the file or folder that could not be read
    bool noFrames = false;
    bool isLink = false; // failedPath is a symbolic link, which is never read through
};

// Lists the recording of folder through files and loads its G series: the folder's files
// (sub-folders left out) in listing order. A folder without a frame file is refused before any
// file is read; a file that is a symbolic link is refused too.
SnapshotResult listRecording(const QString& folder, FileSystem& files);

// The whole of a file (up to maxBytes; tooLarge set beyond) read through files. A file that
// grows or shrinks while it is read is taken as it was at its first read's size.
FileError readWholeFile(FileSystem& files, const QString& path, std::int64_t maxBytes,
                        QByteArray& bytes, bool& tooLarge);

// The card's root (the folder that holds VX350) of a recording folder laid out as the camera
// lays it out (<root>/VX350/record/<recording>), links resolved; nullopt for any other folder.
std::optional<QString> cardRootOfLayout(FileSystem& files, const QString& recordingFolder);

// Where nothing may be written for a recording: the recording folder itself and, when it lies on
// a card, the card's root: the removable drive that holds it, else the folder above VX350.
struct ProtectedPlaces {
    QString recording;
    std::optional<QString> cardRoot;
};
ProtectedPlaces protectedPlacesOf(FileSystem& files, const Drives& drives,
                                  const QString& recordingFolder);

} // namespace movra
