/*
 * Tests the list command: its CSV rows, sort orders, filters, pages and refusals. Most tests
 * compare against a small card written once in initTestCase, whose names, dates, peaks and kinds
 * explain the expected orders; tests that need other folders build their own temporary ones. The
 * recording helper describes a recording, writeRecording puts it on disk, and foldersOf reduces
 * the printed rows to their folder names. A listing that succeeds has at least the header line,
 * while a refused call prints nothing on the standard output.
 */
#include "support/cli_run.h"
#include "support/recording_builder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Describes a recording whose frames all carry the same capture time on the given day of February
// 2008. One frame is the default because a listing shows just one row per recording, which keeps
// the tests with many folders small.
RecordingSpec recording(double peak, const QByteArray& kind, int day, int frames = 1) {
    RecordingSpec spec;
    spec.frameCount = frames;
    spec.paramIni = ParamIni{115, kind, peak, 0.0, 0.0, "\r\n"};
    // The day is captured by value because the callback travels out in the returned spec and runs
    // after this function has ended.
    spec.exifOfFrame = [day](int) {
        ExifOptions options;
        options.captureTime =
            QStringLiteral("2008:02:%1 07:30:25").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        return options;
    };
    return spec;
}

// The folder column of each data row.
QStringList foldersOf(const QStringList& lines) {
    QStringList folders;
    // Skips the header and takes the second field by splitting at plain commas. That does not
    // understand CSV quoting, so it suits only folder names without commas;
    // folderThatIsOneRecording compares the whole line instead.
    for (const QString& line : lines.mid(1))
        folders.append(line.section(u',', 1, 1));
    return folders;
}

// Compared as a whole, so a renamed, added or moved column shows up in every test that uses it. It
// is also the complete output of a listing without recordings.
const QString Header = u"row,folder,peak_g,trigger_kind,capture_time,first_frame"_s;

} // namespace

class TestCliList : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString card;

