#pragma once

#include "recording/frame_info.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace movra {

class ReadCache;

// The per-frame tables of the loaded recording, indexed by frame number from 0 to S.
struct FrameTable {
    QList<QString> frameFiles;
    QList<QString> gSeriesX;
    QList<QString> gSeriesY;
    QList<QString> gSeriesZ;
    QList<double> gSeriesComposite;
    double loadedPeakG = 0;
    // Grows whenever an entry changes, so that a drawing of the table knows when it is stale.
    std::uint64_t revision = 0;

    // S + 1 entries, all "" or 0.
    void recreate(int lastIndex);
    int lastIndex() const { return static_cast<int>(frameFiles.size()) - 1; }
    bool hasIndex(qsizetype k) const { return k >= 0 && k < frameFiles.size(); }
    QString frameFile(qsizetype k) const { return hasIndex(k) ? frameFiles[k] : QString(); }
};

// What building the table from a first frame file gives besides the table itself.
struct FrameTableResult {
    bool firstFrameMissing = false; // the first frame file could not be opened: nothing changed
    QString recordingFolder;        // set also when the first frame is missing
    std::int16_t frameCount = 0;
    std::optional<QString> firstFramePath; // the first non-empty entry from 1 to frameCount
};

struct FrameTableHooks {
    // Called once before each file of the folder is looked at, with the total that the
    // progress bar counts to (the number of files less param.ini and the files that other
    // systems leave, such as Thumbs.db, less one more).
    std::function<void(int progressTotal)> beforeFile;
};

// Collects the frame files of the folder of firstFramePath by the numbers in their names, and
// reads each frame's G texts. On a missing first frame the table is left as it was.
FrameTableResult buildFrameTable(const QString& firstFramePath, FrameTable& table, FrameInfo& info,
                                 RecordingParams& params, ReadCache& cache,
                                 const FrameTableHooks& hooks = {});

} // namespace movra
