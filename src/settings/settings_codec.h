#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace movra {

// setup.dat: 13 data bytes and their sum modulo 256. The camera reads these 14 bytes only; a
// longer file keeps whatever follows them.
inline constexpr int SettingsFileSize = 14;
inline constexpr int SettingsDataSize = 13;

inline constexpr int MinShockLevel = 1;
inline constexpr int MaxShockLevel = 16;
inline constexpr int MinBuzzerVolume = 1;
inline constexpr int MaxBuzzerVolume = 5;
// The clock byte holds the year less 2000. A year of 2000 reads back as "no time set".
inline constexpr int MinClockYear = 2000;
inline constexpr int MaxClockYear = 2255;

// The camera's settings as the dialog's combo boxes show them.
struct DeviceSettings {
    int shockLevelFrontBack = 8; // 1 least sensitive .. 16 most
    int shockLevelLeftRight = 8; // the same scale
    int buzzerVolume = 3;        // 1 softest .. 5 loudest
    bool safeDriving = false;    // listed as "ON" / "OFF"

    bool operator==(const DeviceSettings&) const = default;
};

// A time for the camera to set its clock to.
struct ClockTime {
    QDate date;
    QTime time;
};

// Everything the settings dialog shows: the combo boxes, the clock check box and the two pickers,
// one for the date and one for the time. The pickers always hold a time, used or not.
struct SettingsShown {
    DeviceSettings device;
    bool setClock = false;
    QDate date;
    QTime time;

    bool operator==(const SettingsShown&) const = default;
};

// The dialog's state before a file is read into it: the default settings, the clock box clear,
// the pickers at now (whole seconds).
SettingsShown defaultSettingsShown(const QDateTime& now);

bool isValidDeviceSettings(const DeviceSettings& device);
bool isValidClockTime(const ClockTime& clock);

// "ON" or "OFF", as the safe-driving list shows them.
QString safeDrivingText(bool on);

// The file's 14 bytes for these settings, with the clock time when the camera is to set its
// clock (bytes 6 to 12 stay 0 without one). std::nullopt when a value lies outside what the file
// can hold: such a value never reaches the card.
std::optional<QByteArray> encodeSettings(const DeviceSettings& device,
                                         const std::optional<ClockTime>& clock);

// The clock the dialog would save: the pickers' time when the clock check box is ticked.
std::optional<ClockTime> clockToSave(const SettingsShown& shown);

struct DecodedSettings {
    SettingsShown shown;
    bool checksumOk = false;
};

// What the dialog shows after reading bytes (the first 14 count; missing ones read as 0) over
// what it showed before. Each field changes only where the file gives a value the control can
// hold: a clock field out of range, or a buzzer volume above 5, leaves the control as it was.
// A bad checksum, or a year of 2000, clears the clock box and puts the pickers at now; the
// levels, volume and safe-driving value read from the file stay.
DecodedSettings decodeSettings(const QByteArray& bytes, const SettingsShown& before,
                               const QDateTime& now);

} // namespace movra
