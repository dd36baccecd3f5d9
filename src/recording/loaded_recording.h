#pragma once

#include "recording/frame_info.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

// A frame's G readings as numbers: what the graph draws and the peak is taken from.
struct GReading {
    double x = 0;         // 上下
    double y = 0;         // 前後
    double z = 0;         // 左右
    double composite = 0; // sqrt(x² + y² + z²), two decimals

    friend bool operator==(const GReading&, const GReading&) = default;
};

// One frame of the loaded recording. Its number is its index in LoadedRecording::frames.
struct RecordedFrame {
    QString path; // "" for a number the folder has no file for
    // The readings the frame was given when the series was built: its own, or those carried
    // over from the frame read before it; unset when no reader had found any yet.
    std::optional<GReadingCharacters> characters;
    GReading g;

    // The texts of the readings ("01.25"); "" when unset.
    QString textX() const { return characters ? characters->x() : QString(); }
    QString textY() const { return characters ? characters->y() : QString(); }
    QString textZ() const { return characters ? characters->z() : QString(); }

    friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

// The recording the player has loaded, as a value: its folder, its frames by number from 0 to
// S with their files and G readings, the last frame to play, the trigger offset and the peak.
struct LoadedRecording {
    QString folder;                            // ending in '/'
    QList<RecordedFrame> frames;               // S + 1 entries
    std::int16_t frameCount = 0;               // the number of the last frame to play
    std::optional<std::int16_t> triggerOffset; // 115 - the trigger frame's number
    double peakG = 0;
    // Grows whenever an entry changes, so that a drawing of the frames knows when it is stale.
    std::uint64_t revision = 0;

    // S + 1 empty frames.
    void recreate(int lastIndex);
    int lastIndex() const { return static_cast<int>(frames.size()) - 1; }
    bool hasIndex(qsizetype k) const { return k >= 0 && k < frames.size(); }
    QString frameFile(qsizetype k) const { return hasIndex(k) ? frames[k].path : QString(); }
    // The frame's readings, all 0 for a number outside the recording.
    GReading reading(qsizetype k) const { return hasIndex(k) ? frames[k].g : GReading{}; }
    // The trigger frame's number, when param.ini gave the offset.
    std::optional<int> triggerFrame() const {
        return triggerOffset ? std::optional<int>(115 - *triggerOffset) : std::nullopt;
    }
};

} // namespace movra
