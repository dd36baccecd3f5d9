/*
 * Builds frame files with a chosen Exif layout, writes them to disk and checks what
 * readCaptureTime, readFrameInfo and hasCameraMarker make of them. Most cases are rows of one
 * table: readAll fills the results with known earlier values, runs the three readers on one file
 * and reports what changed. The expected columns therefore show both what is read and what a
 * reader must leave alone. The remaining tests cover missing files, folders and the cache.
 */
#include "recording/frame_reader.h"
#include "recording/read_cache.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

// Lets the options travel through a QTest column, so a row describes its file and the test builds
// it.
Q_DECLARE_METATYPE(movra::fixtures::ExifOptions)

namespace {

// What one frame file gives to the three readers, starting from a known earlier state.
struct ReadOutcome {
    QString captureTime;
    QString gx, gy, gz;
    // What readFrameInfo returned. It needs both the marker and param.ini, while markerClear
    // depends on the frame file alone.
    bool cameraFrame = false;
    bool markerClear = false;
    // Tells whether param.ini was reached, which can happen even when cameraFrame is false.
    bool paramsTouched = false;
};

const QString EarlierTime = u"earlier"_s;
const QString EarlierG = u"99.99"_s;

// "9999" on every axis: 99.99.
GReadingCharacters earlierReadings() {
    GReadingCharacters readings;
    readings.bytes.fill('9');
    return readings;
}

ReadOutcome readAll(const QString& path) {
    // Starting with values keeps the dereferences below valid when a reader changes nothing, and
    // makes an untouched field recognisable.
    FrameInfo info{EarlierTime, earlierReadings()};
    // The offset of -1 is the mark that paramsTouched is compared with, so the param.ini used here
    // must not give -1 itself.
    RecordingParams params{std::int16_t{-1}, u"earlier"_s};
    ReadOutcome outcome;
    readCaptureTime(path, info, movra::fakes::FreshReads());
    // Works on the same info as the call before it, so the outcome combines what both readers
    // stored.
    outcome.cameraFrame = readFrameInfo(path, info, params, movra::fakes::FreshReads());
    outcome.markerClear = hasCameraMarker(movra::fakes::machineFiles(), path);
    outcome.captureTime = *info.captureDateTime;
    outcome.gx = *info.gTextX();
    outcome.gy = *info.gTextY();
    outcome.gz = *info.gTextZ();
    outcome.paramsTouched = params.triggerOffset != std::int16_t{-1};
    return outcome;
}

} // namespace

class TestFrameReader : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    int counter = 0;

    // A frame in a folder of its own, with the camera's param.ini beside it.
    QString writeFrameFile(const QByteArray& bytes, bool withParamIni = true) {
        // A new folder for each file keeps one test's param.ini from being found beside another
        // test's frame.
        const QString folder = dir.filePath(QString::number(++counter));
        QString path = folder + u"/djpeg001.jpg"_s;
        writeFile(path, bytes);
        if (withParamIni)
            writeFile(folder + u"/param.ini"_s, paramIniBytes(ParamIni{}));
        return path;
    }

