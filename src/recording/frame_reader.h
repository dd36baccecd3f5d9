#pragma once

#include "recording/frame_info.h"

#include <QString>

namespace movra {

class ReadCache;

inline constexpr std::uint16_t DateTimeOriginalTag = 0x9003;
inline constexpr std::uint16_t UserCommentTag = 0x9286;

// Sets captureDateTime from the frame's DateTimeOriginal entry.
void readCaptureTime(const QString& path, FrameInfo& info, ReadCache* cache = nullptr);

// Sets the three G texts from the frame's UserComment entry, then reads the recording's
// param.ini (triggerOffset, triggerKindText). True for a frame of the camera: marker bytes all
// zero and param.ini read through its third line.
bool readFrameInfo(const QString& path, FrameInfo& info, RecordingParams& params,
                   ReadCache* cache = nullptr);

// The marker test alone: true when the marker bytes of the UserComment are all zero.
bool hasCameraMarker(const QString& path);

} // namespace movra
