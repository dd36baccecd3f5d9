/*
 * Writes recordings to disk, builds the frame table from the path of a first frame and compares
 * entries, counts and progress totals with what was written. A RecordingSpec says which frames are
 * left out or empty; write() turns it into a folder, and load() runs buildFrameTable on it and
 * gathers the outputs in a Loaded. Because a frame's X reading follows from its number, the
 * expected text of an entry can be worked out without reading the file back.
 */
#include "platform/file_system.h"
#include "recording/frame_table.h"
#include "recording/read_cache.h"
#include "support/failing_file_system.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(movra::fixtures::RecordingSpec)

namespace {

struct Loaded {
    LoadedRecording table;
    FrameTableResult result;
    FrameInfo info;
    RecordingParams params;
    QList<int> progressTotals;
};

Loaded load(const QString& firstFrame) {
    Loaded loaded;
    // A new cache for this call, so nothing read for an earlier recording can answer for this one.
    ReadCache cache(movra::fakes::machineFiles());
    FrameTableHooks hooks;
    hooks.beforeFile = [&](int total) { loaded.progressTotals.append(total); };
    loaded.result =
        buildFrameTable(firstFrame, loaded.table, loaded.info, loaded.params, cache, hooks);
    return loaded;
}

// Frame k's readings: X = k / 100, so every entry shows which file it came from.
ExifOptions exifOf(int k) {
    ExifOptions options;
    options.gReadings = gReadingBytes(k / 100.0, 0, 0);
    return options;
}

// Frame 125 has X = 1.25, whose four bytes 0125 become "01.25": two characters, a point, two
// characters. The text is built here and not taken from textX(), so the two can be compared.
QString gTextOf(int k) {
    const QByteArray x = gReadingBytes(k / 100.0, 0, 0);
    return QString::fromLatin1(x.left(2) + '.' + x.mid(2, 2));
}

RecordingSpec spec(int frames) {
    RecordingSpec s;
    s.frameCount = frames;
    s.exifOfFrame = exifOf;
    return s;
}

} // namespace

class TestFrameTable : public QObject {
    Q_OBJECT

private:
    // Test functions and rows share this directory. write() counts up to give each recording its
    // own folder, as files left by an earlier row would change the counts.
    QTemporaryDir dir;
    int counter = 0;

    QString write(const RecordingSpec& recording) {
        return writeRecording(dir.filePath(QString::number(++counter)), recording);
    }

private Q_SLOTS:
    // The expected values fit two rules. S is the number of frame files, but at least 193. The
    // count is the smaller of S less the empty frames and the highest frame number that has a
    // path: 200 frames with 1 and 90 empty give 198, while 150 frames with 150 empty give the
    // smaller of 192 and 150.
    void table_data() {
        QTest::addColumn<RecordingSpec>("recording");
        QTest::addColumn<QStringList>("otherFiles");
        QTest::addColumn<int>("lastIndex");  // S
        QTest::addColumn<int>("frameCount"); // after the trim

        QTest::newRow("150 frames") << spec(150) << QStringList() << 193 << 150;
        RecordingSpec thumbs = spec(150);
        thumbs.thumbsDb = true;
        QTest::newRow("Thumbs.db") << thumbs << QStringList() << 193 << 150;
        RecordingSpec gap = spec(150);
        gap.missing = {3};
        QTest::newRow("missing frame 3 stays a gap") << gap << QStringList() << 193 << 150;
        RecordingSpec emptyLast = spec(150);
        emptyLast.empty = {150};
        QTest::newRow("empty frame absorbed by the trim")
            << emptyLast << QStringList() << 193 << 150;
        RecordingSpec manyEmpty = spec(200);
        manyEmpty.empty = {17};
        QTest::newRow("200 frames, one empty") << manyEmpty << QStringList() << 200 << 199;
        RecordingSpec twoEmpty = spec(200);
        twoEmpty.empty = {1, 90};
        QTest::newRow("200 frames, two empty") << twoEmpty << QStringList() << 200 << 198;
        QTest::newRow("more than 193 frames") << spec(250) << QStringList() << 250 << 250;
        RecordingSpec zero = spec(150);
        zero.extraNumbers = {0};
        QTest::newRow("djpeg000") << zero << QStringList() << 193 << 150;
        // With 200 left out and 500 added the folder still holds 200 frame files, so S stays 200.
        // Number 500 has no entry in such a table, and 199 is the highest number left with a path.
        RecordingSpec above = spec(200);
        above.missing = {200};
        above.extraNumbers = {500};
        QTest::newRow("number above the table") << above << QStringList() << 200 << 199;
        QTest::newRow("capitals and other files")
            << spec(150) << QStringList{u"DJPEG151.JPG"_s, u"djpeg152.jpeg"_s, u"notes.txt"_s}
            << 193 << 150;
        // What macOS and Windows leave beside the frames is no frame and not counted: the
        // same table as without them.
        QStringList otherSystems{u".DS_Store"_s, u"desktop.ini"_s, u"THUMBS.DB"_s,
                                 u"._param.ini"_s};
        // With the four names above this adds 204 files, which would push S past 200 if they were
        // counted.
        for (int k = 1; k <= 200; ++k)
            otherSystems.append(u"._"_s + frameName(k));
        QTest::newRow("200 frames, one empty, files of other systems")
            << manyEmpty << otherSystems << 200 << 199;
        RecordingSpec noParam = spec(150);
        noParam.paramIni.reset();
        QTest::newRow("no param.ini") << noParam << QStringList() << 193 << 150;
    }

