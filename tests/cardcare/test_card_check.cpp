// The card check: a card with one of each problem, a clean card, a card that fails to read or is
// pulled, a folder without recordings, the frame inspection over damaged frames, and movra-cli
// check's lines and exit statuses.

#include "cardcare/card_check.h"
#include "cardcare/small_card.h"
#include "support/cli_run.h"
#include "support/failing_file_system.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

// Lets FileError serve as a column type in QTest tables: pulledCardStopsTheCheck_data adds such a
// column and QFETCH reads it back.
Q_DECLARE_METATYPE(movra::FileError)

using namespace movra;
using namespace Qt::StringLiterals;
using namespace movra::fixtures;
using Kind = CheckProblemKind;

namespace {

// One damaged recording: how it is written, what is done to it afterwards, what the check
// must say about it.
struct DamagedRecording {
    // Names the recording's folder inside the record folder, and is also the subject that its
    // expected problems carry.
    QString name;
    // Changes the spec before anything is written, for damage that the recording writer can
    // produce itself.
    std::function<void(RecordingSpec&)> write;
    // Runs after the recording is on disk, with its full path, for damage made by editing,
    // renaming or linking finished files.
    std::function<void(const QString& folder)> damage;
    // Empty where the change must not be reported, as in the case with bytes after the end marker.
    QList<CheckProblem> expected;
};

QString frameFile(const QString& folder, int k) {
    return QDir(folder).filePath(frameName(k));
}

// A picture of random pixels: its picture data is as dense as a photograph's.
QImage noisyPicture(int width = 64, int height = 48, quint32 seed = 1) {
    // A fixed seed gives the same picture on every run, so the size and damage of a frame built
    // from it do not vary between runs.
    QRandomGenerator random(seed);
    QImage picture(width, height, QImage::Format_RGB32);
    // Format_RGB32 wants the top byte of each pixel to be 0xff, so it is forced on while the other
    // 24 bits stay random.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return picture;
}

// Where a frame's picture data starts: after its start-of-scan segment (our EXIF block and the
// encoder's tables hold no FF DA).
qsizetype pictureDataStart(const QByteArray& frame) {
    // The frame must hold a scan segment, since the result is worked out from where its marker is
    // found.
    const qsizetype sos = frame.indexOf("\xFF\xDA");
    // The segment length is big-endian and counts its own two bytes but not the marker, which is
    // why the return adds 2. Length bytes 00 0C give 12, so the picture data starts 14 bytes after
    // the marker. The casts keep a byte of 0x80 or more from turning negative where char is
    // signed.
    const int length = (static_cast<unsigned char>(frame[sos + 2]) << 8) |
                       static_cast<unsigned char>(frame[sos + 3]);
    return sos + 2 + length;
}

// The frame with length bytes of its picture data, a third of the way in, replaced by what
// byte gives; its header and its end-of-image marker stay.
QByteArray overwritten(QByteArray frame, qsizetype length, const std::function<char()>& byte) {
    const qsizetype start = pictureDataStart(frame);
    // The 2 leaves out the end-of-image marker, taken to be the last two bytes. With start 600 and
    // a frame of 3602 bytes, the data is 3000 bytes long and the damage begins at 600 + 1000 =
    // 1600.
    const qsizetype at = start + (frame.size() - 2 - start) / 3;
    // The second condition stops short of the end marker even when length is more than the data
    // left, so a small frame is damaged less rather than losing its marker.
    for (qsizetype i = at; i < at + length && i < frame.size() - 2; ++i)
        frame[i] = byte();
    return frame;
}

// Replaces 512 bytes. With the default seed the same frame is damaged the same way on each call,
// so tests can rely on the outcome. Pass a frame without trailing bytes, because the position is
// reckoned from the frame's end.
QByteArray withRandomBytes(const QByteArray& frame, quint32 seed = 7) {
    QRandomGenerator random(seed);
    return overwritten(frame, 512, [&random] { return static_cast<char>(random.generate()); });
}

void makeLink(const QString& target, const QString& link) {
    // QFile::link does not replace an existing file, so the name is freed first. The result is
    // ignored because the callers have usually moved the original away already.
    QFile::remove(link);
    // On failure QVERIFY2 marks the running test as failed but returns from this helper only; the
    // caller goes on.
    QVERIFY2(QFile::link(target, link), qPrintable(link));
}

// Moves frame first and all later ones by the same amount, so only the step from first - 1 to
// first is out of line. With first 8 and seconds -5, the pair 7 and 8 is reported once and the
// frames after it keep their normal spacing.
void shiftTimesFrom(RecordingSpec& spec, int first, int seconds) {
    // Captured by value, because the spec calls this when the recording is written, after this
    // function has returned.
    spec.exifOfFrame = [first, seconds](int k) {
        ExifOptions exif;
        exif.captureTime = smallCaptureTime(k, k >= first ? seconds : 0);
        return exif;
    };
}

// The single source for both sides of the comparison: writeDamagedCard puts these recordings on
// the card and damagedCardProblems collects what they expect. A new entry here is therefore
// written, expected and counted without further changes. Each entry should cause only its own
// problem, as the tests compare the full list.
QList<DamagedRecording> damagedRecordings() {
    const auto nothing = [](const QString&) {};
    const auto keep = [](RecordingSpec&) {};
    return {
        {u"gap"_s,
         [](RecordingSpec& s) {
             // Two neighbouring frames, to show that a run of missing frames becomes one problem
             // naming its first and last file, not one problem for each frame.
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
             // The last two bytes are the end-of-image marker. The picture data before them stays
             // whole, so only the missing marker can give this frame away.
             const QByteArray bytes = readFile(frameFile(folder, 8));
             writeFile(frameFile(folder, 8), bytes.chopped(2));
         },
         {{u"cut"_s, Kind::IncompleteJpeg, u"djpeg008.jpg"_s, {}, 0}}},
        {u"header"_s,
         keep,
         [](const QString& folder) {
             // The file keeps its end marker, so the problem must come from the header and not
             // from an incomplete file.
             writeFile(frameFile(folder, 9), withClaimedSize(readFile(frameFile(folder, 9)), 0, 0));
         },
         {{u"header"_s, Kind::BadJpegHeader, u"djpeg009.jpg"_s, {}, 0}}},
        {u"nometa"_s,
         [](RecordingSpec& s) {
             // This function supplies the EXIF options for every frame, so it has to set the
             // capture time for the sound ones too; only frame 3 then loses its readings.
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
        // The picture data of frame 5 partly overwritten, its header and end marker kept.
        {u"random"_s,
         [](RecordingSpec& s) { s.pictureOfFrame = [](int k) { return noisyPicture(64, 48, k); }; },
         [](const QString& folder) {
             // The noisy pictures in this recording give the frame enough picture data to take the
             // overwritten stretch.
             writeFile(frameFile(folder, 5), withRandomBytes(readFile(frameFile(folder, 5))));
         },
         {{u"random"_s, Kind::DamagedPicture, u"djpeg005.jpg"_s, {}, 0}}},
        // Bytes after the end-of-image marker are no problem.
        {u"trailing"_s,
         keep,
         [](const QString& folder) {
             // Appended after a complete JPEG, and the expected list is empty: a check that looked
             // for the end marker only in the last two bytes would fail here.
             writeFile(frameFile(folder, 6),
                       readFile(frameFile(folder, 6)) + QByteArray(4096, '\0') + "junk");
         },
         {}},
        // PARAM.INI is the camera's param.ini: it is read (its trigger frame is not there).
        {u"upper"_s,
         [](RecordingSpec& s) { s.paramIni->triggerFrame = 40; },
         [](const QString& folder) {
             // The trigger frame of 40 serves as proof of reading. If the upper-case name were
             // passed over, the check could not report a trigger outside the recording. The
             // problem must also give the name as it stands on the card.
             QFile::rename(folder + u"/param.ini"_s, folder + u"/PARAM.INI"_s);
         },
         {{u"upper"_s, Kind::TriggerOutside, u"PARAM.INI"_s, {}, 40}}},
        // Links are reported, not read through (their targets lie outside the record folder).
        {u"linkframe"_s,
         keep,
         [](const QString& folder) {
             // cleanPath resolves the three steps up as plain text, giving a direct path that does
             // not pass through the recording folder.
             const QString target = QDir::cleanPath(folder + u"/../../../outside-djpeg003.jpg"_s);
             // The real frame is moved, not deleted, so the link leads to a good file. A check
             // that followed it would find nothing wrong and the expected problem would be absent.
             QFile::rename(frameFile(folder, 3), target);
             makeLink(target, frameFile(folder, 3));
         },
         {{u"linkframe"_s, Kind::LinkNotFollowed, u"djpeg003.jpg"_s, {}, 0}}},
        {u"linkparam"_s,
         keep,
         [](const QString& folder) {
             const QString target = QDir::cleanPath(folder + u"/../../../outside-param.ini"_s);
             QFile::rename(folder + u"/param.ini"_s, target);
             makeLink(target, folder + u"/param.ini"_s);
         },
         {{u"linkparam"_s, Kind::LinkNotFollowed, u"param.ini"_s, {}, 0}}},
        {u"linkfolder"_s,
         keep,
         [](const QString& folder) {
             const QString target = QDir::cleanPath(folder + u"/../../../outside-recording"_s);
             // The whole recording moves away and a link takes its name. The path must be worked
             // out before the move, and the problem names no file because the link is the
             // recording itself.
             QDir().rename(folder, target);
             makeLink(target, folder);
         },
         {{u"linkfolder"_s, Kind::LinkNotFollowed, {}, {}, 0}}},
    };
}

// The small card with every damaged recording beside two clean ones, a setup.dat whose checksum
// is off by one and a firmware image without its tag.
void writeDamagedCard(const QString& root) {
    // Two clean recordings, which the recording count in the test adds to the damaged ones.
    const QString record = writeSmallCard(root, 2);
    for (const DamagedRecording& recording : damagedRecordings()) {
        // A fresh spec for each recording, so that one entry's changes do not reach the next. The
        // order matters: write shapes the spec, writeRecording creates the files, and damage needs
        // those files to exist.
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

// Of the 16 damaged recordings, one expects nothing and the others one problem each, so 15 plus
// the two card files below make 17.
QList<CheckProblem> damagedCardProblems() {
    QList<CheckProblem> expected;
    for (const DamagedRecording& recording : damagedRecordings())
        expected += recording.expected;
    // Problems outside the recordings have the file's path from the card root as their subject,
    // not a recording's name.
    expected.append({u"VX350/setup/setup.dat"_s, Kind::SettingsChecksum, {}, {}, 0});
    expected.append({u"VX350/Mainprg/MainBoot.bin"_s, Kind::FirmwareNoTag, {}, {}, 0});
    return expected;
}

// Sorted, so comparisons do not depend on the order in which problems are found. The text has the
// form of movra-cli's problem lines, which lets the command line test use it as well.
QStringList texts(const QList<CheckProblem>& problems) {
    QStringList lines;
    for (const CheckProblem& p : problems)
        lines.append(p.subject + u": "_s + problemText(p));
    lines.sort();
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name. Each test builds its own card in a temporary folder, so they share no state
// and can run in any order.
class TestCardCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void damagedCardShowsEveryProblemAndNothingElse() {
        QTemporaryDir dir;
        writeDamagedCard(dir.path());
        LinuxFileSystem files;
        const CheckReport report = checkFolder(files, dir.path());
        QCOMPARE(report.outcome, CheckReport::Outcome::Done);
        // Two clean and 16 damaged recordings make 18. The one that is only a link counts too,
        // although it is not read.
        QCOMPARE(report.recordings, 2 + int(damagedRecordings().size()));
        const QStringList found = texts(report.problems);
        // The full lists are compared, so a missing, an extra and a doubled problem all fail.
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
        // No failure is set here; the wrapper is used for its log of operations on the real card.
        fakes::FailingFileSystem files(real);
        const CheckReport report = checkFolder(files, dir.path());
        QStringList reads;
        for (const QString& entry : files.log()) {
            // A list of permitted operations, not of forbidden ones, so a new kind of operation
            // fails until it is allowed here.
            QVERIFY2(entry.startsWith(u"read "_s) || entry.startsWith(u"list "_s) ||
                         entry.startsWith(u"status "_s),
                     qPrintable(entry));
            if (entry.startsWith(u"read "_s))
                reads.append(entry);
        }
        // The report's own count must match the reads that reached the file system.
        QCOMPARE(reads.size(), report.filesRead);
        // A set drops duplicates, so equal sizes mean that no file was read twice.
        QCOMPARE(QSet<QString>(reads.cbegin(), reads.cend()).size(), reads.size());
        // No link is read through.
        for (const QString& read : reads)
            QVERIFY2(!read.endsWith(u"linkframe/djpeg003.jpg"_s) &&
                         !read.endsWith(u"linkparam/param.ini"_s) &&
                         !read.contains(u"/linkfolder/"_s),
                     qPrintable(read));
    }

    // What fails to read is reported for what it is; the rest of the card is still checked.
    void readFailures_data() {
        // Kept as an int, which needs no metatype declaration, and cast back to FileOp in the
        // test.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::newRow("frame") << int(fakes::FileOp::Read) << u"20080207_073001/djpeg004.jpg"_s
                               << u"20080207_073001: djpeg004.jpg を読めません"_s;
        QTest::newRow("recording folder") << int(fakes::FileOp::List) << u"20080207_073002"_s
                                          << u"20080207_073002: フォルダを読めません"_s;
        QTest::newRow("param.ini") << int(fakes::FileOp::Read) << u"20080207_073000/param.ini"_s
                                   << u"20080207_073000: param.ini を読めません"_s;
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
        // The recording whose folder cannot be listed still counts as one of the three.
        QCOMPARE(report.recordings, 3);
        const QStringList found = texts(report.problems);
        // Exactly one line: a frame that fails to read must not also be reported as damaged,
        // missing or without metadata.
        QVERIFY2(found == QStringList{line}, qPrintable(found.join(u'\n')));
    }

    // What the inspection of one frame finds: a table of damaged frames.
    void frameInspection_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("headerOk");
        QTest::addColumn<bool>("pictureOk");
        // Each row starts from this one good frame, so a row's findings come from its own change
        // alone.
        const QByteArray intact = buildFrame(noisyPicture());
        const qsizetype dataStart = pictureDataStart(intact);
        const QByteArray trailing = QByteArray(4096, '\0') + "junk";
        // An APP2 segment that holds an end-of-image marker, as an EXIF thumbnail does.
        const QByteArray thumbnailSegment("\xFF\xE2\x00\x06\xFF\xD9\x00\x00", 8);
        QTest::newRow("intact") << intact << true << true << true;
        QTest::newRow("random bytes in the picture data")
            << withRandomBytes(intact) << true << true << false;
        QTest::newRow("erased stretch (0xFF)")
            << overwritten(intact, 256, [] { return '\xFF'; }) << true << true << false;
        QTest::newRow("zeroed stretch")
            << overwritten(intact, 256, [] { return '\0'; }) << true << true << false;
        // Keeps the first half of the picture data and puts a new marker behind it. The file looks
        // complete, so only decoding the picture can show the loss.
        QTest::newRow("picture data cut short, end marker kept")
            << intact.left(dataStart + (intact.size() - dataStart) / 2) + "\xFF\xD9" << true << true
            << false;
        // 128 by 96 is four times the area of the 64 by 48 picture. The header is readable, but
        // the data runs out long before the claimed picture is filled.
        QTest::newRow("claims a larger picture than its data")
            << withClaimedSize(intact, 128, 96) << true << true << false;
        QTest::newRow("bytes after the end-of-image marker")
            << intact + trailing << true << true << true;
        // Bytes after the end must neither count as a problem nor hide the damage before them.
        QTest::newRow("damaged, bytes after its end")
            << withRandomBytes(intact) + trailing << true << true << false;
        QTest::newRow("cut, no end-of-image marker")
            << intact.chopped(intact.size() / 3) << false << true << false;
        // The inserted segment's length of 6 covers its own two bytes and four of content, the
        // marker among them. Cutting off the last third removes the real end marker, so a plain
        // search for FF D9 would find this one and wrongly call the frame complete. The marker
        // must be looked for after the segments.
        QTest::newRow("cut, an end-of-image marker only in an earlier segment")
            << QByteArray(intact)
                   .insert(intact.indexOf("\xFF\xDA"), thumbnailSegment)
                   .chopped(intact.size() / 3)
            << false << true << false;
        // Completeness is judged apart from the header, so it stays true here, while a picture
        // whose header cannot be read is never reported as fine.
        QTest::newRow("header unreadable")
            << withClaimedSize(intact, 0, 0) << true << false << false;
    }
    void frameInspection() {
        QFETCH(QByteArray, frame);
        QFETCH(bool, complete);
        QFETCH(bool, headerOk);
        QFETCH(bool, pictureOk);
        FrameInspector inspector;
        // Twice with one inspector: a failure leaves nothing behind for the next frame.
        for (int pass = 0; pass < 2; ++pass) {
            const FrameFindings findings = inspector.inspect(frame);
            QCOMPARE(findings.empty, false);
            QCOMPARE(findings.complete, complete);
            QCOMPARE(findings.headerOk, headerOk);
            QCOMPARE(findings.pictureOk, pictureOk);
            // The same for each row, because none of the changes touches the EXIF block.
            QVERIFY(findings.metadataOk);
            QVERIFY(inspector.inspect(buildFrame(noisyPicture())).pictureOk);
        }
    }

    // Frames inspected on the workers come back to their own tickets, whatever the order in which
    // they are taken, also when more is submitted than may wait at once.
    void inspectionsOnWorkersKeepTheirFrames() {
        const QByteArray intact = buildFrame(noisyPicture(640, 480, 3), {}, 95);
        const QByteArray damaged = withRandomBytes(intact);
        // Guards the test itself: at 200 KB or more a frame, 40 frames come to at least 8000 KB.
        // Smaller frames might never fill the queue.
        QVERIFY(intact.size() > 200 * 1024);
        FrameInspections inspections(3);
        QList<FrameInspections::Ticket> tickets;
        // Everything is submitted before the first take, so submit must not wait for a result to
        // be taken, or this loop would never end.
        for (int i = 0; i < 40; ++i) // some 10 MB
            tickets.append(inspections.submit(i % 3 == 0 ? damaged : intact));
        // Taken in reverse of the submitted order. Every third frame is damaged, so a result
        // handed to a neighbour's ticket shows up: ticket 39 must be damaged and 38 intact.
        for (int i = static_cast<int>(tickets.size()) - 1; i >= 0; --i)
            QCOMPARE(inspections.take(tickets[i]).pictureOk, i % 3 != 0);
    }

    // A card pulled at any operation stops the check with the card's error, however the system
    // reports the pull; no file is called damaged for it, and what was read to its end before is
    // still told.
    void pulledCardStopsTheCheck_data() {
        QTest::addColumn<FileError>("pulled");
        QTest::newRow("slot empty (device unavailable)") << FileError::DeviceUnavailable;
        QTest::newRow("unmounted (not found)") << FileError::NotFound;
        QTest::newRow("device fails (read error)") << FileError::ReadError;
        QTest::newRow("other error") << FileError::Other;
    }
    void pulledCardStopsTheCheck() {
        QFETCH(FileError, pulled);
        QTemporaryDir dir;
        const QString record = writeSmallCard(dir.path());
        RecordingSpec gap = smallRecordingSpec();
        gap.missing = {4};
        writeRecording(QDir(record).filePath(u"20080207_073000"_s), gap);
        // The card already had an intact frame 4 in this folder, and leaving it out of the new
        // spec does not delete it. Without this line there would be no gap to report.
        QFile::remove(frameFile(QDir(record).filePath(u"20080207_073000"_s), 4));
        const QStringList gapLine{u"20080207_073000: djpeg004.jpg が欠けています"_s};
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        // A run without a pull comes first: it proves the gap is found, and its log lists the
        // operations at which the card can be pulled.
        QCOMPARE(texts(checkFolder(files, dir.path()).problems), gapLine);
        const QStringList log = files.log();
        const auto secondRecording = std::find_if(log.cbegin(), log.cend(), [](const QString& e) {
            return e.contains(u"20080207_073001"_s);
        });
        // The number of operations before the second recording is touched. From a pull at this
        // index on, the first recording has been read to its end.
        const int firstRecordingRead = static_cast<int>(secondRecording - log.cbegin());

        // One full check for each operation of the undisturbed run. This relies on the check
        // asking for files in the same order every time.
        for (int at = 0; at < log.size(); ++at) {
            // The count starts again at zero, so at points to the same operation as in log.
            files.resetCount();
            files.pullCardAt(at, pulled);
            const CheckReport report = checkFolder(files, dir.path());
            const QString where = u"pulled at %1 (%2)"_s.arg(at).arg(log[at]);
            if (report.outcome == CheckReport::Outcome::Unreadable) {
                // The card root (listed, looked at) and its record folder.
                QVERIFY2(at < 4, qPrintable(where));
                // While the folder itself is being opened, the error is passed on as the system
                // gave it.
                QCOMPARE(report.folderError, pulled);
            } else {
                QVERIFY2(report.outcome == CheckReport::Outcome::CardLost, qPrintable(where));
                // Once the check is under way, the different errors of a pull all become
                // DeviceUnavailable.
                QCOMPARE(report.folderError, FileError::DeviceUnavailable);
                // The first file the check asked for once the card was gone.
                const QStringList asked = files.log().mid(at);
                QVERIFY2(std::any_of(asked.cbegin(), asked.cend(),
                                     [&](const QString& e) {
                                         // A log entry is the operation, a space and the path.
                                         // Taking everything from the second field on keeps paths
                                         // with spaces whole: "read /a b.jpg" gives "/a b.jpg".
                                         return e.section(u' ', 1) == report.failedPath;
                                     }),
                         qPrintable(where + u": "_s + report.failedPath));
            }
            const QStringList found = texts(report.problems);
            // The gap is told only if the first recording was finished before the pull. An earlier
            // pull must leave the list empty, not report frames that could not be read as missing.
            QVERIFY2(found == (at >= firstRecordingRead ? gapLine : QStringList{}),
                     qPrintable(where + u": "_s + found.join(u"; "_s)));
        }
    }

    // A folder none of whose sub-folders holds a frame holds no recordings; a folder without
    // frames beside real recordings (an empty one, Documents/) is no recording either.
    void folderWithoutRecordings_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("fileInEach"); // "" for none
        QTest::addColumn<bool>("cardRoot");
        QTest::newRow("empty folder") << QStringList{} << QString() << false;
        QTest::newRow("only empty sub-folders")
            << QStringList{u"a"_s, u"b"_s} << QString() << false;
        QTest::newRow("folders of other files")
            << QStringList{u"Documents"_s, u"Music"_s} << u"notes.txt"_s << false;
        QTest::newRow("folders of a param.ini alone")
            << QStringList{u"Documents"_s} << u"param.ini"_s << false;
        QTest::newRow("card with an empty record folder") << QStringList{} << QString() << true;
    }
    void folderWithoutRecordings() {
        QFETCH(QStringList, folders);
        QFETCH(QString, fileInEach);
        QFETCH(bool, cardRoot);
        QTemporaryDir dir;
        QString checked = dir.path();
        if (cardRoot) {
            // Zero recordings, with the rest of the card in place. The record folder is then made
            // explicitly, so that it exists and is empty.
            writeSmallCard(dir.path(), 0);
            QDir().mkpath(recordFolderOf(dir.path()));
        }
        for (const QString& folder : folders) {
            QDir(dir.path()).mkpath(folder);
            if (!fileInEach.isEmpty())
                QVERIFY(writeFile(dir.filePath(folder + u'/' + fileInEach), "text"));
        }
        LinuxFileSystem files;
        const CheckReport report = checkFolder(files, checked);
        QCOMPARE(report.outcome, CheckReport::Outcome::NoRecordings);
        QVERIFY2(report.problems.isEmpty(), qPrintable(texts(report.problems).join(u'\n')));

        const CliRun run = runCli({u"check"_s, checked});
        // Finding no recordings shares exit status 2 with an unreadable folder, and the message
        // goes to the error output only.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.errLines(),
                 QStringList{u"movra-cli: "_s + checked + u" に記録が見つかりません"_s});

        // With a recording beside them, the other folders are still no recordings.
        writeRecording(QDir(dir.path()).filePath(u"z"_s), smallRecordingSpec());
        const CheckReport withRecording = checkFolder(files, checked);
        // On a card root only the record folder is searched, so a recording put beside it at the
        // root is not counted and the outcome stays NoRecordings.
        QCOMPARE(withRecording.outcome,
                 cardRoot ? CheckReport::Outcome::NoRecordings : CheckReport::Outcome::Done);
        QCOMPARE(withRecording.recordings, cardRoot ? 0 : 1);
        QCOMPARE(texts(withRecording.problems), QStringList());
    }

    void unreadableFolderChecksNothing() {
        QTemporaryDir dir;
        writeSmallCard(dir.path());
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        // The card root can still be listed; only its record folder fails. That is enough to make
        // the whole check Unreadable.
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
        // Gives true for the first four calls and false on the fifth. The expected count of 5
        // shows that the file just read is included when the check stops.
        observer.keepGoing = [&reads] { return ++reads < 5; };
        const CheckReport report = checkFolder(files, dir.path(), observer);
        QCOMPARE(report.outcome, CheckReport::Outcome::Cancelled);
        QCOMPARE(report.filesRead, 5);
    }

    void commandLineLinesAndExitStatus() {
        QTemporaryDir clean;
        writeSmallCard(clean.path());
        // The exit status is 0 when nothing is found, 1 when there are problems and 2 when the
        // folder could not be checked.
        CliRun run = runCli({u"check"_s, clean.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(),
                 QStringList{
                     u"3 件の記録を点検しました（41 ファイル）。問題は見つかりませんでした。"_s});

        QTemporaryDir damaged;
        writeDamagedCard(damaged.path());
        run = runCli({u"check"_s, damaged.path()});
        QCOMPARE(run.exitCode, 1);
        QStringList lines = run.outLines();
        // The summary is printed last and must be taken off before sorting, which would mix it in
        // with the problem lines.
        const QString summary = lines.takeLast();
        QVERIFY2(
            summary.endsWith(u"%1 件の問題が見つかりました。"_s.arg(damagedCardProblems().size())),
            qPrintable(summary));
        lines.sort();
        QCOMPARE(lines, texts(damagedCardProblems()));
        // The comparison above uses problemText on both sides, so it would not notice a changed
        // wording. This line pins the text of one problem as the user sees it.
        QVERIFY(lines.contains(u"gap: djpeg004.jpg 〜 djpeg005.jpg が欠けています"_s));

        run = runCli({u"check"_s, clean.filePath(u"no such folder"_s)});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(u"を読めません"_s));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in a
// source file with Q_OBJECT, which is why the generated moc file is included at the end.
QTEST_GUILESS_MAIN(TestCardCheck)
#include "test_card_check.moc"
