#pragma once

#include "recording/frame_info.h"

#include <QString>
#include <optional>

namespace movra {

class ReadCache;

// The player's reader: the param.ini of the folder that holds framePath. Sets triggerOffset and
// triggerKindText; true when it read line 3.
bool readTriggerParams(const QString& framePath, RecordingParams& params,
                       ReadCache* cache = nullptr);

// The browser's reader: folder ends with '/'. Sets triggerKindText and returns the peak G of
// lines 4 to 6, or nullopt when the file cannot be read that far.
std::optional<double> readRecordingPeak(const QString& folder, RecordingParams& params,
                                        ReadCache* cache = nullptr);

} // namespace movra