    void table() {
        QFETCH(RecordingSpec, recording);
        QFETCH(QStringList, otherFiles);
        const QString first = write(recording);
        const QString folder = folderOfPath(first);
        for (const QString& name : otherFiles)
            writeFile(folder + name, QByteArray("not a frame"));
        const Loaded loaded = load(first);

        QVERIFY(!loaded.result.firstFrameMissing);
        QCOMPARE(loaded.result.recordingFolder, folder);
        QTEST(loaded.table.lastIndex(), "lastIndex");
        QTEST(int{loaded.result.frameCount}, "frameCount");
        // Runs past the last written frame up to S, so the entries that pad the table are checked
        // too: with 150 frames, 151 to 193 must have neither path nor text.
        for (int k = 1; k <= loaded.table.lastIndex(); ++k) {
            const bool written = k <= recording.frameCount && !recording.missing.contains(k);
            QCOMPARE(loaded.table.frames[k].path, written ? folder + frameName(k) : QString());
            const bool read = written && !recording.empty.contains(k);
            QCOMPARE(loaded.table.frames[k].textX(), read ? gTextOf(k) : QString());
        }
        const int firstWritten = recording.missing.contains(1) ? 2 : 1;
        QCOMPARE(loaded.result.firstFramePath.value_or(QString()),
                 folder + frameName(firstWritten));
        // One bar step for every file of the folder.
        const int files =
            static_cast<int>(QDir(folder).entryList(QDir::Files | QDir::Hidden).size());
        // The list has to include hidden files, or names such as .DS_Store would be missing from
        // the expected number of steps.
        QCOMPARE(loaded.progressTotals.size(), files);
    }

    // The path is what tells an empty frame from a gap: both have no readings, but a gap's path is
    // empty too.
    void emptyFrameKeepsItsEntryButNoReadings() {
        RecordingSpec recording = spec(150);
        recording.empty = {10};
        const Loaded loaded = load(write(recording));
        QVERIFY(!loaded.table.frames[10].path.isEmpty());
        QCOMPARE(loaded.table.frames[10].textX(), QString());
        QCOMPARE(loaded.table.frames[10].g.composite, 0.0);
    }

    void frameZeroIsReadButNotCounted() {
        RecordingSpec recording = spec(150);
        recording.extraNumbers = {0};
        const Loaded loaded = load(write(recording));
        QVERIFY(loaded.table.frames[0].path.endsWith(u"djpeg000.jpg"_s));
        QCOMPARE(loaded.table.frames[0].textX(), u"00.00"_s);
        QCOMPARE(loaded.result.frameCount, std::int16_t{150});
    }

    void progressTotalCountsFramesLessOne() {
        RecordingSpec recording = spec(150);
        recording.thumbsDb = true;
        const Loaded loaded = load(write(recording));
        // 152 files: 150 frames, param.ini, Thumbs.db → n = 150, the bar counts to 149.
        QVERIFY(!loaded.progressTotals.isEmpty());
        QCOMPARE(loaded.progressTotals.first(), 149);
    }

    void missingFirstFrameLeavesTheTable() {
        Loaded loaded = load(write(spec(150)));
        // A copy to compare with after the second call, which is given a folder that does not
        // exist. The entries must stay as they were, although the result still names the new
        // folder.
        const LoadedRecording before = loaded.table;
        ReadCache cache(movra::fakes::machineFiles());
        const QString missing = dir.filePath(u"gone/djpeg001.jpg"_s);
        const FrameTableResult result =
            buildFrameTable(missing, loaded.table, loaded.info, loaded.params, cache);
        QVERIFY(result.firstFrameMissing);
        QCOMPARE(result.recordingFolder, dir.filePath(u"gone/"_s));
        QVERIFY(loaded.table.frames == before.frames);
    }

    // The first frame given need not be frame 1; a folder whose frames all lie out of the
    // table's range keeps no entries.
    void noFrameFiles() {
        const QString folder = dir.filePath(u"none/"_s);
        writeFile(folder + u"param.ini"_s, paramIniBytes(ParamIni{}));
        writeFile(folder + u"DJPEG001.JPG"_s, QByteArray("x"));
        const Loaded loaded = load(folder + u"DJPEG001.JPG"_s);
        // The file given does exist, so it is not reported missing. Its capital name makes it no
        // frame, which leaves a count of 0 and no first path.
        QVERIFY(!loaded.result.firstFrameMissing);
        QCOMPARE(loaded.result.frameCount, std::int16_t{0});
        QVERIFY(!loaded.result.firstFramePath);
    }

    void firstPlayedFrameSkipsGaps() {
        RecordingSpec recording = spec(150);
        recording.missing = {1, 2};
        const QString folder = folderOfPath(write(recording));
        const Loaded loaded = load(folder + frameName(3));
        QCOMPARE(loaded.result.firstFramePath.value_or(QString()), folder + frameName(3));
    }
};

QTEST_GUILESS_MAIN(TestFrameTable)
#include "test_frame_table.moc"
