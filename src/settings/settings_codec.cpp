/*
 * Translates between the dialog's values and the 14 bytes of setup.dat, without touching files or
 * controls. Encoding checks the ranges first, then packs the levels, volume and optional clock and
 * adds the checksum last. Decoding starts from what the dialog showed before, replaces the fields
 * the bytes give usable values for, and lets the checksum and the year decide whether the clock is
 * kept.
 */
#include "settings/settings_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace movra {

namespace {

// Offsets in setup.dat.
enum Offset {
    SafeDrivingAndFrontBack = 0,
    LeftRight = 1,
    Buzzer = 3,
    // The six clock offsets must stay consecutive and in this order, because encodeSettings writes
    // them as Year + i.
    Year = 7,
    Month = 8,
    Day = 9,
    Hour = 10,
    Minute = 11,
    Second = 12,
    Checksum = 13,
};

constexpr std::uint8_t SafeDrivingBit = 0x80;
// Levels and volume are stored less one, so the four bits 0 to 15 stand for 1 to 16.
constexpr std::uint8_t LevelBits = 0x0F;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The checksum byte itself is outside the sum, so the result is the same before and after it is
// filled in. The default settings without a clock give 7 + 7 + 2 = 16.
std::uint8_t checksumOf(const std::array<std::uint8_t, SettingsFileSize>& bytes) {
    unsigned sum = 0;
    for (int i = 0; i < SettingsDataSize; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>(sum % 256);
}

// A picker cannot show a day its month does not have: moving to another year or month keeps
// the day where it can and takes the month's last day where it cannot.
QDate withYearAndMonth(const QDate& date, int year, int month) {
    // Moving 31 January 2023 to February gives the 28th.
    const int day = std::min(date.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QTime wholeSeconds(const QTime& time) {
    return QTime(time.hour(), time.minute(), time.second());
}

void showClockAt(SettingsShown& shown, const QDateTime& now) {
    shown.date = now.date();
    shown.time = wholeSeconds(now.time());
    shown.setClock = false;
}

// The order matters, as the day is checked against the month just set. From 31 January 2024, the
// bytes 23, 2, 30 lead to 31 January 2023, then 28 February, and day 30 is ignored.
void readDate(const std::array<std::uint8_t, SettingsFileSize>& bytes, SettingsShown& shown) {
    // The year needs no range check: a byte gives 2000 to 2255, just the range the date picker
    // accepts.
    shown.date = withYearAndMonth(shown.date, 2000 + bytes[Year], shown.date.month());
    if (inRange(bytes[Month], 1, 12))
        shown.date = withYearAndMonth(shown.date, shown.date.year(), bytes[Month]);
    if (inRange(bytes[Day], 1, shown.date.daysInMonth()))
        shown.date = QDate(shown.date.year(), shown.date.month(), bytes[Day]);
}

// Each part is judged alone: hour 24 with minute 30 keeps the old hour and takes the new minute.
void readTime(const std::array<std::uint8_t, SettingsFileSize>& bytes, SettingsShown& shown) {
    int hour = shown.time.hour();
    int minute = shown.time.minute();
    int second = shown.time.second();
    if (inRange(bytes[Hour], 0, 23))
        hour = bytes[Hour];
    if (inRange(bytes[Minute], 0, 59))
        minute = bytes[Minute];
    if (inRange(bytes[Second], 0, 59))
        second = bytes[Second];
    shown.time = QTime(hour, minute, second);
}

} // namespace

SettingsShown defaultSettingsShown(const QDateTime& now) {
    SettingsShown shown;
    showClockAt(shown, now);
    return shown;
}

bool isValidDeviceSettings(const DeviceSettings& device) {
    return inRange(device.shockLevelFrontBack, MinShockLevel, MaxShockLevel) &&
           inRange(device.shockLevelLeftRight, MinShockLevel, MaxShockLevel) &&
           inRange(device.buzzerVolume, MinBuzzerVolume, MaxBuzzerVolume);
}

bool isValidClockTime(const ClockTime& clock) {
    return clock.date.isValid() && clock.time.isValid() &&
           inRange(clock.date.year(), MinClockYear, MaxClockYear);
}

QString safeDrivingText(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

std::optional<QByteArray> encodeSettings(const DeviceSettings& device,
                                         const std::optional<ClockTime>& clock) {
    // Checking first keeps the casts below lossless: a level less one fits the low four bits and
    // cannot spill into the safe-driving bit.
    if (!isValidDeviceSettings(device) || (clock && !isValidClockTime(*clock)))
        return std::nullopt;
    std::array<std::uint8_t, SettingsFileSize> bytes{};
    // Safe driving on with level 16 gives 0x80 | 0x0F = 0x8F.
    bytes[SafeDrivingAndFrontBack] = static_cast<std::uint8_t>(
        (device.safeDriving ? SafeDrivingBit : 0) | (device.shockLevelFrontBack - 1));
    bytes[LeftRight] = static_cast<std::uint8_t>(device.shockLevelLeftRight - 1);
    bytes[Buzzer] = static_cast<std::uint8_t>(device.buzzerVolume - 1);
    if (clock) {
        const std::array<int, 6> fields{clock->date.year() - 2000, clock->date.month(),
                                        clock->date.day(),         clock->time.hour(),
                                        clock->time.minute(),      clock->time.second()};
        for (std::size_t i = 0; i < fields.size(); ++i)
            bytes[Year + i] = static_cast<std::uint8_t>(fields[i]);
    }
    // Must come after every data byte is in place.
    bytes[Checksum] = checksumOf(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), SettingsFileSize);
}

std::optional<ClockTime> clockToSave(const SettingsShown& shown) {
    if (!shown.setClock)
        return std::nullopt;
    return ClockTime{shown.date, shown.time};
}

DecodedSettings decodeSettings(const QByteArray& bytes, const SettingsShown& before,
                               const QDateTime& now) {
    std::array<std::uint8_t, SettingsFileSize> read{};
    const qsizetype available = std::min<qsizetype>(bytes.size(), SettingsFileSize);
    for (qsizetype i = 0; i < available; ++i)
        read[i] = static_cast<std::uint8_t>(bytes[i]);

    DecodedSettings decoded{before, false};
    SettingsShown& shown = decoded.shown;
    // readDate and readTime build on the old day and time, so an invalid start is replaced by now.
    if (!shown.date.isValid() || !shown.time.isValid())
        showClockAt(shown, now);

    shown.device.safeDriving = (read[SafeDrivingAndFrontBack] & SafeDrivingBit) != 0;
    shown.device.shockLevelFrontBack = (read[SafeDrivingAndFrontBack] & LevelBits) + 1;
    shown.device.shockLevelLeftRight = (read[LeftRight] & LevelBits) + 1;
    // The volume list holds 1 to 5 only; a louder value from the file is not one it can show.
    const int volume = (read[Buzzer] & LevelBits) + 1;
    // A stored 4 gives volume 5 and is taken; a stored 5 gives 6 and leaves the earlier volume.
    if (volume <= MaxBuzzerVolume)
        shown.device.buzzerVolume = volume;
    readDate(read, shown);
    readTime(read, shown);

    decoded.checksumOk = read[Checksum] == checksumOf(read);
    // This overrides the date and time just read. Settings saved without a clock have year byte 0,
    // so they arrive here as 2000 even with a good checksum.
    if (!decoded.checksumOk || shown.date.year() == 2000)
        showClockAt(shown, now);
    else
        shown.setClock = true;
    return decoded;
}

} // namespace movra
