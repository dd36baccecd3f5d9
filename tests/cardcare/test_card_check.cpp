// The card check: a card with one of each problem, a clean card, a card that fails to read, and
// movra-cli check's lines and exit statuses.

#include "cardcare/card_check.h"
#include "cardcare/small_card.h"
#include "support/cli_run.h"
#include "support/failing_file_system.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace movra;
using namespace Qt::StringLiterals;
using namespace movra::fixtures;
using Kind = CheckProblemKind;

namespace {

// One damaged recording: how it is written, what is done to it afterwards, what the check
// must say about it.
struct DamagedRecording {
    QString name;
    std::function<void(RecordingSpec&)> write;
    std::function<void(const QString& folder)> damage;
    QList<CheckProblem> expected;
};

QString frameFile(const QString& folder, int k) {
    return QDir(folder).filePath(frameName(k));
}

void shiftTimesFrom(RecordingSpec& spec, int first, int seconds) {
    spec.exifOfFrame = [first, seconds](int k) {
        ExifOptions exif;
        exif.captureTime = smallCaptureTime(k, k >= first ? seconds : 0);
        return exif;
    };
}

QList<DamagedRecording> damagedRecordings() {
    const auto nothing = [](const QString&) {};
    const auto keep = [](RecordingSpec&) {};
    return {
        {u"gap"_s,
         [](RecordingSpec& s) {
             s.missing = {4, 5};
         },
         nothing,
         {{u"gap"_s, Kind::MissingFrames, u"djpeg004.jpg"_s, u"djpeg005.jpg"_s, 0}}},
        {u"empty"_s,
         [](RecordingSpec& s) { s.empty = {7}; },
         nothing,
         {{u"empty"_s, Kind::EmptyFrame, u"djpeg007.jpg"_s, {}, 0}}},
        {u"cut"_s,
         keep,
         [](const QString& folder) {
             const QByteArray bytes = readFile(frameFile(folder, 8));
             writeFile(frameFile(folder, 8), bytes.chopped(2));
         },
         {{u"cut"_s, Kind::IncompleteJpeg, u"djpeg008.jpg"_s, {}, 0}}},
        {u"header"_s,
         keep,
         [](const QString& folder) {
             writeFile(frameFile(folder, 9), withClaimedSize(readFile(frameFile(folder, 9)), 0, 0));
         },
         {{u"header"_s, Kind::BadJpegHeader, u"djpeg009.jpg"_s, {}, 0}}},
        {u"nometa"_s,
         [](RecordingSpec& s) {
             s.exifOfFrame = [](int k) {
                 ExifOptions exif;
                 exif.captureTime = smallCaptureTime(k);
                 if (k == 3)
                     exif.gReadings.reset();
                 return exif;
             };
         },
         nothing,
         {{u"nometa"_s, Kind::NoMetadata, u"djpeg003.jpg"_s, {}, 0}}},
        {u"backwards"_s,
         [](RecordingSpec& s) { shiftTimesFrom(s, 8, -5); },
         nothing,
         {{u"backwards"_s, Kind::TimeBackwards, u"djpeg007.jpg"_s, u"djpeg008.jpg"_s, 5}}},
        {u"jump"_s,
         [](RecordingSpec& s) { shiftTimesFrom(s, 8, 10); },
         nothing,
         {{u"jump"_s, Kind::TimeJump, u"djpeg007.jpg"_s, u"djpeg008.jpg"_s, 10}}},
        {u"noparam"_s,
         [](RecordingSpec& s) { s.paramIni.reset(); },
         nothing,
         {{u"noparam"_s, Kind::ParamIniMissing, u"param.ini"_s, {}, 0}}},
        {u"badparam"_s,
         [](RecordingSpec& s) { s.rawParamIni = QByteArray("[param]\r\n"); },
         nothing,
         {{u"badparam"_s, Kind::ParamIniUnreadable, u"param.ini"_s, {}, 0}}},
        {u"trigger"_s,
         [](RecordingSpec& s) { s.paramIni->triggerFrame = 40; },
         nothing,
         {{u"trigger"_s, Kind::TriggerOutside, u"param.ini"_s, {}, 40}}},
    };
}

// The small card with every damaged recording beside two clean ones, a setup.dat whose checksum
// is off by one and a firmware image without its tag.
void writeDamagedCard(const QString& root) {
    const QString record = writeSmallCard(root, 2);
    for (const DamagedRecording& recording : damagedRecordings()) {
        RecordingSpec spec = smallRecordingSpec();
        recording.write(spec);
        const QString folder = QDir(record).filePath(recording.name);
        writeRecording(folder, spec);
        recording.damage(folder);
    }
    QByteArray setup = goodSetupDat();
    setup[13] = static_cast<char>(setup[13] + 1);
    writeFile(QDir(root).filePath(u"VX350/setup/setup.dat"_s), setup);
    writeFile(QDir(root).filePath(u"VX350/Mainprg/MainBoot.bin"_s), QByteArray(64, 'x'));
}

QList<CheckProblem> damagedCardProblems() {
    QList<CheckProblem> expected;
    for (const DamagedRecording& recording : damagedRecordings())
        expected += recording.expected;
    expected.append({u"VX350/setup/setup.dat"_s, Kind::SettingsChecksum, {}, {}, 0});
    expected.append({u"VX350/Mainprg/MainBoot.bin"_s, Kind::FirmwareNoTag, {}, {}, 0});
    return expected;
}

QStringList texts(const QList<CheckProblem>& problems) {
    QStringList lines;
    for (const CheckProblem& p : problems)
        lines.append(p.subject + u": "_s + problemText(p));
    lines.sort();
    return lines;
}

} // namespace

class TestCardCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void damagedCardShowsEveryProblemAndNothingElse() {
        QTemporaryDir dir;
        writeDamagedCard(dir.path());
        LinuxFileSystem files;
        const CheckReport report = checkFolder(files, dir.path());
        QCOMPARE(report.outcome, CheckReport::Outcome::Done);
        QCOMPARE(report.recordings, 12);
        const QStringList found = texts(report.problems);
        QVERIFY2(found == texts(damagedCardProblems()), qPrintable(found.join(u'\n')));
    }

    void cleanCardShowsNothing() {
        QTemporaryDir dir;
        const QString record = writeSmallCard(dir.path());
        LinuxFileSystem files;
        // The card root, its record folder and one recording: all of them clean.
        for (const QString& folder :
             {dir.path(), record, QDir(record).filePath(u"20080207_073001"_s)}) {
            const CheckReport report = checkFolder(files, folder);
            QCOMPARE(report.outcome, CheckReport::Outcome::Done);
            QVERIFY2(report.problems.isEmpty(), qPrintable(texts(report.problems).join(u'\n')));
        }
    }

    // Each file once, whole, and nothing written, listed as a rename or removed.
    void readsEachFileOnceAndWritesNothing() {
        QTemporaryDir dir;
        writeDamagedCard(dir.path());
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        const CheckReport report = checkFolder(files, dir.path());
        QStringList reads;
        for (const QString& entry : files.log()) {
            QVERIFY2(entry.startsWith(u"read "_s) || entry.startsWith(u"list "_s) ||
                         entry.startsWith(u"status "_s),
                     qPrintable(entry));
            if (entry.startsWith(u"read "_s))
                reads.append(entry);
        }
        QCOMPARE(reads.size(), report.filesRead);
        QCOMPARE(QSet<QString>(reads.cbegin(), reads.cend()).size(), reads.size());
    }

    // What fails to read is reported for what it is; the rest of the card is still checked.
    void readFailures_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::newRow("frame") << int(fakes::FileOp::Read) << u"20080207_073001/djpeg004.jpg"_s
                               << u"20080207_073001: djpeg004.jpg cannot be read"_s;
        QTest::newRow("recording folder") << int(fakes::FileOp::List) << u"20080207_073002"_s
                                          << u"20080207_073002: the folder cannot be read"_s;
        QTest::newRow("param.ini") << int(fakes::FileOp::Read) << u"20080207_073000/param.ini"_s
                                   << u"20080207_073000: param.ini cannot be read"_s;
    }
    void readFailures() {
        QFETCH(int, op);
        QFETCH(QString, path);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString record = writeSmallCard(dir.path());
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        files.fail(static_cast<fakes::FileOp>(op), QDir(record).filePath(path), FileError::Other);
        const CheckReport report = checkFolder(files, dir.path());
        QCOMPARE(report.outcome, CheckReport::Outcome::Done);
        QCOMPARE(report.recordings, 3);
        const QStringList found = texts(report.problems);
        QVERIFY2(found == QStringList{line}, qPrintable(found.join(u'\n')));
    }

    void unreadableFolderChecksNothing() {
        QTemporaryDir dir;
        writeSmallCard(dir.path());
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        files.fail(fakes::FileOp::List, recordFolderOf(dir.path()), FileError::DeviceUnavailable);
        const CheckReport report = checkFolder(files, dir.path());
        QCOMPARE(report.outcome, CheckReport::Outcome::Unreadable);
        QCOMPARE(report.folderError, FileError::DeviceUnavailable);
    }

    void stopsWhenAsked() {
        QTemporaryDir dir;
        writeSmallCard(dir.path());
        LinuxFileSystem files;
        int reads = 0;
        CheckObserver observer;
        observer.keepGoing = [&reads] { return ++reads < 5; };
        const CheckReport report = checkFolder(files, dir.path(), observer);
        QCOMPARE(report.outcome, CheckReport::Outcome::Cancelled);
        QCOMPARE(report.filesRead, 5);
    }

    void commandLineLinesAndExitStatus() {
        QTemporaryDir clean;
        writeSmallCard(clean.path());
        CliRun run = runCli({u"check"_s, clean.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(),
                 QStringList{u"3 recordings checked, 41 files read: no problems found"_s});

        QTemporaryDir damaged;
        writeDamagedCard(damaged.path());
        run = runCli({u"check"_s, damaged.path()});
        QCOMPARE(run.exitCode, 1);
        QStringList lines = run.outLines();
        const QString summary = lines.takeLast();
        QVERIFY2(summary.endsWith(u": 12 problems found"_s), qPrintable(summary));
        lines.sort();
        QCOMPARE(lines, texts(damagedCardProblems()));
        QVERIFY(lines.contains(u"gap: frames djpeg004.jpg to djpeg005.jpg are missing"_s));

        run = runCli({u"check"_s, clean.filePath(u"no such folder"_s)});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(u"cannot read"_s));
    }
};

QTEST_GUILESS_MAIN(TestCardCheck)
#include "test_card_check.moc"
