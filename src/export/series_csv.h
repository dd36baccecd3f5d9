#pragma once

#include "recording/frame_info.h"
#include "recording/frame_table.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

class FileSystem;

// A recording's frame table and G series, loaded as the player loads them.
struct RecordingSeries {
    FrameTable table;
    RecordingParams params;
    std::int16_t frameCount = 0;
};

// The frame a recording folder starts with: the first frame file in listing order, its name in
// any letter case as the folder scan takes it; else the first file; "" for an empty folder.
QString firstFrameOfFolder(FileSystem& files, const QString& folder);

// Loads the recording of folder (ending in '/' or not); nullopt when it holds no file to start
// from.
std::optional<RecordingSeries> loadRecordingSeries(FileSystem& files, const QString& folder);

// The series as CSV: four comment lines (frames, trigger offset, trigger kind, peak G), the
// header and one line per frame that has a file. movra-cli series prints it; the export writes it.
QString seriesCsvText(const RecordingSeries& series);

} // namespace movra
