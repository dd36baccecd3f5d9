#pragma once

#include "recording/frame_info.h"

#include <QString>
#include <cstdint>

namespace movra {

struct FrameTable;
class ReadCache;

// Reads frame k and stores its three G texts and their composite in the series.
void applySeriesStep(FrameTable& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache& cache);

// Fills the G series of frames 1 .. frameCount again and returns the peak; lowers frameCount by
// one for every empty frame file.
double computePeakG(std::int16_t& frameCount, FrameTable& table, FrameInfo& info,
                    RecordingParams& params, ReadCache& cache);

} // namespace movra
