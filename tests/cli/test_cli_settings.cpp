/*
 * Tests the settings command, which prints a card's setup.dat and, when given key=value edits,
 * rewrites it. Before each test init puts the same known file on the card, the settings helper
 * runs the command on it, and the tests compare both the printed text and the bytes left on disk.
 * The rule behind most of them is that a plain read or a refused edit leaves the file as it was.
 */
#include "support/cli_run.h"
#include "support/frame_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace movra::fixtures;

namespace {

const QByteArray WithClock = QByteArray::fromHex("87 07 00 02 00 00 00 08 05 14 0D 2D 1E 09");

} // namespace

class TestCliSettings : public QObject {
    Q_OBJECT

private:
    QTemporaryDir card;
    QString file;

    // Without edits the command only prints; with them it also writes the file.
    CliRun settings(const QStringList& edits = {}) {
        return runCli(QStringList{u"settings"_s, card.path()} + edits);
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so a test may edit or even delete the
    // file without affecting the next one.
    void init() {
        QVERIFY(QDir().mkpath(card.filePath(u"VX350/setup"_s)));
        file = card.filePath(u"VX350/setup/setup.dat"_s);
        // The extra bytes after the settings stand for content the command does not edit; the
        // write tests expect them back unchanged.
        QVERIFY(writeFile(file, WithClock + "tail"));
    }

    void printsWhatTheDialogShows_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("clock set") << WithClock
                                   << u"shock_front_back=8\nshock_left_right=8\nbuzzer_volume=3\n"
                                      "safe_driving=ON\nclock=2008-05-20 13:45:30\nchecksum=ok\n"_s;
        QByteArray bad = WithClock;
        // Breaks the checksum byte alone. The other values are still printed, but the clock is
        // reported as off.
        bad[13] = 0;
        QTest::newRow("bad checksum")
            << bad
            << u"shock_front_back=8\nshock_left_right=8\nbuzzer_volume=3\n"
               "safe_driving=ON\nclock=off\nchecksum=bad\n"_s;
        // An empty file is accepted and shown with the lowest levels and a good checksum, whereas
        // a missing file is an error.
        QTest::newRow("empty file") << QByteArray()
                                    << u"shock_front_back=1\nshock_left_right=1\nbuzzer_volume=1\n"
                                       "safe_driving=OFF\nclock=off\nchecksum=ok\n"_s;
    }

    void printsWhatTheDialogShows() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QVERIFY(writeFile(file, bytes));
        const CliRun run = settings();
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
        // Printing must not repair or rewrite anything, not even a file with a bad checksum.
        QCOMPARE(readFile(file), bytes);
    }

    void aMissingFileIsAnError() {
        QVERIFY(QFile::remove(file));
        const CliRun run = settings();
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(u"設定ファイルがありません"_s));
        // The failed call must not leave a new file behind either.
        QVERIFY(!QFile::exists(file));
    }

    void writesTheEditedSettings() {
        const CliRun run = settings({u"shock_front_back=12"_s, u"buzzer_volume=5"_s,
                                     u"safe_driving=OFF"_s, u"clock=2009-01-02 03:04:05"_s});
        QCOMPARE(run.exitCode, 0);
        // Compared as spaced hex so that a failure shows readable bytes. The last byte before the
        // tail differs from the one init wrote, because the checksum has to follow the edits.
        QCOMPARE(
            readFile(file).toHex(' '),
            (QByteArray::fromHex("0B 07 00 04 00 00 00 09 01 02 03 04 05 2E") + "tail").toHex(' '));
        QVERIFY(run.out.contains(u"clock=2009-01-02 03:04:05\n"_s));
        // Hidden files are listed too, so a temporary file left beside setup.dat would be noticed.
        QCOMPARE(QDir(card.filePath(u"VX350/setup"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"setup.dat"_s});
    }

    void clockOffClearsTheClockBytes() {
        const CliRun run = settings({u"clock=off"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(
            readFile(file).toHex(' '),
            (QByteArray::fromHex("87 07 00 02 00 00 00 00 00 00 00 00 00 90") + "tail").toHex(' '));
    }

    void refusesAndWritesNothing_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::newRow("unknown key") << QStringList{u"volume=3"_s};
        QTest::newRow("checksum is not a setting") << QStringList{u"checksum=ok"_s};
        QTest::newRow("no value") << QStringList{u"shock_front_back"_s};
        QTest::newRow("level 0") << QStringList{u"shock_front_back=0"_s};
        QTest::newRow("level 17") << QStringList{u"shock_left_right=17"_s};
        QTest::newRow("volume 6") << QStringList{u"buzzer_volume=6"_s};
        QTest::newRow("signed number") << QStringList{u"buzzer_volume=+3"_s};
        QTest::newRow("not a number") << QStringList{u"buzzer_volume=three"_s};
        QTest::newRow("lower-case on") << QStringList{u"safe_driving=on"_s};
        QTest::newRow("month 13") << QStringList{u"clock=2008-13-01 00:00:00"_s};
        QTest::newRow("year 2000 reads back as no clock")
            << QStringList{u"clock=2000-06-01 00:00:00"_s};
        QTest::newRow("date only") << QStringList{u"clock=2008-05-20"_s};
        // The first edit is fine by itself, so all edits have to be checked before any is written.
        QTest::newRow("a good edit before a bad one")
            << QStringList{u"shock_front_back=3"_s, u"buzzer_volume=9"_s};
    }

    void refusesAndWritesNothing() {
        QFETCH(QStringList, edits);
        const QByteArray before = readFile(file);
        const CliRun run = settings(edits);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
        // The exit code alone would not show a partly written file, so the bytes are compared with
        // those read before the call.
        QCOMPARE(readFile(file), before);
    }
};

QTEST_GUILESS_MAIN(TestCliSettings)
#include "test_cli_settings.moc"
