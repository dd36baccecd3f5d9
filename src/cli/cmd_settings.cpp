// movra-cli settings CARD_ROOT [key=value ...]: shows or edits the card's setup.dat. It reads
// the file as the settings dialog fills itself from it, and writes all 14 bytes as the dialog's
// 設定 does, so a file edited here is one the dialog would have written.

#include "cli/cli_commands.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"

#include <optional>

namespace movra::cli {

namespace {

using namespace Qt::StringLiterals;

QString clockText(const SettingsShown& shown) {
    if (!shown.setClock)
        return u"off"_s;
    return shown.date.toString(u"yyyy-MM-dd"_s) + u' ' + shown.time.toString(u"HH:mm:ss"_s);
}

// key=value lines, as the command takes them: scripts read them, so they are not translated.
void printSettings(const DecodedSettings& decoded, QTextStream& out) {
    const DeviceSettings& device = decoded.shown.device;
    out << "shock_front_back=" << device.shockLevelFrontBack << '\n'
        << "shock_left_right=" << device.shockLevelLeftRight << '\n'
        << "buzzer_volume=" << device.buzzerVolume << '\n'
        << "safe_driving=" << safeDrivingText(device.safeDriving) << '\n'
        << "clock=" << clockText(decoded.shown) << '\n'
        << "checksum=" << (decoded.checksumOk ? "ok" : "bad") << '\n';
}

// Plain decimal digits only: no sign, no blanks, no leading "+".
std::optional<int> numberIn(const QString& text, int low, int high) {
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// A clock the file can carry. The year 2000 would read back as "no time", so it is refused:
// clock=off says that.
bool parseClock(const QString& text, SettingsShown& shown) {
    if (text == u"off"_s) {
        shown.setClock = false;
        return true;
    }
    // Date and time apart: the camera's clock has no time zone, so no local time is skipped.
    if (text.size() != 19 || text[10] != u' ')
        return false;
    const QDate date = QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
    const QTime time = QTime::fromString(text.mid(11), u"HH:mm:ss"_s);
    if (!date.isValid() || !time.isValid() || date.year() <= MinClockYear ||
        date.year() > MaxClockYear)
        return false;
    shown.setClock = true;
    shown.date = date;
    shown.time = time;
    return true;
}

bool applyEdit(const QString& key, const QString& value, SettingsShown& shown) {
    DeviceSettings& device = shown.device;
    std::optional<int> number;
    if (key == u"shock_front_back"_s && (number = numberIn(value, MinShockLevel, MaxShockLevel)))
        device.shockLevelFrontBack = *number;
    else if (key == u"shock_left_right"_s &&
             (number = numberIn(value, MinShockLevel, MaxShockLevel)))
        device.shockLevelLeftRight = *number;
    else if (key == u"buzzer_volume"_s &&
             (number = numberIn(value, MinBuzzerVolume, MaxBuzzerVolume)))
        device.buzzerVolume = *number;
    else if (key == u"safe_driving"_s && (value == u"ON"_s || value == u"OFF"_s))
        device.safeDriving = value == u"ON"_s;
    else if (key == u"clock"_s)
        return parseClock(value, shown);
    else
        return false;
    return true;
}

// Applies every edit or none: the first bad one is reported and nothing is written.
bool applyEdits(const QStringList& edits, SettingsShown& shown, QTextStream& err) {
    for (const QString& edit : edits) {
        const qsizetype equals = edit.indexOf(u'=');
        const QString key = equals < 0 ? edit : edit.left(equals);
        const QString value = equals < 0 ? QString() : edit.mid(equals + 1);
        if (equals < 0 || !applyEdit(key, value, shown)) {
            err << ErrorPrefix << CliText::tr("設定の名前か値が違います: %1").arg(edit) << '\n'
                << settingsKeysText() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace

QString settingsKeysText() {
    // The keys and values are the command's own words, not translated.
    return CliText::tr("設定:") +
           u"\n  shock_front_back=1..16  shock_left_right=1..16  buzzer_volume=1..5\n"
           u"  safe_driving=ON|OFF  clock=\"YYYY-MM-DD HH:MM:SS\"|off"_s;
}

int runSettings(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    const QStringList arguments = command.positionalArguments();
    const QString path = settingsFileOf(arguments.value(0));
    LinuxFileSystem files;
    if (!fileSize(files, path)) {
        return failWith(err, CliText::tr("設定ファイルがありません: %1").arg(path), ExitUsage);
    }
    const SettingsHead head = readSettingsHead(files, path);
    if (head.error != FileError::None) {
        return failWith(err, CliText::tr("%1 を読めません").arg(path), ExitFailure);
    }
    const QDateTime now = SystemClock().now();
    const DecodedSettings read = decodeSettings(head.bytes, defaultSettingsShown(now), now);
    const QStringList edits = arguments.mid(1);
    if (edits.isEmpty()) {
        printSettings(read, out);
        return ExitOk;
    }

    SettingsShown edited = read.shown;
    if (!applyEdits(edits, edited, err))
        return ExitUsage;
    const std::optional<QByteArray> bytes = encodeSettings(edited.device, clockToSave(edited));
    if (!bytes) {
        return failWith(err, CliText::tr("この設定はファイルに書けません"), ExitUsage);
    }
    if (writeSettingsHead(files, path, *bytes) != FileError::None) {
        return failWith(err, CliText::tr("%1 に書き込めません").arg(path), ExitFailure);
    }
    printSettings(decodeSettings(*bytes, defaultSettingsShown(now), now), out);
    return ExitOk;
}

} // namespace movra::cli