private Q_SLOTS:
    // Peaks are 0.7, 2.0 and 1.5 and days 3, 9 and 1 for b, A and c. The sort and filter tables
    // below are worked out from these values, so changing one means going through both tables. The
    // folder d_empty holds no recording and must not turn up in a listing.
    void initTestCase() {
        card = dir.filePath(u"card"_s);
        writeRecording(card + u"/b_rec"_s, recording(0.7, "shock", 3));
        writeRecording(card + u"/A_rec"_s, recording(2.0, "switch", 9));
        writeRecording(card + u"/c_rec"_s, recording(1.5, "shock", 1));
        QDir().mkpath(card + u"/d_empty"_s);
    }

    void sortOrders_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("folders");
        const QString a = u"A_rec"_s, b = u"b_rec"_s, c = u"c_rec"_s;
        // Without --sort the order is that of A.
        QTest::newRow("default") << QStringList{} << QStringList{a, b, c};
        QTest::newRow("A") << QStringList{u"--sort"_s, u"A"_s} << QStringList{a, b, c};
        QTest::newRow("B") << QStringList{u"--sort"_s, u"B"_s} << QStringList{c, b, a};
        // Falling peaks: 2.00 for A_rec, 1.50 for c_rec, 0.70 for b_rec. Order D is the exact
        // reverse.
        QTest::newRow("C") << QStringList{u"--sort"_s, u"C"_s} << QStringList{a, c, b};
        QTest::newRow("D") << QStringList{u"--sort"_s, u"D"_s} << QStringList{b, c, a};
        // Orders B, E and F give the same sequence on this card, where falling names and rising
        // days (1, 3, 9) coincide.
        QTest::newRow("E") << QStringList{u"--sort"_s, u"E"_s} << QStringList{c, b, a};
        QTest::newRow("F") << QStringList{u"--sort"_s, u"F"_s} << QStringList{c, b, a};
        QTest::newRow("G") << QStringList{u"--sort"_s, u"G"_s} << QStringList{a, b, c};
    }
    void sortOrders() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, folders);
        const CliRun run = runCli(QStringList{u"list"_s, card} + options);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.errLines().isEmpty());
        QCOMPARE(run.outLines().value(0), Header);
        QCOMPARE(foldersOf(run.outLines()), folders);
    }

    void rowsOfOrderA() {
        const CliRun run = runCli({u"list"_s, card, u"--sort"_s, u"A"_s});
        // Whole rows pin down what foldersOf drops: numbering from 1 in printed order, peaks with
        // two decimals (0.7 becomes 0.70), and the kinds in Japanese.
        QCOMPARE(run.outLines(),
                 (QStringList{Header, u"1,A_rec,2.00,スイッチ,2008:02:09 07:30:25,djpeg001.jpg"_s,
                              u"2,b_rec,0.70,衝撃,2008:02:03 07:30:25,djpeg001.jpg"_s,
                              u"3,c_rec,1.50,衝撃,2008:02:01 07:30:25,djpeg001.jpg"_s}));
    }

    // Every recording is printed, beyond the 50 of a page, and nothing warns about how many.
    void moreThanFiftyRecordings() {
        QTemporaryDir many;
        // One more than a page holds. Padding the number to two digits makes the order by name
        // equal to the order of creation, so r50 has to come out as row 51.
        for (int i = 0; i < 51; ++i)
            writeRecording(many.filePath(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0'))),
                           recording(1.0, "shock", 2));
        const CliRun run = runCli({u"list"_s, many.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.errLines().isEmpty());
        QCOMPARE(run.outLines().size(), 1 + 51);
        QVERIFY(run.outLines().last().startsWith(u"51,r50,1.00,"_s));
    }

    // A recording without param.ini is listed without peak or kind; one whose first frame has no
    // capture time has none, whatever the recording listed before it had.
    void recordingsMissingWhatTheScanReads() {
        QTemporaryDir folder;
        writeRecording(folder.filePath(u"a_dated"_s), recording(1.5, "shock", 4));
        RecordingSpec noParams = recording(0, "shock", 5);
        noParams.paramIni.reset();
        writeRecording(folder.filePath(u"b_no_param"_s), noParams);
        // Its name puts it last, right after a dated recording, so a capture time carried over
        // from the row before would show.
        RecordingSpec undated = recording(0.8, "switch", 6);
        undated.exifOfFrame = [](int) {
            ExifOptions options;
            options.captureTime.reset();
            return options;
        };
        writeRecording(folder.filePath(u"c_undated"_s), undated);
        const CliRun run = runCli({u"list"_s, folder.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.errLines().isEmpty());
        // Missing values are empty fields, not zeros, and the commas stay, so each row keeps its
        // six columns.
        QCOMPARE(run.outLines(),
                 (QStringList{Header, u"1,a_dated,1.50,衝撃,2008:02:04 07:30:25,djpeg001.jpg"_s,
                              u"2,b_no_param,,,2008:02:05 07:30:25,djpeg001.jpg"_s,
                              u"3,c_undated,0.80,スイッチ,,djpeg001.jpg"_s}));
    }

    // A folder that is itself one recording; its name needs quoting in CSV.
    void folderThatIsOneRecording() {
        QTemporaryDir single;
        // The comma forces quotes around the field, and each quote inside it is doubled, so
        // solo,"x" is printed as "solo,""x""".
        const QString folder = single.filePath(u"solo,\"x\""_s);
        // The 59 frames still make one row, since the folder counts as a single recording.
        writeRecording(folder, recording(1.25, "shock", 5, 59));
        const CliRun run = runCli({u"list"_s, folder});
        QCOMPARE(run.exitCode, 0);
        // The capture date of such a folder is not read.
        QCOMPARE(run.outLines(),
                 (QStringList{Header, u"1,\"solo,\"\"x\"\"\",1.25,衝撃,,djpeg001.jpg"_s}));
    }

    // A card copy that macOS and Windows were shown: their files in every folder hide nothing.
    void filesOfOtherSystems() {
        QTemporaryDir copy;
        const QString record = copy.filePath(u"VX350/record"_s);
        for (const QString& name : {u"20080207_073025"_s, u"20080208_101500"_s}) {
            // Both recordings are given day 7, although the second folder is named for the 8th.
            // The expected rows show 2008:02:07 for both, so the capture time comes from the frame
            // and not from the folder name.
            writeRecording(record + u'/' + name, recording(1.5, "shock", 7));
            addFilesOfOtherSystems(record + u'/' + name);
        }
        // The record folder gets the extra files too, so they must neither become rows of their
        // own nor shift the numbering.
        addFilesOfOtherSystems(record);
        const CliRun run = runCli({u"list"_s, record});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.errLines().isEmpty());
        QCOMPARE(
            run.outLines(),
            (QStringList{Header, u"1,20080207_073025,1.50,衝撃,2008:02:07 07:30:25,djpeg001.jpg"_s,
                         u"2,20080208_101500,1.50,衝撃,2008:02:07 07:30:25,djpeg001.jpg"_s}));
    }

    void emptyFolder() {
        QTemporaryDir empty;
        const CliRun run = runCli({u"list"_s, empty.path()});
        QCOMPARE(run.exitCode, 0);
        // A folder with nothing in it is a valid answer: exit code 0 and the header. A folder that
        // cannot be read gives 2 and not even the header.
        QCOMPARE(run.outLines(), QStringList{Header});
        QVERIFY(run.errLines().isEmpty());
    }

    // Said as the browser's scan says it, one line, and nothing listed.
    void folderThatCannotBeListed_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing folder") << u"/no/such/folder"_s;
        // Relative to the card; the test puts the card's path in front of entries that do not
        // start with a slash. This one is an existing frame file, so the path is there but is no
        // folder.
        QTest::newRow("a file") << u"b_rec/djpeg001.jpg"_s;
    }
    void folderThatCannotBeListed() {
        QFETCH(QString, folder);
        const CliRun run =
            runCli({u"list"_s, folder.startsWith(u'/') ? folder : card + u'/' + folder});
        QCOMPARE(run.exitCode, 2);
        // Both rows expect the same text, so a missing path and a file in place of a folder are
        // not told apart.
        QCOMPARE(run.errLines(), QStringList{u"Error 4: ＳＤカードを認識できません"_s});
        QVERIFY(run.outLines().isEmpty());
    }

    // The rows use card, which is already set because Qt Test runs initTestCase before it asks for
    // the data of a test. The method that checks them, errors(), stands at the end of the class.
    void errors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown order") << QStringList{u"list"_s, card, u"--sort"_s, u"H"_s};
        QTest::newRow("order without letter") << QStringList{u"list"_s, card, u"--sort"_s};
        QTest::newRow("two letters") << QStringList{u"list"_s, card, u"--sort"_s, u"AB"_s};
        QTest::newRow("two folders") << QStringList{u"list"_s, card, card};
        QTest::newRow("no folder") << QStringList{u"list"_s};
        QTest::newRow("page 0") << QStringList{u"list"_s, card, u"--page"_s, u"0"_s};
        QTest::newRow("negative page") << QStringList{u"list"_s, card, u"--page"_s, u"-2"_s};
        QTest::newRow("page not a number") << QStringList{u"list"_s, card, u"--page"_s, u"x"_s};
        // The year 2008 is a leap year, but February still ends on the 29th, so this date has the
        // right form and no such day.
        QTest::newRow("no such day") << QStringList{u"list"_s, card, u"--from"_s, u"2008-02-30"_s};
        QTest::newRow("not a date") << QStringList{u"list"_s, card, u"--to"_s, u"abc"_s};
        // Each date is valid by itself; only their order is wrong. Equal dates are allowed, as the
        // "one day" row of filterOptions_data shows.
        QTest::newRow("from after to") << QStringList{u"list"_s,       card,      u"--from"_s,
                                                      u"2008-02-05"_s, u"--to"_s, u"2008-02-04"_s};
        QTest::newRow("unknown kind") << QStringList{u"list"_s, card, u"--kind"_s, u"bump"_s};
        QTest::newRow("negative peak") << QStringList{u"list"_s, card, u"--min-peak"_s, u"-1"_s};
    }

    // The filter options narrow the list before the sort's order is printed; an ordinary
    // folder's entry without a date never passes a date bound.
    void filterOptions_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("folders");
        const QString a = u"A_rec"_s, b = u"b_rec"_s, c = u"c_rec"_s;
        // Both bounds include their whole day: b_rec, taken at 07:30:25 on the 3rd, passes as
        // start and as end.
        QTest::newRow("one day") << QStringList{u"--from"_s, u"2008-02-03"_s, u"--to"_s,
                                                u"2008-02-03"_s}
                                 << QStringList{b};
        QTest::newRow("from only")
            << QStringList{u"--from"_s, u"2008-02-03"_s} << QStringList{a, b};
        // Slashes work like hyphens, and month and day may be written without a leading zero.
        QTest::newRow("days with slashes")
            << QStringList{u"--from"_s, u"2008/02/03"_s, u"--to"_s, u"2008/2/9"_s}
            << QStringList{a, b};
        QTest::newRow("to only") << QStringList{u"--to"_s, u"2008-02-03"_s} << QStringList{b, c};
        QTest::newRow("shocks") << QStringList{u"--kind"_s, u"shock"_s} << QStringList{b, c};
        QTest::newRow("switches") << QStringList{u"--kind"_s, u"switch"_s} << QStringList{a};
        // The limit itself passes: c_rec has a peak of exactly 1.5.
        QTest::newRow("min peak") << QStringList{u"--min-peak"_s, u"1.5"_s} << QStringList{a, c};
        // All the conditions have to hold. The kind leaves b_rec and c_rec, and the minimum of 1
        // then drops b_rec with its 0.7.
        QTest::newRow("together, sorted")
            << QStringList{u"--kind"_s, u"shock"_s, u"--min-peak"_s, u"1"_s, u"--sort"_s, u"B"_s}
            << QStringList{c};
        // An empty result is no error: the test still expects exit code 0 and the header.
        QTest::newRow("nothing matches") << QStringList{u"--min-peak"_s, u"5"_s} << QStringList{};
    }
    void filterOptions() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, folders);
        const CliRun run = runCli(QStringList{u"list"_s, card} + options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().value(0), Header);
        QCOMPARE(foldersOf(run.outLines()), folders);
    }

    // Pages of fifty recordings, numbered as the browser numbers them: folders that hold no
    // recording take no place on a page, and a page past the end is empty, the header alone.
    void pageOption() {
        QTemporaryDir many;
        // These 120 recordings fill two pages of 50 and leave 20 for the third.
        for (int i = 0; i < 120; ++i)
            writeRecording(many.filePath(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'))),
                           recording(1.0, "shock", 2));
        // If these 40 empty folders took places, the third page would be filled up to 50 rows and
        // the fourth would not be empty.
        for (int i = 0; i < 40; ++i)
            QDir().mkpath(many.filePath(QStringLiteral("x%1").arg(i, 3, 10, QLatin1Char('0'))));
        const auto page = [&](const QString& number) {
            return runCli({u"list"_s, many.path(), u"--page"_s, number});
        };
        const CliRun first = page(u"1"_s);
        QCOMPARE(first.outLines().size(), 1 + 50);
        QVERIFY(first.outLines().value(1).startsWith(u"1,r000,"_s));
        const CliRun middle = page(u"2"_s);
        QCOMPARE(middle.outLines().size(), 1 + 50);
        // Row numbers run on across pages, so the second page starts at 51 and not at 1.
        QVERIFY(middle.outLines().value(1).startsWith(u"51,r050,"_s));
        const CliRun last = page(u"3"_s);
        QCOMPARE(last.outLines().size(), 1 + 20);
        QVERIFY(last.outLines().last().startsWith(u"120,r119,"_s));
        // Checks the first page past the end and one far beyond it; neither is an error, unlike
        // page 0 in errors_data.
        for (const QString& number : {u"4"_s, u"99"_s}) {
            const CliRun beyond = page(number);
            QCOMPARE(beyond.exitCode, 0);
            QCOMPARE(beyond.outLines(), QStringList{Header});
        }
        // Filtered: the pages count what the filter lets through.
        const CliRun none =
            runCli({u"list"_s, many.path(), u"--page"_s, u"1"_s, u"--kind"_s, u"switch"_s});
        // All 120 recordings are of the shock kind, so the filter leaves nothing for page 1.
        QCOMPARE(none.outLines(), QStringList{Header});
    }
    void errors() {
        QFETCH(QStringList, arguments);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.errLines().isEmpty());
        // Not even the header may be printed, so a caller never takes a refused call for an empty
        // listing.
        QVERIFY(run.outLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliList)
#include "test_cli_list.moc"
