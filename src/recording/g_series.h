#pragma once

#include "recording/frame_info.h"

#include <QString>
#include <cstdint>

namespace movra {

struct LoadedRecording;
class ReadCache;

// Reads frame k and stores its G readings, as characters and as numbers, in the series.
void applySeriesStep(LoadedRecording& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache& cache);

// Fills the G series of frames 1 .. frameCount again and returns the peak; lowers frameCount by
// one for every empty frame file.
double computePeakG(std::int16_t& frameCount, LoadedRecording& table, FrameInfo& info,
                    RecordingParams& params, ReadCache& cache);

} // namespace movra