private Q_SLOTS:
    void readers_data() {
        QTest::addColumn<ExifOptions>("options");
        QTest::addColumn<int>("truncateTo"); // -1: whole file
        QTest::addColumn<QString>("captureTime");
        QTest::addColumn<QString>("gx");
        QTest::addColumn<QString>("gy");
        QTest::addColumn<QString>("gz");
        QTest::addColumn<bool>("cameraFrame");
        QTest::addColumn<bool>("markerClear");
        QTest::addColumn<bool>("paramsTouched");

        const ExifOptions plain;
        QTest::newRow("camera frame") << plain << -1 << u"2008:02:07 07:30:25"_s << u"01.25"_s
                                      << u"00.50"_s << u"10.00"_s << true << true << true;

        ExifOptions other = plain;
        other.captureTime = QByteArray("2007:11:23 14:05:09");
        other.gReadings = gReadingBytes(-0.3, 0.4, 0);
        // The sign takes the place of the first digit: -0.3 gives "-0.30" and 0.4 gives "00.40",
        // five characters each.
        QTest::newRow("negative reading") << other << -1 << u"2007:11:23 14:05:09"_s << u"-0.30"_s
                                          << u"00.40"_s << u"00.00"_s << true << true << true;

        ExifOptions markerOne = plain;
        markerOne.marker = {0, 0, 1};
        // A wrong marker changes only the two verdicts. The readings are still stored and
        // param.ini is still read.
        QTest::newRow("marker 0 0 1") << markerOne << -1 << u"2008:02:07 07:30:25"_s << u"01.25"_s
                                      << u"00.50"_s << u"10.00"_s << false << false << true;
        ExifOptions markerDigits = plain;
        // 48 is the character '0'. The marker is compared as byte values, so the digits do not
        // pass for zero.
        markerDigits.marker = {48, 48, 48};
        QTest::newRow("marker ASCII zeros")
            << markerDigits << -1 << u"2008:02:07 07:30:25"_s << u"01.25"_s << u"00.50"_s
            << u"10.00"_s << false << false << true;

        // The DateTimeOriginal entry at 202 or later and the UserComment entry at 402 or later
        // lie beyond the search ranges.
        ExifOptions farCapture = plain;
        // Padding by the difference puts the entry at exactly 202. Everything after the padding
        // moves along, but the comment entry stays within its own wider range.
        farCapture.paddingBeforeDirectory = 202 - entryOffset(plain, 0x9003);
        // Guards the row itself: if the builder's layout changes, this fails rather than letting
        // the row test another offset.
        QVERIFY(entryOffset(farCapture, 0x9003) == 202);
        QTest::newRow("capture tag at 202") << farCapture << -1 << EarlierTime << u"01.25"_s
                                            << u"00.50"_s << u"10.00"_s << true << true << true;
        ExifOptions nearCapture = plain;
        // 200 is still found and 202 is not, which fixes the limit between two neighbouring even
        // offsets.
        nearCapture.paddingBeforeDirectory = 200 - entryOffset(plain, 0x9003);
        QTest::newRow("capture tag at 200")
            << nearCapture << -1 << u"2008:02:07 07:30:25"_s << u"01.25"_s << u"00.50"_s
            << u"10.00"_s << true << true << true;
        ExifOptions farComment = plain;
        // The same padding pushes the capture entry beyond its range, so the time stays at its
        // earlier value too. Finding no comment entry does not stop param.ini from being read.
        farComment.paddingBeforeDirectory = 402 - entryOffset(plain, 0x9286);
        QVERIFY(entryOffset(farComment, 0x9286) == 402);
        QTest::newRow("comment tag at 402") << farComment << -1 << EarlierTime << EarlierG
                                            << EarlierG << EarlierG << false << false << true;
        ExifOptions nearComment = plain;
        nearComment.paddingBeforeDirectory = 400 - entryOffset(plain, 0x9286);
        QTest::newRow("comment tag at 400") << nearComment << -1 << EarlierTime << u"01.25"_s
                                            << u"00.50"_s << u"10.00"_s << true << true << true;

        ExifOptions odd = plain;
        // The tags are looked for at even offsets only, so an entry shifted by one byte is passed
        // over.
        odd.oddTagOffset = true;
        QTest::newRow("tags at odd offsets") << odd << -1 << EarlierTime << EarlierG << EarlierG
                                             << EarlierG << false << false << true;

        // The word 0x9003 in data before the real entry is taken as the tag: its followers
        // then give count 5 and value offset 0, the first four bytes of the TIFF data.
        ExifOptions decoyCapture = plain;
        decoyCapture.decoyWord = 0x9003;
        decoyCapture.decoyFollowers = {2, 5, 0, 0};
        // A count of 5 yields four characters because the last one is taken as the terminator. The
        // explicit length keeps the zero byte in the expected text.
        QTest::newRow("capture tag word in data")
            << decoyCapture << -1 << QString::fromLatin1("II*\0", 4) << u"01.25"_s << u"00.50"_s
            << u"10.00"_s << true << true << true;
        ExifOptions decoyComment = plain;
        decoyComment.decoyWord = 0x9286;
        // In order: type 7, the two halves of the count 128, and the low half of the offset.
        // 0x8000 is -32768 as a signed 16-bit number, and such an offset ends readFrameInfo before
        // param.ini.
        decoyComment.decoyFollowers = {7, 128, 0, 0x8000};
        QTest::newRow("comment tag word in data")
            << decoyComment << -1 << u"2008:02:07 07:30:25"_s << EarlierG << EarlierG << EarlierG
            << false << false << false;

        ExifOptions negativeCapture = plain;
        // A negative capture offset only leaves the time unchanged; the comment is found and read
        // as usual.
        negativeCapture.captureOffsetOverride = 0x8000;
        QTest::newRow("capture offset 0x8000") << negativeCapture << -1 << EarlierTime << u"01.25"_s
                                               << u"00.50"_s << u"10.00"_s << true << true << true;
        ExifOptions negativeComment = plain;
        // As a signed 16-bit number this is -16. The outcome is that of the decoy above: no
        // readings and no param.ini.
        negativeComment.userCommentOffsetOverride = 0xfff0;
        QTest::newRow("comment offset 0xfff0")
            << negativeComment << -1 << u"2008:02:07 07:30:25"_s << EarlierG << EarlierG << EarlierG
            << false << false << false;
        ExifOptions countOne = plain;
        // Less the terminator, nothing is left, so the time becomes empty instead of keeping its
        // earlier value.
        countOne.captureCount = 1;
        QTest::newRow("count 1") << countOne << -1 << QString() << u"01.25"_s << u"00.50"_s
                                 << u"10.00"_s << true << true << true;
        ExifOptions countNegative = plain;
        // 0x8005 is -32763 as a signed 16-bit number. It ends like a count of 1, with an empty
        // time.
        countNegative.captureCount = 0x8005;
        QTest::newRow("negative count") << countNegative << -1 << QString() << u"01.25"_s
                                        << u"00.50"_s << u"10.00"_s << true << true << true;
        ExifOptions beyondEnd = plain;
        // 0x7000 is 28672, positive but past the end of the file. Unlike a negative offset, it
        // lets readFrameInfo go on to param.ini.
        beyondEnd.captureOffsetOverride = 0x7000;
        beyondEnd.userCommentOffsetOverride = 0x7000;
        QTest::newRow("values past the end") << beyondEnd << -1 << EarlierTime << EarlierG
                                             << EarlierG << EarlierG << false << false << true;

        ExifOptions noEntries = plain;
        noEntries.captureTime.reset();
        noEntries.gReadings.reset();
        QTest::newRow("no entries") << noEntries << -1 << EarlierTime << EarlierG << EarlierG
                                    << EarlierG << false << false << true;

        QTest::newRow("truncated inside the directory")
            << plain << 45 << EarlierTime << EarlierG << EarlierG << EarlierG << false << false
            << true;
        // The cut at 160 bytes falls after the capture time and before the end of the readings. No
        // axis may take a partial value.
        QTest::newRow("truncated inside the readings")
            << plain << 160 << u"2008:02:07 07:30:25"_s << EarlierG << EarlierG << EarlierG << false
            << false << true;
        QTest::newRow("two bytes") << plain << 2 << EarlierTime << EarlierG << EarlierG << EarlierG
                                   << false << false << true;
        QTest::newRow("empty file") << plain << 0 << EarlierTime << EarlierG << EarlierG << EarlierG
                                    << false << false << true;
    }

    void readers() {
        QFETCH(ExifOptions, options);
        QFETCH(int, truncateTo);
        QByteArray bytes = buildFrame(testPicture(), options);
        // Zero is a real length, used by the empty file row; only -1 means the whole file.
        if (truncateTo >= 0)
            bytes.truncate(truncateTo);
        const ReadOutcome outcome = readAll(writeFrameFile(bytes));
        // QTEST fetches the named column itself, so the expected values need no QFETCH.
        QTEST(outcome.captureTime, "captureTime");
        QTEST(outcome.gx, "gx");
        QTEST(outcome.gy, "gy");
        QTEST(outcome.gz, "gz");
        QTEST(outcome.cameraFrame, "cameraFrame");
        QTEST(outcome.markerClear, "markerClear");
        QTEST(outcome.paramsTouched, "paramsTouched");
    }

    void emptyPathChangesNothing() {
        // An empty path names no folder either, so param.ini is not read, in contrast to the empty
        // file in the table.
        const ReadOutcome outcome = readAll(QString());
        QCOMPARE(outcome.captureTime, EarlierTime);
        QCOMPARE(outcome.gx, EarlierG);
        QVERIFY(!outcome.cameraFrame);
        QVERIFY(!outcome.paramsTouched);
    }

    void withoutParamIniOnlyTheMarkerTestPasses() {
        const QString path = writeFrameFile(buildFrame(testPicture()), false);
        FrameInfo info;
        RecordingParams params;
        // The marker test passes on the same file, so this refusal comes from the missing
        // param.ini.
        QVERIFY(!readFrameInfo(path, info, params, movra::fakes::FreshReads()));
        QVERIFY(hasCameraMarker(movra::fakes::machineFiles(), path));
        // The readings are stored even though the call returned false, so a caller cannot take
        // filled readings as a sign of success.
        QCOMPARE(*info.gTextX(), u"01.25"_s);
        QVERIFY(!params.triggerOffset);
    }

    // The readers read a value that lies beyond the first bytes they keep in memory.
    void valueFarIntoTheFile() {
        ExifOptions options;
        // Moves the directory further into the file while the comment entry stays within the range
        // that is searched.
        options.paddingBeforeDirectory = 300;
        QByteArray bytes = buildFrame(testPicture(), options);
        const int start = 10000;
        // Fills up with zeros so that the new value begins at exactly 10000. The built frame has
        // to be shorter than that.
        bytes.append(QByteArray(start - bytes.size(), '\0'));
        QByteArray comment(128, '\0');
        // Four digits for each axis: 0230, 0100 and 0050 read as 02.30, 01.00 and 00.50. They end
        // at 111, within the 128 bytes.
        comment.replace(99, 12, QByteArray("023001000050"));
        bytes.append(comment);
        // Point the UserComment entry (found first at its place) at the far value.
        const int entry = entryOffset(options, 0x9286);
        // Exif offsets count from the TIFF header, which begins 12 bytes into the file, so 10000
        // is written as 9988.
        const int value = start - 12;
        // The offset field follows the tag, type and count, 8 bytes into the entry, low byte
        // first: 9988 is 0x2704, stored as 04 27.
        bytes[entry + 8] = static_cast<char>(value & 0xff);
        bytes[entry + 9] = static_cast<char>(value >> 8);
        const QString path = writeFrameFile(bytes);
        // The second pass is answered from what the cache holds.
        ReadCache cache(movra::fakes::machineFiles());
        for (int pass = 0; pass < 2; ++pass) {
            // New objects in each pass, so the second cannot succeed on values left by the first.
            FrameInfo info;
            RecordingParams params;
            QVERIFY(readFrameInfo(path, info, params, cache));
            QCOMPARE(*info.gTextX(), u"02.30"_s);
            QCOMPARE(*info.gTextZ(), u"00.50"_s);
        }
    }

    void folderIsNotAFrame() {
        FrameInfo info;
        RecordingParams params;
        // The path exists but cannot be read as a file. It must be refused without storing a
        // reading.
        QVERIFY(!readFrameInfo(dir.path(), info, params, movra::fakes::FreshReads()));
        QVERIFY(!info.gTextX());
        QVERIFY(!hasCameraMarker(movra::fakes::machineFiles(), dir.path()));
    }
};

QTEST_GUILESS_MAIN(TestFrameReader)
#include "test_frame_reader.moc"
