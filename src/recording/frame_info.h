#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace movra {

// A frame's three G readings as the camera writes them into the picture: four characters each,
// up-down (X), front-back (Y) and left-right (Z); "0125" reads 01.25 G. Kept as the characters,
// not as texts: the export and the graph's read-out show them exactly as written, and keeping
// them costs no allocation per frame.
struct GReadingCharacters {
    std::array<char, 12> bytes{};

    // Axis 0 (X), 1 (Y) or 2 (Z) as its text: "0125" → "01.25".
    QString axisText(int axis) const;
    QString x() const { return axisText(0); }
    QString y() const { return axisText(1); }
    QString z() const { return axisText(2); }

    friend bool operator==(const GReadingCharacters&, const GReadingCharacters&) = default;
};

// What the frame readers leave behind. One current set, overwritten in place: a value that a
// reader does not find keeps what it held before. nullopt means no reader has set it yet.
struct FrameInfo {
    std::optional<QString> captureDateTime;
    std::optional<GReadingCharacters> gReadings; // 上下, 前後, 左右

    // The texts of the three readings; nullopt before any reader set them.
    std::optional<QString> gTextX() const { return gText(0); }
    std::optional<QString> gTextY() const { return gText(1); }
    std::optional<QString> gTextZ() const { return gText(2); }
    std::optional<QString> gText(int axis) const {
        return gReadings ? std::optional<QString>(gReadings->axisText(axis)) : std::nullopt;
    }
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
