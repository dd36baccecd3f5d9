#pragma once

#include "recording/frame_info.h"

#include <QString>
#include <cstdint>

namespace movra {

struct FrameTable;
class ReadCache;

// Disables and enables the player's controls while the G series is read (the readers let
// window events run, so the user must not act on the player meanwhile).
class PlayerControlLock {
public:
    virtual ~PlayerControlLock() = default;
    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
    virtual void hidePanelTexts() = 0;
};

// Reads frame k and stores its three G texts and their composite in the series.
void applySeriesStep(FrameTable& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache* cache);

// Fills the G series of frames 1 .. frameCount again and returns the peak; lowers frameCount by
// one for every empty frame file.
double ComputePeakG(std::int16_t& frameCount, FrameTable& table, FrameInfo& info,
                    RecordingParams& params, ReadCache* cache = nullptr,
                    PlayerControlLock* controls = nullptr);

} // namespace movra
