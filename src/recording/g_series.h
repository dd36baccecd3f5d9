#pragma once

#include "recording/frame_info.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

struct LoadedRecording;
class ReadCache;

// An axis of the readings as a number by the leading-number rule over its text ("+0.12").
double axisNumber(const GReadingCharacters& characters, int axis);
// An axis of the readings as a number when its text is a number as a whole; nullopt otherwise.
std::optional<double> wholeAxisNumber(const GReadingCharacters& characters, int axis);

// Reads frame k and stores its G readings, as characters and as numbers, in the series.
void applySeriesStep(LoadedRecording& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache& cache);

// Fills the G series of frames 1 .. frameCount again and returns the peak; lowers frameCount by
// one for every empty frame file.
double computePeakG(std::int16_t& frameCount, LoadedRecording& table, FrameInfo& info,
                    RecordingParams& params, ReadCache& cache);

} // namespace movra
