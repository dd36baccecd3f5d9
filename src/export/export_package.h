#pragma once

#include "platform/file_errors.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace movra {

class FileSystem;

// The parts of an incident package, in the order they are written.
enum class ExportPart {
    Recording,      // reading the recording folder
    OutputFolder,   // making OUT_DIR and OUT_DIR/original
    Original,       // original/: the files copied byte for byte
    Checksums,      // original/SHA256SUMS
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
    OutputInsideCard,      // OUT_DIR lies inside the card's folders
};

struct ExportOutcome {
    ExportRefusal refusal = ExportRefusal::None;
    // Set when a part failed part-way: that part, the file concerned and why.
    bool failed = false;
    ExportPart failedPart = ExportPart::Recording;
    QString failedPath;
    FileError error = FileError::None;
    QString detail;
    int frames = 0; // frames in each video

    bool ok() const { return refusal == ExportRefusal::None && !failed; }
};

struct ExportHooks {
    // Called after every step of the work with the steps done and the total.
    std::function<void(int done, int total)> progress;
};

// Writes the incident package of the recording in recordingFolder into outDir (made when it does
// not exist): original/ with SHA256SUMS, recording.avi, recording-annotated.mp4, g-series.csv and
// summary.html. Everything goes through files. Each file is written under a staging name and
// renamed when complete, so a failure leaves no half-written file under a final name. outDir must
// be empty (or missing) and lie outside the recording folder and the card's folders. now: the
// time the summary names.
ExportOutcome exportRecording(const QString& recordingFolder, const QString& outDir,
                              FileSystem& files, const QDateTime& now,
                              const ExportHooks& hooks = {});

// What went wrong, for movra-cli ("" for success).
QString exportProblemText(const ExportOutcome& outcome, const QString& outDir);
// The same for the viewer's message box.
QString exportProblemBoxText(const ExportOutcome& outcome, const QString& outDir);

// True when path is folder or lies inside it, links resolved as far as the path exists.
bool pathIsInside(const QString& path, const QString& folder);

} // namespace movra
