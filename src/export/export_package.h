#pragma once

#include "platform/file_errors.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace movra {

class Drives;
class FileSystem;

// The parts of an incident package, in the order they are written.
enum class ExportPart {
    Recording,      // reading the recording folder
    OutputFolder,   // making the working folder and renaming it to OUT_DIR
    Original,       // original/: the files copied byte for byte
    Checksums,      // SHA256SUMS
    SeriesCsv,      // g-series.csv
    MotionJpeg,     // recording.avi
    AnnotatedVideo, // recording-annotated.mp4
    Summary,        // summary.html
};

// The file name of a part in OUT_DIR ("original/" for the copies).
QString exportPartName(ExportPart part);

// Why an export did not start.
enum class ExportRefusal {
    None,
    NoRecording,           // the folder cannot be read or holds no frame
    OutputNotFolder,       // OUT_DIR is a file
    OutputNotEmpty,        // OUT_DIR exists and holds something
    OutputInsideRecording, // OUT_DIR lies inside the recording folder
    OutputInsideCard,      // OUT_DIR lies on the card that holds the recording
};

struct ExportOutcome {
    ExportRefusal refusal = ExportRefusal::None;
    // Set when a part failed part-way: that part, the file concerned and why.
    bool failed = false;
    ExportPart failedPart = ExportPart::Recording;
    QString failedPath;
    FileError error = FileError::None;
    QString detail;
    // The card that holds the recording went away (failedPath could not be read then): the
    // export stopped and left nothing behind.
    bool cardLost = false;
    int frames = 0; // frames in each video
    // Frames missing, empty, cut short or not decodable (damagedFrameCount of the frames' problems,
    // which summary.html lists).
    int damagedFrames = 0;

    bool ok() const { return refusal == ExportRefusal::None && !failed; }
};

struct ExportHooks {
    // Called after every step of the work with the steps done and the total.
    std::function<void(int done, int total)> progress;
    // The H.264 encoder to use; the best one FFmpeg has when empty.
    QString h264Encoder;
};

// Writes the incident package of the recording in recordingFolder into outDir: SHA256SUMS (of
// original/), original/ (the folder's files byte for byte), recording.avi,
// recording-annotated.mp4, g-series.csv and summary.html. Everything goes through files, one file
// at a time. outDir is resolved first (links and "..") and checked and written as resolved: it
// must be missing or an empty folder, and lie neither in the recording folder nor on the card
// that holds it (see protectedPlacesOf). A missing outDir (and the folders above it) is made: the
// package is built in a hidden working folder beside it and renamed to it when every part is
// written. An existing empty folder is never replaced: the package is built in a hidden working
// folder inside it and its parts are moved in. A failure leaves no package and no working folder
// behind. The H.264 encoder is opened before anything is written. A recording that can no longer be
// read because its card went away is told as such (cardLost). now: the time the summary names.
ExportOutcome exportRecording(const QString& recordingFolder, const QString& outDir,
                              FileSystem& files, const Drives& drives, const QDateTime& now,
                              const ExportHooks& hooks = {});

// The hidden working folder of a package for outDir: ".movra-partial-NAME" beside it when outDir
// is missing, inside it when it is an empty folder.
QString exportWorkingFolder(const QString& outDir, bool outDirExists = false);

// A new folder for the package of the recording named recordingName in the folder place:
// place/NAME, else place/NAME-2, NAME-3, ... (the first that does not exist); "" when all up to
// NAME-99 are taken.
QString newPackageFolder(FileSystem& files, const QString& place, const QString& recordingName);

// What went wrong, for the viewer's message box and (on one line) movra-cli; "" for success.
QString exportProblemBoxText(const ExportOutcome& outcome, const QString& outDir);

} // namespace movra
