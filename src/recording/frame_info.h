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

inline const QString ShockKindText = QStringLiteral("衝撃");
inline const QString SwitchKindText = QStringLiteral("スイッチ");

} // namespace movra
