#pragma once

#include "recording/frame_info.h"
#include "recording/loaded_recording.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

class FileSystem;

// A recording's frames and G series, loaded as the player loads them.
struct RecordingSeries {
    LoadedRecording recording;
    RecordingParams params;
    // For the export: whether frame k holds G readings of its own (the series repeats the readings
    // of the frame read before for a frame without them). Empty for the series as the player holds
    // it.
    QList<bool> ownReadings;
};

// The frame a recording folder starts with: the first frame file in listing order, its name in
// any letter case as the folder scan takes it; else the first file; "" for an empty folder.
QString firstFrameOfFolder(FileSystem& files, const QString& folder);

// Loads the recording of folder (ending in '/' or not); nullopt when it holds no file to start
// from.
std::optional<RecordingSeries> loadRecordingSeries(FileSystem& files, const QString& folder);

// True when frame k has G readings: its own (ownReadings) when they were looked at, else one of its
// texts is not empty.
bool hasReadings(const RecordingSeries& series, int k);

// Looks at every frame of the series for readings of its own, into ownReadings.
void findOwnReadings(FileSystem& files, RecordingSeries& series);

// Who the CSV is for. movra-cli series prints the series as the player holds it: frames up to the
// frame count, a frame without readings with empty texts and a composite of 0.00. The export
// lists every frame that has a file and leaves the readings and the composite of a frame without
// readings empty, so that no one reads 0 G into it.
enum class SeriesCsvUse { SeriesCommand, Export };

// The series as CSV: four comment lines (frames, trigger offset, trigger kind, peak G), the
// header and one line per frame that has a file. A field holding a comma, a quote or a line break
// is quoted.
QString seriesCsvText(const RecordingSeries& series,
                      SeriesCsvUse use = SeriesCsvUse::SeriesCommand);

} // namespace movra
