#pragma once

#include "recording/frame_info.h"
#include "recording/loaded_recording.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace movra {

class ReadCache;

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
// reads each frame's G readings. On a missing first frame the recording is left as it was.
FrameTableResult buildFrameTable(const QString& firstFramePath, LoadedRecording& table,
                                 FrameInfo& info, RecordingParams& params, ReadCache& cache,
                                 const FrameTableHooks& hooks = {});

// What loading a recording gives: the table, then the G series built again in frame order and
// its peak, as one call. recording is replaced unless the first frame is missing.
struct RecordingLoad {
    bool firstFrameMissing = false;
    std::optional<QString> firstFramePath; // the first frame to show
};
RecordingLoad loadRecordingAt(const QString& firstFramePath, LoadedRecording& recording,
                              FrameInfo& info, RecordingParams& params, ReadCache& cache,
                              const FrameTableHooks& hooks = {});

} // namespace movra
