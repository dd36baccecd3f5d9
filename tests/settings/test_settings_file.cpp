/*
 * Checks the 14-byte settings record in two layers: encoding and decoding it in memory, and
 * reading and saving setup.dat on a card. The codec tests are tables of byte strings and values.
 * The file tests use Card to list a real temporary folder as a drive and pass a RecordingView
 * where the program would pass its dialog. They then compare the bytes on disk, the view's values,
 * path and close count, and the messages recorded by fakes_. That object is shared by the tests,
 * so init() empties it first. A save goes to the path held by the view, which a read leaves there
 * or the test sets by hand.
 */
#include "settings/settings_codec.h"
#include "settings/settings_file.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The files of the edge cases: safe driving ON, levels 8 and 8, buzzer 3; without and with the
// clock 2008-05-20 13:45:30.
const QByteArray WithoutClock = QByteArray::fromHex("87 07 00 02 00 00 00 00 00 00 00 00 00 90");
// Bytes 7 to 12 are the year less 2000, month, day, hour, minute and second. They add 8 + 5 + 20 +
// 13 + 45 + 30 = 0x79 to the 0x90 of the file without a clock, giving 0x109 and so a checksum of
// 0x09.
const QByteArray WithClock = QByteArray::fromHex("87 07 00 02 00 00 00 08 05 14 0D 2D 1E 09");

// The computer's time in these tests, and what the pickers show when a file gives no usable clock.
const QDateTime Now(QDate(2008, 2, 7), QTime(7, 30, 25));

// Takes the switch first, unlike DeviceSettings, where it comes last: device(true, 3, 12, 2) is
// ON, front/back 3, left/right 12, volume 2.
DeviceSettings device(bool safeDriving, int frontBack, int leftRight, int volume) {
    return DeviceSettings{frontBack, leftRight, volume, safeDriving};
}

// A function call passes through the QCOMPARE macro as one argument, whereas the commas of a bare
// braced initialiser would split it.
SettingsShown shown(const DeviceSettings& settings, bool setClock, const QDate& date,
                    const QTime& time) {
    return SettingsShown{settings, setClock, date, time};
}

// Bytes 0 to 12 with their checksum appended.
QByteArray withChecksum(const QByteArray& data) {
    unsigned sum = 0;
    // Each byte is widened as unsigned. Where char is signed, 0x87 would otherwise count as -121
    // instead of 135.
    for (const char byte : data)
        sum += static_cast<unsigned char>(byte);
    // Keeps the low byte of the sum, so 0x109 becomes 0x09.
    return data + QByteArray(1, static_cast<char>(sum % 256));
}

// Every entry of a folder, hidden ones too: a temporary file left behind shows up here.
QStringList entriesOf(const QString& folder) {
    // Without NoDotAndDotDot an empty folder would still list two entries, and the isEmpty()
    // checks could not pass.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The dialog's controls as a plain record.
class RecordingView final : public SettingsView {
public:
    // A time that is neither Now nor the clock in WithClock, so a view that was never filled can
    // be told from one that was.
    SettingsShown shownValues =
        defaultSettingsShown(QDateTime(QDate(2011, 11, 11), QTime(11, 11, 11)));
    QString path;
    // A count rather than a flag, so closing twice after one save would show.
    int closes = 0;

    SettingsShown values() const override { return shownValues; }
    void setValues(const SettingsShown& values) override { shownValues = values; }
    QString settingsPath() const override { return path; }
    void setSettingsPath(const QString& newPath) override { path = newPath; }
    void closeAfterSave() override { ++closes; }
};

// A memory card: a temporary folder that the fake drives list as removable.
struct Card {
    // The members below are built from this one and from each other, so their order of declaration
    // must stay as it is.
    QTemporaryDir dir;
    QString root = dir.path() + u'/';
    QString folder = root + u"VX350/setup"_s;
    QString file = folder + u"/setup.dat"_s;

    // Passing false lists the same folder as a fixed drive. The entry stays in the fake drive list
    // after the card is destroyed, until init() clears it.
    explicit Card(fakes::FakePlatform& fakes, bool removable = true) {
        fakes.drives.drives.append(DriveInfo{root, removable});
        QDir().mkpath(folder);
    }
};

} // namespace

// Needed by addColumn() and QFETCH for these column types. They stand at global scope because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(DeviceSettings)
Q_DECLARE_METATYPE(SettingsShown)
Q_DECLARE_METATYPE(std::optional<ClockTime>)
Q_DECLARE_METATYPE(FileError)

