#pragma once

#include "recording/frame_info.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace movra {

class ReadCache;

// The parsers over the text of a param.ini (the camera ends its lines with CR, sometimes
// followed by LF). The player's: triggerOffset (115 - the trigger frame's number) from line 2
// and the trigger kind from line 3.
TriggerParams parseTriggerParams(const QByteArray& text);
// The browser's: the trigger kind from line 3 and the peak G of lines 4 to 6 (none when the
// values are too large for their squares to add up).
RecordingPeak parseRecordingPeak(const QByteArray& text);

// The player's reader: the param.ini of the folder that holds framePath. Sets triggerOffset and
// triggerKindText; true when it read line 3.
bool readTriggerParams(const QString& framePath, RecordingParams& params, ReadCache& cache);

// The browser's reader: folder ends with '/'. Sets triggerKindText and returns the peak G of
// lines 4 to 6, or nullopt when the file cannot be read that far or the peak is no number.
std::optional<double> readRecordingPeak(const QString& folder, RecordingParams& params,
                                        ReadCache& cache);

} // namespace movra
