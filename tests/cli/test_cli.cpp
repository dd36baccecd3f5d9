/*
 * Runs the command-line program through runCli and checks exit code, standard output and error
 * stream for info, series, help, version and wrong calls. One recording is built before the tests,
 * and the info and series tests read from it, so the numbers they expect go back to exifOf and the
 * param.ini values in initTestCase. Table tests pair a _data method, which fills named columns,
 * with the method that fetches them; a column's type has to match its QFETCH. A refused call is
 * expected to exit with 2 and to write to the error stream alone.
 */
#include "support/cli_run.h"
#include "support/recording_builder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Readings that rise to 2.00 G on X at frame 20 and stay small elsewhere.
ExifOptions exifOf(int k) {
    ExifOptions options;
    const double x = k == 20 ? 2.0 : 0.1;
    options.gReadings = gReadingBytes(x, 0.05, -0.02);
    // Integer division moves the clock on by one second every ten frames: frame 9 reads 07:30:00
    // and frame 20 reads 07:30:02, which infoOfACameraFrame expects. The seconds are padded to two
    // digits to keep the fixed width of an Exif time.
    options.captureTime =
        QStringLiteral("2008:02:07 07:30:%1").arg(k / 10, 2, 10, QLatin1Char('0')).toLatin1();
    return options;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Has to end in a separator, since infoOfACameraFrame appends the file name to it directly.
    QString recording;

private Q_SLOTS:
    // Qt Test calls this once, before the first test. Later tests share the result, so none of
    // them may change the recording.
    void initTestCase() {
        RecordingSpec spec;
        spec.frameCount = 30;
        spec.missing = {5};
        spec.exifOfFrame = exifOf;
        // The trigger frame 20 has to stay in step with exifOf, which puts its peak on the same
        // frame. The trigger itself sits at slot 115, so the offset the tests expect is 115 - 20 =
        // 95.
        spec.paramIni = ParamIni{20, "shock", 2.0, 0.05, 0.02, "\r\n"};
        recording = folderOfFrame(writeRecording(dir.filePath(u"rec"_s), spec));
    }

    void infoOfACameraFrame() {
        const CliRun run = runCli({u"info"_s, recording + u"djpeg020.jpg"_s});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json[u"capture_time"_s].toString(), u"2008:02:07 07:30:02"_s);
        // Readings are five characters wide: 2.0 prints as 02.00 and 0.05 as 00.05, while a
        // negative one gives its first place to the sign, as in -0.02.
        QCOMPARE(json[u"x"_s].toString(), u"02.00"_s);
        QCOMPARE(json[u"y"_s].toString(), u"00.05"_s);
        QCOMPARE(json[u"z"_s].toString(), u"-0.02"_s);
        QCOMPARE(json[u"camera_frame"_s].toBool(), true);
        QCOMPARE(json[u"trigger_offset"_s].toInt(), 95);
        QCOMPARE(json[u"trigger_kind"_s].toString(), u"衝撃"_s);
        // Checked on the raw text, because a QJsonObject keeps its keys sorted and so loses the
        // printed order. Sorted keys would start with camera_frame.
        QVERIFY(run.out.startsWith(u"{\"capture_time\""_s));
    }

    void infoOfAFileWithoutMetadata() {
        const QString path = dir.filePath(u"plain.txt"_s);
        writeFile(path, "hello");
        const CliRun run = runCli({u"info"_s, path});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        // The keys must be present with the value null. For an absent key QJsonObject returns an
        // undefined value, whose isNull() is false, so leaving a key out fails here.
        for (const char* key : {"capture_time", "x", "y", "z", "trigger_offset", "trigger_kind"})
            QVERIFY2(json[QLatin1String(key)].isNull(), key);
        QCOMPARE(json[u"camera_frame"_s].toBool(), false);
    }

    void series() {
        const CliRun run = runCli({u"series"_s, recording});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outLines();
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{u"# frames=30"_s, u"# trigger_offset=95"_s, u"# trigger_kind=衝撃"_s,
                              u"# peak_g=2.00"_s, u"frame,elapsed,x,y,z,composite"_s}));
        QCOMPARE(lines.size(), 5 + 29); // frame 5 is missing
        // The first data row follows the five head lines. Its composite fits the length of the
        // vector: the root of 0.01 + 0.0025 + 0.0004 is about 0.114, shown as 0.11.
        QCOMPARE(lines[5], u"1,-2.0,00.10,00.05,-0.02,0.11"_s);
        // Frame 20 is the trigger frame: slot 115, 0.0 seconds.
        const QString peakRow = lines.filter(u"02.00"_s).value(0);
        // The filter picks this row alone: the peak line in the head says 2.00 without a leading
        // zero, and the other frames have 00.10 on X. With no match, value(0) gives an empty
        // string and the comparison fails cleanly.
        QCOMPARE(peakRow, u"20,0.0,02.00,00.05,-0.02,2.00"_s);
    }

    void errors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("missing frame") << QStringList{u"info"_s, u"/no/such/djpeg001.jpg"_s};
        QTest::newRow("missing folder") << QStringList{u"series"_s, u"/no/such/folder"_s};
        QTest::newRow("unknown command") << QStringList{u"play"_s, u"x"_s};
        QTest::newRow("no arguments") << QStringList{};
    }
    void errors() {
        QFETCH(QStringList, arguments);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        // Any message will do here; options() pins down the three-line form for wrong calls.
        QVERIFY(!run.err.isEmpty());
        QVERIFY(run.out.isEmpty());
    }

    // Help and version go to the standard output with 0; a wrong call says what is wrong, the
    // usage line of what was called and where its help is, on the error stream, with 2.
    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("usage"); // the usage line's start; "" for the version
        // These are whole usage lines: options() wants a line break right after the text in a help
        // output, and compares it in full with the second line of an error.
        const QString program = u"使い方: movra-cli [オプション] COMMAND"_s;
        const QString list = u"使い方: movra-cli list [オプション] FOLDER"_s;
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << program;
        QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << program;
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << QString();
        QTest::newRow("command's --help") << QStringList{u"list"_s, u"--help"_s} << 0 << list;
        // A help option wins wherever it stands: ahead of the command it still selects that
        // command's help, and in the backup row below it is obeyed although arguments follow.
        QTest::newRow("--help before the command")
            << QStringList{u"--help"_s, u"list"_s} << 0 << list;
        QTest::newRow("help beside arguments")
            << QStringList{u"backup"_s, u"-h"_s, u"a"_s, u"b"_s} << 0
            << u"使い方: movra-cli backup [オプション] CARD_ROOT DEST_DIR"_s;
        QTest::newRow("settings' --help")
            << QStringList{u"settings"_s, u"--help"_s} << 0
            << u"使い方: movra-cli settings [オプション] CARD_ROOT [key=value ...]"_s;
        QTest::newRow("unknown option") << QStringList{u"--colour"_s} << 2 << program;
        QTest::newRow("unknown command option")
            << QStringList{u"list"_s, u"/tmp"_s, u"--reverse"_s} << 2 << list;
        // The --sort option belongs to list, so info must refuse it and show its own usage line.
        QTest::newRow("option of another command")
            << QStringList{u"info"_s, u"x.jpg"_s, u"--sort"_s, u"A"_s} << 2
            << u"使い方: movra-cli info [オプション] FRAME_FILE"_s;
        QTest::newRow("too few arguments")
            << QStringList{u"export"_s, u"/tmp"_s} << 2
            << u"使い方: movra-cli export [オプション] RECORDING_FOLDER OUT_DIR"_s;
        QTest::newRow("too many arguments") << QStringList{u"firmware"_s, u"a"_s, u"b"_s} << 2
                                            << u"使い方: movra-cli firmware [オプション] FILE"_s;
        QTest::newRow("no command") << QStringList{} << 2 << program;
        QTest::newRow("unknown command") << QStringList{u"play"_s} << 2 << program;
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, usage);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0) {
            QVERIFY(run.err.isEmpty());
            // An empty usage marks the version row. Only the shape of the number is matched, so
            // raising the version needs no change here.
            if (usage.isEmpty())
                QVERIFY2(QRegularExpression(u"^movra-cli \\d+\\.\\d+\\.\\d+\\n$"_s)
                             .match(run.out)
                             .hasMatch(),
                         qPrintable(run.out));
            else
                QVERIFY2(run.out.startsWith(usage + u'\n'), qPrintable(run.out));
            return;
        }
        QVERIFY(run.out.isEmpty());
        const QStringList lines = run.errLines();
        // The size comes first because a failed QCOMPARE leaves the method, which keeps the
        // indexing below from running past a shorter list.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(u"movra-cli: "_s), qPrintable(lines[0]));
        QCOMPARE(lines[1], usage);
        QVERIFY2(lines[2].contains(u"--help"_s), qPrintable(lines[2]));
    }

    // The help names every command, each with what it does.
    void helpListsEveryCommand() {
        const CliRun run = runCli({u"--help"_s});
        for (const QString& command : {u"info"_s, u"series"_s, u"list"_s, u"settings"_s,
                                       u"firmware"_s, u"export"_s, u"check"_s, u"backup"_s}) {
            // Multiline mode lets ^ match at every line start. The blanks and the non-blank
            // character after the name make a command without a description fail, and also a name
            // that is merely the beginning of a longer one.
            const QRegularExpression line(u"^  "_s + command + u" +\\S"_s,
                                          QRegularExpression::MultilineOption);
            QVERIFY2(line.match(run.out).hasMatch(), qPrintable(command));
        }
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included after it. The
// guiless main runs without a display.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