class TestSettingsFile : public QObject {
    Q_OBJECT

private:
    // One object for the whole run, so what a test adds to it has to be cleared before the next.
    fakes::FakePlatform fakes_;

    // Sets the clock on each call, so that no test can hand out a platform with some other time.
    Platform platform() {
        fakes_.clock.setNow(Now);
        return fakes_.platform();
    }

private Q_SLOTS:
    // Runs before each row. Without it, a drive, an injected failure or a recorded message from
    // one row would change the result of the next. The clock is left to platform().
    void init() {
        fakes_.drives.drives.clear();
        fakes_.files.clear();
        fakes_.messages.shown.clear();
    }

    void encodes_data() {
        QTest::addColumn<DeviceSettings>("settings");
        QTest::addColumn<std::optional<ClockTime>>("clock");
        QTest::addColumn<QByteArray>("bytes");
        // The ON bit shares byte 0 with the front/back level: 0x80 + 7 = 0x87.
        QTest::newRow("safe driving on, no clock")
            << device(true, 8, 8, 3) << std::optional<ClockTime>() << WithoutClock;
        QTest::newRow("clock 2008-05-20 13:45:30")
            << device(true, 8, 8, 3)
            << std::optional<ClockTime>(ClockTime{QDate(2008, 5, 20), QTime(13, 45, 30)})
            << WithClock;
        // Levels and volume are stored less one, so 1, 1, 1 with the switch off gives zero bytes
        // throughout and a checksum of 0.
        QTest::newRow("lowest values, safe driving off")
            << device(false, 1, 1, 1) << std::optional<ClockTime>()
            << QByteArray::fromHex("00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        // Level 16 is stored as 15, so byte 0 is 0x80 + 0x0F = 0x8F and byte 1 is 0x0F. Volume 5
        // is stored as 4, and the sum is 0x8F + 0x0F + 0x04 = 0xA2.
        QTest::newRow("highest values")
            << device(true, 16, 16, 5) << std::optional<ClockTime>()
            << QByteArray::fromHex("8F 0F 00 04 00 00 00 00 00 00 00 00 00 A2");
        // Unequal levels show which byte belongs to which: front/back 3 goes to byte 0 as 02 and
        // left/right 12 to byte 1 as 0B. A swap would go unnoticed with 8 and 8.
        QTest::newRow("levels apart")
            << device(false, 3, 12, 2) << std::optional<ClockTime>()
            << QByteArray::fromHex("02 0B 00 01 00 00 00 00 00 00 00 00 00 0E");
        // 2255 - 2000 = 255 fills the year byte. The sum is 455, or 0x1C7, so the checksum wraps
        // round to 0xC7.
        QTest::newRow("last second the clock byte holds")
            << device(false, 8, 8, 3)
            << std::optional<ClockTime>(ClockTime{QDate(2255, 12, 31), QTime(23, 59, 59)})
            << withChecksum(QByteArray::fromHex("07 07 00 02 00 00 00 FF 0C 1F 17 3B 3B"));
    }

    void encodes() {
        QFETCH(DeviceSettings, settings);
        QFETCH(std::optional<ClockTime>, clock);
        QFETCH(QByteArray, bytes);
        // A refusal turns into an empty array here, so it fails as a mismatch instead of reading
        // an empty optional. The hex form makes the differing byte easy to find in the output.
        QCOMPARE(encodeSettings(settings, clock).value_or(QByteArray()).toHex(' '),
                 bytes.toHex(' '));
    }

    void refusesWhatTheFileCannotHold_data() {
        QTest::addColumn<DeviceSettings>("settings");
        QTest::addColumn<std::optional<ClockTime>>("clock");
        const std::optional<ClockTime> noClock;
        // The next rows step just outside each range, 1 to 16 for the levels and 1 to 5 for the
        // volume, with the other values kept valid so that one value alone causes the refusal.
        QTest::newRow("front/back 0") << device(false, 0, 8, 3) << noClock;
        QTest::newRow("front/back 17") << device(false, 17, 8, 3) << noClock;
        QTest::newRow("left/right 0") << device(false, 8, 0, 3) << noClock;
        QTest::newRow("left/right 17") << device(false, 8, 17, 3) << noClock;
        QTest::newRow("volume 0") << device(false, 8, 8, 0) << noClock;
        QTest::newRow("volume 6") << device(false, 8, 8, 6) << noClock;
        // Years count from 2000, so 1999 would need a negative byte.
        QTest::newRow("year 1999")
            << device(false, 8, 8, 3)
            << std::optional<ClockTime>(ClockTime{QDate(1999, 12, 31), QTime(23, 0, 0)});
        // 2256 - 2000 = 256 no longer fits in a byte and would wrap to 0, which a reader takes as
        // no clock.
        QTest::newRow("year 2256")
            << device(false, 8, 8, 3)
            << std::optional<ClockTime>(ClockTime{QDate(2256, 1, 1), QTime(0, 0, 0)});
        // A null date is refused even though the time beside it is valid.
        QTest::newRow("no date") << device(false, 8, 8, 3)
                                 << std::optional<ClockTime>(ClockTime{QDate(), QTime(1, 0, 0)});
    }

    void refusesWhatTheFileCannotHold() {
        QFETCH(DeviceSettings, settings);
        QFETCH(std::optional<ClockTime>, clock);
        QVERIFY(!encodeSettings(settings, clock));
    }

    void decodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        // What the view showed before the read. It matters because a field that is out of range
        // keeps the value shown.
        QTest::addColumn<SettingsShown>("before");
        QTest::addColumn<SettingsShown>("expected");
        QTest::addColumn<bool>("checksumOk");

        const SettingsShown defaults = defaultSettingsShown(Now);
        const QDate nowDate = Now.date();
        const QTime nowTime = Now.time();
        QTest::newRow("no clock") << WithoutClock << defaults
                                  << shown(device(true, 8, 8, 3), false, nowDate, nowTime) << true;
        QTest::newRow("clock") << WithClock << defaults
                               << shown(device(true, 8, 8, 3), true, QDate(2008, 5, 20),
                                        QTime(13, 45, 30))
                               << true;
        QByteArray badChecksum = WithClock;
        // The right checksum is 0x09. With 0x0A the switch and the levels are still taken from the
        // file, as the ON in the expected values shows, but its clock is not.
        badChecksum[13] = 0x0A;
        QTest::newRow("bad checksum: values stay, clock box clear, pickers at now")
            << badChecksum << defaults << shown(device(true, 8, 8, 3), false, nowDate, nowTime)
            << false;
        // A year byte of 0 switches the clock off even though month, day and time are filled in.
        QTest::newRow("year 2000 means no clock")
            << withChecksum(QByteArray::fromHex("07 07 00 02 00 00 00 00 01 02 03 04 05"))
            << defaults << shown(device(false, 8, 8, 3), false, nowDate, nowTime) << true;
        // 0xF7 is 1111 0111. In byte 0 the top bit means ON and the low four bits give 7, so level
        // 8. In byte 1 the low four bits alone count, again level 8.
        QTest::newRow("bits 4 to 6 ignored")
            << withChecksum(QByteArray::fromHex("F7 F7 00 02 00 00 00 00 00 00 00 00 00"))
            << defaults << shown(device(true, 8, 8, 3), false, nowDate, nowTime) << true;

        // What the dialog showed before: volume 2, the pickers at 2011-01-31 10:20:30.
        const SettingsShown endOfMonth =
            shown(device(false, 8, 8, 2), false, QDate(2011, 1, 31), QTime(10, 20, 30));
        // Day 15 exists in every month, so a change of month cannot shorten it and the day that
        // results shows what the file's day did.
        const SettingsShown midMonth =
            shown(device(false, 8, 8, 2), false, QDate(2011, 1, 15), QTime(10, 20, 30));
        // The clock bytes are year 9, month 13, day 32, hour 24, minute 60 and second 60. Just the
        // year is in range, so 2011-01-31 10:20:30 turns into 2009-01-31 10:20:30. Each field is
        // judged by itself.
        QTest::newRow("clock fields out of range keep the pickers' values")
            << withChecksum(QByteArray::fromHex("07 07 00 01 00 00 00 09 0D 20 18 3C 3C"))
            << endOfMonth
            << shown(device(false, 8, 8, 2), true, QDate(2009, 1, 31), QTime(10, 20, 30)) << true;
        // Day 0 is out of range, so the 31 shown before stays, but February 2009 ends on the 28th
        // and the day is cut to that.
        QTest::newRow("a shorter month takes its last day")
            << withChecksum(QByteArray::fromHex("07 07 00 01 00 00 00 09 02 00 0C 00 00"))
            << endOfMonth
            << shown(device(false, 8, 8, 2), true, QDate(2009, 2, 28), QTime(12, 0, 0)) << true;
        // February 2008 has 29 days, so day 30 is dropped and the 15 shown before stays. A day
        // from the file that does not exist is not cut to the last day of the month, unlike a day
        // carried over from the view.
        QTest::newRow("a day the month does not have keeps the day shown")
            << withChecksum(QByteArray::fromHex("07 07 00 01 00 00 00 08 02 1E 00 00 00"))
            << midMonth << shown(device(false, 8, 8, 2), true, QDate(2008, 2, 15), QTime(0, 0, 0))
            << true;
        // The day has to be judged against the file's year: February has a 29th in 2008 but not in
        // 2011, the year shown before.
        QTest::newRow("leap day")
            << withChecksum(QByteArray::fromHex("07 07 00 01 00 00 00 08 02 1D 00 00 00"))
            << midMonth << shown(device(false, 8, 8, 2), true, QDate(2008, 2, 29), QTime(0, 0, 0))
            << true;
        // A stored 7 would mean volume 8, so the 2 shown before stays. The pickers do not keep
        // their old time in this case: without a clock in the file they go to now.
        QTest::newRow("a volume above 5 keeps the volume shown")
            << withChecksum(QByteArray::fromHex("07 07 00 07 00 00 00 00 00 00 00 00 00"))
            << endOfMonth << shown(device(false, 8, 8, 2), false, nowDate, nowTime) << true;
        // Missing bytes count as zero. Thirteen zeros add up to 0, which matches the zero
        // checksum, and stored zeros mean level 1 and volume 1, not the defaults.
        QTest::newRow("empty file: all zero")
            << QByteArray() << defaults << shown(device(false, 1, 1, 1), false, nowDate, nowTime)
            << true;
        // The sum is 0x87 + 0x07 = 0x8E but the missing checksum byte counts as 0, so the check
        // fails. The switch, the levels and volume 1 are taken all the same.
        QTest::newRow("short file: the missing bytes are zero")
            << QByteArray::fromHex("87 07 00") << defaults
            << shown(device(true, 8, 8, 1), false, nowDate, nowTime) << false;
        // The checksum is looked for in byte 13, not in the last byte of the file, so anything
        // that follows changes neither the values nor the check.
        QTest::newRow("only the first 14 bytes count")
            << WithClock + QByteArray::fromHex("FFFFFFFF") << defaults
            << shown(device(true, 8, 8, 3), true, QDate(2008, 5, 20), QTime(13, 45, 30)) << true;
    }

