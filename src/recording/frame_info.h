#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

// What the frame readers leave behind. One current set, overwritten in place: a value that a
// reader does not find keeps what it held before. nullopt means no reader has set it yet.
struct FrameInfo {
    std::optional<QString> captureDateTime;
    std::optional<QString> gTextX; // 上下
    std::optional<QString> gTextY; // 前後
    std::optional<QString> gTextZ; // 左右
};

// What param.ini yields to the player and the browser.
struct RecordingParams {
    std::optional<std::int16_t> triggerOffset; // 115 - trigger frame number
    std::optional<QString> triggerKindText;    // "衝撃" or "スイッチ"
};

// What the player's reader takes from one param.ini: the same every time the file is read.
struct TriggerParams {
    std::optional<std::int16_t> triggerOffset; // from line 2
    std::optional<QString> triggerKindText;    // from line 3
    bool readThroughLine3 = false;
};

// What the browser's reader takes from one param.ini.
struct RecordingPeak {
    std::optional<QString> triggerKindText; // from line 3
    std::optional<double> peakG; // from lines 4 to 6; nullopt when they are not all there
};

// The trigger kinds as values of a recording (movra-cli's CSV and JSON carry them, the browser
// sorts by them): deliberately not translated.
inline const QString ShockKindText = QStringLiteral("衝撃");
inline const QString SwitchKindText = QStringLiteral("スイッチ");

} // namespace movra