    void decodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(SettingsShown, before);
        QFETCH(SettingsShown, expected);
        QFETCH(bool, checksumOk);
        const DecodedSettings decoded = decodeSettings(bytes, before, Now);
        // Compared field by field, so a failure names the field that is wrong.
        QCOMPARE(decoded.shown.device.safeDriving, expected.device.safeDriving);
        QCOMPARE(decoded.shown.device.shockLevelFrontBack, expected.device.shockLevelFrontBack);
        QCOMPARE(decoded.shown.device.shockLevelLeftRight, expected.device.shockLevelLeftRight);
        QCOMPARE(decoded.shown.device.buzzerVolume, expected.device.buzzerVolume);
        QCOMPARE(decoded.shown.setClock, expected.setClock);
        QCOMPARE(decoded.shown.date, expected.date);
        QCOMPARE(decoded.shown.time, expected.time);
        QCOMPARE(decoded.checksumOk, checksumOk);
    }

    void readsTheCardsFileWithoutWriting() {
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        RecordingView view;
        // True means that a card was found on this drive; it does not depend on what the file
        // held.
        QVERIFY(readSettingsFile(card.root, view, platform()));
        QCOMPARE(view.path, card.file);
        QCOMPARE(view.shownValues,
                 shown(device(true, 8, 8, 3), true, QDate(2008, 5, 20), QTime(13, 45, 30)));
        QCOMPARE(readFile(card.file), WithClock);
        // An extra entry would mean that the read had gone through a temporary file.
        QCOMPARE(entriesOf(card.folder), QStringList{u"setup.dat"_s});
        QCOMPARE(view.closes, 0);
    }

    void createsAMissingFileWithTheDefaults() {
        Card card(fakes_);
        RecordingView view;
        // Differs from the defaults on purpose: the new file must be made from the defaults, not
        // from what the view happened to show.
        view.shownValues.device = device(true, 2, 3, 4);
        QVERIFY(readSettingsFile(card.root, view, platform()));
        // OFF, 8, 8, 3 and the clock 2008-02-07 07:30:25.
        QCOMPARE(
            readFile(card.file).toHex(' '),
            withChecksum(QByteArray::fromHex("07 07 00 02 00 00 00 08 02 07 07 1E 19")).toHex(' '));
        // The view shows what went into the file, so the clock box is ticked with the current
        // time.
        QCOMPARE(view.shownValues, shown(DeviceSettings{}, true, Now.date(), Now.time()));
        QCOMPARE(view.path, card.file);
        QCOMPARE(view.closes, 0);
        QVERIFY(fakes_.messages.shown.isEmpty());
    }

    void aMissingFileThatCannotBeWrittenIsNotLeftEmpty() {
        Card card(fakes_);
        fakes_.files.fail(fakes::FileOp::CreateFile, fakes::replacementsOf(card.file),
                          FileError::PermissionDenied);
        RecordingView view;
        // Still true, because the card is there; that the file could not be written is reported by
        // the message instead.
        QVERIFY(readSettingsFile(card.root, view, platform()));
        // Neither an empty setup.dat nor a temporary file may stay behind. An empty file would be
        // read next time as zero bytes, that is level 1 and volume 1 instead of the defaults.
        QVERIFY(entriesOf(card.folder).isEmpty());
        QCOMPARE(fakes_.messages.shown.size(), 1);
        QCOMPARE(fakes_.messages.shown[0].title, u"Error 8"_s);
        // The dialog keeps the defaults it was about to write.
        QCOMPARE(view.shownValues, shown(DeviceSettings{}, true, Now.date(), Now.time()));
    }

    void passesOverDrivesWithoutACardFolder_data() {
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("setupFolder");
        QTest::newRow("fixed drive with the folder") << false << true;
        QTest::newRow("removable drive without it") << true << false;
    }

    void passesOverDrivesWithoutACardFolder() {
        QFETCH(bool, removable);
        QFETCH(bool, setupFolder);
        Card card(fakes_, removable);
        // Takes away the whole VX350 folder, so the drive looks like an ordinary memory stick.
        if (!setupFolder)
            QVERIFY(QDir(card.root + u"VX350"_s).removeRecursively());
        RecordingView view;
        // A copy to prove that passing over a drive leaves the view untouched, path included.
        const SettingsShown before = view.shownValues;
        QVERIFY(!readSettingsFile(card.root, view, platform()));
        QVERIFY(view.path.isEmpty());
        QCOMPARE(view.shownValues, before);
        // The search must not create anything on a drive that is not a card. In the row without
        // the folder this is the check that covers it.
        QVERIFY(!QFile::exists(card.file));
        if (setupFolder)
            QVERIFY(entriesOf(card.folder).isEmpty());
    }

    void anUnreadableFileShowsZeroBytes_data() {
        QTest::addColumn<FileError>("error");
        QTest::newRow("may not be read") << FileError::PermissionDenied;
        QTest::newRow("device error") << FileError::DeviceUnavailable;
    }

    void anUnreadableFileShowsZeroBytes() {
        QFETCH(FileError, error);
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        // The bytes on disk stay intact and reading them fails, so the file exists but its
        // contents cannot be had.
        fakes_.files.fail(fakes::FileOp::Read, card.file, error);
        RecordingView view;
        QVERIFY(readSettingsFile(card.root, view, platform()));
        // The same result as for an empty file: 14 zero bytes, which mean OFF, levels 1 and 1,
        // volume 1 and no clock.
        QCOMPARE(view.shownValues, shown(device(false, 1, 1, 1), false, Now.date(), Now.time()));
        // An unreadable file must not be treated like a missing one, or the defaults would
        // overwrite the user's settings.
        QCOMPARE(readFile(card.file), WithClock);
        QVERIFY(fakes_.messages.shown.isEmpty());
    }

    void firstRemovableCardWins() {
        // Drives are walked in the order of their paths: a, b, c, d.
        QTemporaryDir base;
        const auto root = [&base](const char* name) {
            return base.filePath(QLatin1String(name)) + u'/';
        };
        for (const char* name : {"a-disk", "c-card", "d-card"})
            QVERIFY(QDir().mkpath(root(name) + u"VX350/setup"_s));
        // The stick exists but gets no settings folder, so the search has to go on past it even
        // though it is removable.
        QVERIFY(QDir().mkpath(root("b-stick")));
        QVERIFY(writeFile(settingsFileOf(root("a-disk")), WithClock));
        QVERIFY(writeFile(settingsFileOf(root("c-card")), WithoutClock));
        QVERIFY(writeFile(settingsFileOf(root("d-card")), WithClock));
        // Listed out of order, so the result shows that the paths decide. By path, a-disk drops
        // out as a fixed drive, b-stick has no folder, and c-card comes before d-card.
        fakes_.drives.drives = {DriveInfo{root("d-card"), true}, DriveInfo{root("a-disk"), false},
                                DriveInfo{root("c-card"), true}, DriveInfo{root("b-stick"), true}};
        RecordingView view;
        QCOMPARE(readFirstCardSettings(view, platform()), root("c-card"));
        QCOMPARE(view.path, settingsFileOf(root("c-card")));
        // The file on c-card alone has no clock, so these values prove which file was read and not
        // just which path was reported.
        QCOMPARE(view.shownValues.setClock, false);
        QCOMPARE(view.shownValues.device.safeDriving, true);
    }

    // The drive list is empty after init(), so the search ends without touching the view.
    void noCardMeansNothingFound() {
        RecordingView view;
        const SettingsShown before = view.shownValues;
        QVERIFY(readFirstCardSettings(view, platform()).isEmpty());
        QCOMPARE(view.shownValues, before);
        QVERIFY(view.path.isEmpty());
    }

    void writesTheViewsValuesAndKeepsTheTail_data() {
        QTest::addColumn<QByteArray>("oldFile");
        // 100 KiB with a changing pattern rather than one repeated byte, so a tail copied from
        // byte 13 or 15 instead of 14 would not match.
        QByteArray longTail(100 * 1024, '\0');
        for (int i = 0; i < longTail.size(); ++i)
            longTail[i] = static_cast<char>(i * 7 + 3);
        QTest::newRow("exactly 14 bytes") << WithoutClock;
        // Shorter than the record: the result must grow to the full 14 bytes and has no tail, as
        // mid(14) of two bytes is empty.
        QTest::newRow("short file") << QByteArray::fromHex("87 07");
        QTest::newRow("a tail of a few bytes") << WithoutClock + "camera notes";
        QTest::newRow("a tail longer than one copy buffer") << WithClock + longTail;
    }

    void writesTheViewsValuesAndKeepsTheTail() {
        QFETCH(QByteArray, oldFile);
        Card card(fakes_);
        QVERIFY(writeFile(card.file, oldFile));
        RecordingView view;
        // Set by hand because no read has taken place in this test.
        view.path = card.file;
        view.shownValues =
            shown(device(true, 8, 8, 3), true, QDate(2008, 5, 20), QTime(13, 45, 30));
        QVERIFY(writeSettingsFile(view, platform()));
        // The view is told to close once, and only a save that succeeded may do that; the failing
        // cases below expect 0.
        QCOMPARE(view.closes, 1);
        const QByteArray written = readFile(card.file);
        QCOMPARE(written.left(14).toHex(' '), WithClock.toHex(' '));
        // Whatever follows the 14 bytes belongs to someone else and has to come through unchanged.
        QCOMPARE(written.mid(14), oldFile.mid(14));
        QCOMPARE(entriesOf(card.folder), QStringList{u"setup.dat"_s});
        QVERIFY(fakes_.messages.shown.isEmpty());
    }

    void writesWithoutClock() {
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        RecordingView view;
        view.path = card.file;
        // The date and time are filled in but the box is clear, so they must not be written. The
        // old clock must go as well: bytes 7 to 12 end up zero.
        view.shownValues = shown(device(true, 8, 8, 3), false, QDate(2030, 1, 1), QTime(1, 2, 3));
        QVERIFY(writeSettingsFile(view, platform()));
        QCOMPARE(readFile(card.file), WithoutClock);
    }

    void recreatesAMissingSettingsFolder() {
        Card card(fakes_);
        // The root stays and is still listed as a removable drive, so the card counts as present
        // and the save makes its folders again. aPulledCardIsNotWrittenTo has the opposite case.
        QVERIFY(QDir(card.root + u"VX350"_s).removeRecursively());
        RecordingView view;
        view.path = card.file;
        view.shownValues.device = device(true, 8, 8, 3);
        QVERIFY(writeSettingsFile(view, platform()));
        QCOMPARE(readFile(card.file), WithoutClock);
    }

    // Each row makes one step of a save fail. Permission and path errors lead to Error 8, a
    // missing device or a disk that is not ready to Error 3. For a full disk and other errors the
    // title is empty, which stands for no message.
    void aFailedWriteLeavesTheOldFile_data() {
        QTest::addColumn<fakes::FileOp>("operation");
        QTest::addColumn<FileError>("error");
        QTest::addColumn<QString>("title");
        using fakes::FileOp;
        QTest::addColumn<QString>("text");
        const QString cannotEdit = u"ファイルを編集できませんでした"_s;
        const QString noCard = u"ＳＤカードが見つかりませんでした"_s;
        QTest::newRow("disk full")
            << FileOp::Write << FileError::DiskFull << QString() << QString();
        QTest::newRow("write-protected")
            << FileOp::Write << FileError::PermissionDenied << u"Error 8"_s << cannotEdit;
        QTest::newRow("device removed")
            << FileOp::Write << FileError::DeviceUnavailable << u"Error 3"_s << noCard;
        QTest::newRow("disk not ready")
            << FileOp::Status << FileError::DiskNotReady << u"Error 3"_s << noCard;
        QTest::newRow("path access")
            << FileOp::Status << FileError::PathAccess << u"Error 8"_s << cannotEdit;
        // A save has to read the bytes after the record in order to keep them, so a read error
        // must stop it before the old file is replaced.
        QTest::newRow("tail unreadable")
            << FileOp::Read << FileError::DeviceUnavailable << u"Error 3"_s << noCard;
        QTest::newRow("other error") << FileOp::Write << FileError::Other << QString() << QString();
        QTest::newRow("card pulled at the sync")
            << FileOp::Sync << FileError::DeviceUnavailable << u"Error 3"_s << noCard;
        // The last step. By now the new bytes have been written, so this row also shows that the
        // temporary file is removed.
        QTest::newRow("card pulled at the rename")
            << FileOp::Rename << FileError::DeviceUnavailable << u"Error 3"_s << noCard;
        QTest::newRow("no room for the new file")
            << FileOp::CreateFile << FileError::DiskFull << QString() << QString();
        QTest::newRow("folder cannot be made")
            << fakes::FileOp::CreateFolder << FileError::PermissionDenied << u"Error 8"_s
            << cannotEdit;
    }

    void aFailedWriteLeavesTheOldFile() {
        QFETCH(fakes::FileOp, operation);
        QFETCH(FileError, error);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Card card(fakes_);
        // The extra bytes make the save copy a tail; without them the row with the unreadable tail
        // would have nothing to read.
        const QByteArray old = WithClock + "tail";
        QVERIFY(writeFile(card.file, old));
        // The save creates a folder just when it is missing, so it has to go first or the injected
        // failure would never be met.
        if (operation == fakes::FileOp::CreateFolder)
            QVERIFY(QDir(card.folder).removeRecursively());
        fakes_.files.fail(operation, QString(), error);
        RecordingView view;
        view.path = card.file;
        view.shownValues.device = device(false, 1, 16, 5);
        QVERIFY(!writeSettingsFile(view, platform()));
        // The dialog must stay open after a failure, whether or not a message was shown.
        QCOMPARE(view.closes, 0);
        // In the folder row the old file was removed above, so there is nothing left to compare.
        if (operation != fakes::FileOp::CreateFolder) {
            QCOMPARE(readFile(card.file), old);
            QCOMPARE(entriesOf(card.folder), QStringList{u"setup.dat"_s});
        }
        if (title.isEmpty()) {
            // Silent failures are still failures: the false result and the unchanged file were
            // checked above.
            QVERIFY(fakes_.messages.shown.isEmpty());
        } else {
            QCOMPARE(fakes_.messages.shown.size(), 1);
            const MessageBoxSpec& box = fakes_.messages.shown[0];
            QCOMPARE(box.title, title);
            QCOMPARE(box.text, text);
            QCOMPARE(box.icon, MessageIcon::Warning);
            QCOMPARE(box.buttons, MessageButtons::Ok);
        }
    }

    // A file that can be read but not written (a write-protected card, a read-only file) shows
    // what it holds; only the save is refused, and the file stays as it was.
    void aFileThatCannotBeWrittenStillReads_data() {
        QTest::addColumn<bool>("injected");
        QTest::newRow("write-protected card") << true;
        QTest::newRow("read-only file") << false;
    }
    void aFileThatCannotBeWrittenStillReads() {
        QFETCH(bool, injected);
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        // One row fails the creation of the replacement file, the other takes the write permission
        // from the file itself. The user must see the same message for both.
        if (injected)
            fakes_.files.fail(fakes::FileOp::CreateFile, fakes::replacementsOf(card.file),
                              FileError::PermissionDenied);
        else
            QVERIFY(QFile::setPermissions(card.file, QFile::ReadOwner | QFile::ReadGroup));
        RecordingView view;
        QVERIFY(readSettingsFile(card.root, view, platform()));
        QCOMPARE(view.shownValues,
                 shown(device(true, 8, 8, 3), true, QDate(2008, 5, 20), QTime(13, 45, 30)));
        QVERIFY(fakes_.messages.shown.isEmpty());

        // Uses the path that the read left in the view. The values are unchanged too, so the
        // refusal comes from the file and not from the data.
        QVERIFY(!writeSettingsFile(view, platform()));
        QCOMPARE(view.closes, 0);
        QCOMPARE(readFile(card.file), WithClock);
        QCOMPARE(entriesOf(card.folder), QStringList{u"setup.dat"_s});
        QCOMPARE(fakes_.messages.shown.size(), 1);
        QCOMPARE(fakes_.messages.shown[0].title, u"Error 8"_s);
        QCOMPARE(fakes_.messages.shown[0].text, u"ファイルを編集できませんでした"_s);
    }

    void aReadOnlyFileIsNotReplaced() {
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        // On Unix, renaming over a file needs permission on its folder, not on the file. The
        // read-only state therefore has to be respected explicitly, or the replacement would
        // succeed.
        QVERIFY(QFile::setPermissions(card.file, QFile::ReadOwner | QFile::ReadGroup));
        RecordingView view;
        view.path = card.file;
        QVERIFY(!writeSettingsFile(view, platform()));
        QCOMPARE(readFile(card.file), WithClock);
        QCOMPARE(fakes_.messages.shown.size(), 1);
        QCOMPARE(fakes_.messages.shown[0].title, u"Error 8"_s);
    }

    void aPulledCardIsNotWrittenTo() {
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        RecordingView view;
        // Leaves the card's path in the view, as in a dialog that was open when the card was
        // pulled.
        QVERIFY(readSettingsFile(card.root, view, platform()));
        // The card goes; its mount folder stays behind on the computer's disk, empty.
        fakes_.drives.drives.clear();
        QVERIFY(QDir(card.root + u"VX350"_s).removeRecursively());
        view.shownValues.device = device(false, 1, 1, 1);
        QVERIFY(!writeSettingsFile(view, platform()));
        // Making the folder again here would write the settings to the computer's own disk, where
        // the user would never find them.
        QVERIFY(!QDir(card.root + u"VX350"_s).exists());
        QCOMPARE(fakes_.messages.shown.size(), 1);
        QCOMPARE(fakes_.messages.shown[0].title, u"Error 3"_s);
        QCOMPARE(fakes_.messages.shown[0].text, u"ＳＤカードが見つかりませんでした"_s);
    }

    // A card the user chose on a fixed drive (a copy of it, a reader that calls itself fixed)
    // is read and written; once its VX350 folder is gone, nothing is written there.
    void aChosenCardOnAFixedDrive() {
        Card card(fakes_, false);
        QVERIFY(writeFile(card.file, WithClock));
        RecordingView view;
        // The automatic search accepts removable drives alone, so this card is passed over
        // although its file is there.
        QVERIFY(!readSettingsFile(card.root, view, platform()));
        // The entry for a card picked by the user leaves out that condition and otherwise fills
        // the view in the same way.
        QVERIFY(readCardSettingsFile(card.root, view, platform()));
        QCOMPARE(view.path, card.file);
        view.shownValues.device = device(false, 1, 1, 1);
        QVERIFY(writeSettingsFile(view, platform()));
        QCOMPARE(view.closes, 1);
        QVERIFY(readFile(card.file) != WithClock);

        QVERIFY(QDir(card.root + u"VX350"_s).removeRecursively());
        // On a fixed drive the VX350 folder is what marks the card. Once it is gone, the save is
        // refused instead of making the folder again as on a removable drive.
        QVERIFY(!writeSettingsFile(view, platform()));
        QVERIFY(!QDir(card.root + u"VX350"_s).exists());
        // Exactly one message in total, so the successful save before it was silent.
        QCOMPARE(fakes_.messages.shown.size(), 1);
        QCOMPARE(fakes_.messages.shown[0].title, u"Error 3"_s);
    }

    // The view's path is empty because no card was read. That is not an error worth a message, but
    // the save returns false and the view stays open.
    void noCardWritesNothingAndSaysNothing() {
        RecordingView view;
        QVERIFY(!writeSettingsFile(view, platform()));
        QCOMPARE(view.closes, 0);
        QVERIFY(fakes_.messages.shown.isEmpty());
    }

    void valuesOutsideTheListsNeverReachTheFile() {
        Card card(fakes_);
        QVERIFY(writeFile(card.file, WithClock));
        RecordingView view;
        view.path = card.file;
        // Volume 9 is above the limit of 5, so encoding refuses it and the save ends before the
        // file is touched.
        view.shownValues.device = device(false, 8, 8, 9);
        QVERIFY(!writeSettingsFile(view, platform()));
        QCOMPARE(readFile(card.file), WithClock);
        QCOMPARE(view.closes, 0);
    }
};

// A core application is enough, since no widget is created here; the tests run without a display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
