/*
 * Checks the G series of a loaded recording: the peak, the frame count left afterwards and the
 * entries filled in. write() turns a list of reading bytes into a recording; compute() loads it
 * with buildFrameTable, blanks what the load read and runs computePeakG over the same table. The
 * load has to come first, because the series pass works from the table's paths and the load's
 * count. The last test needs no files and compares the quick reading of axis numbers with the text
 * rules.
 */
#include "recording/frame_table.h"
#include "recording/g_series.h"
#include "recording/numbers.h"
#include "recording/read_cache.h"
#include "support/failing_file_system.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

using Readings = QList<QByteArray>; // twelve reading bytes per frame, "" for no UserComment

} // namespace

class TestGSeries : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    int counter = 0;

    // A recording whose frame k (from 1) carries readings[k - 1].
    QString write(const Readings& readings, const QList<int>& empty = {},
                  const QList<int>& missing = {}) {
        RecordingSpec recording;
        recording.frameCount = static_cast<int>(readings.size());
        recording.empty = empty;
        recording.missing = missing;
        // The list is captured by copy, so the stored function does not depend on the caller's
        // list staying alive. Index 0 belongs to frame 1. An empty entry takes the readings out of
        // the options, which is not the same as an empty frame file.
        recording.exifOfFrame = [readings](int k) {
            ExifOptions options;
            const QByteArray bytes = readings.value(k - 1);
            if (bytes.isEmpty())
                options.gReadings.reset();
            else
                options.gReadings = bytes;
            return options;
        };
        return writeRecording(dir.filePath(QString::number(++counter)), recording);
    }

    struct Computed {
        LoadedRecording table;
        std::int16_t frameCount = 0;
        double peak = 0;
    };

    // Loads the recording and computes its series, with the load's cache handed on or with a
    // fresh one: both must agree.
    Computed compute(const QString& first, bool cached) {
        Computed c;
        FrameInfo info;
        RecordingParams params;
        ReadCache loadCache(movra::fakes::machineFiles());
        const FrameTableResult loaded = buildFrameTable(first, c.table, info, params, loadCache);
        c.frameCount = loaded.frameCount;
        // Blank the series so that the second pass has to fill them itself.
        for (RecordedFrame& frame : c.table.frames) {
            frame.characters.reset();
            frame.g = {};
        }
        ReadCache freshCache(movra::fakes::machineFiles());
        // The count goes in as the load left it and is compared as it stands after this call:
        // three frames of which 1 and 3 are empty end at 1.
        c.peak = computePeakG(c.frameCount, c.table, info, params, cached ? loadCache : freshCache);
        return c;
    }

private Q_SLOTS:
    void peak_data() {
        QTest::addColumn<Readings>("readings");
        QTest::addColumn<QList<int>>("empty");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<int>("frameCountAfter");
        QTest::addColumn<double>("peak");

        // The composites are sqrt(0.3² + 0.4²) = 0.5, sqrt(1.25² + 0.5²) = 1.346, rounded to 1.35,
        // and 0.8. Frame 2 holds the peak, so leaving it out in the last row brings the peak down
        // to 0.8, while emptying 1 and 3 keeps it at 1.35.
        const Readings three{gReadingBytes(0.3, 0.4, 0), gReadingBytes(1.25, 0.5, 0),
                             gReadingBytes(0.8, 0, 0)};
        QTest::newRow("composites 0.5 1.35 0.8")
            << three << QList<int>{} << QList<int>{} << 3 << 1.35;
        QTest::newRow("negative X counts by its composite")
            << Readings{gReadingBytes(-1.5, 0, 0)} << QList<int>{} << QList<int>{} << 1 << 1.5;
        QTest::newRow("Y reading counts")
            << Readings{gReadingBytes(0, 2.5, 0)} << QList<int>{} << QList<int>{} << 1 << 2.5;
        // The last four characters are Z, 03.00. X and Y are zero, so the 3.0 comes from the
        // composite sqrt(0 + 0 + 9).
        QTest::newRow("Z takes no part but in the composite")
            << Readings{QByteArray("000000000300")} << QList<int>{} << QList<int>{} << 1 << 3.0;
        // X and Z are no numbers and count as 0; Y is 01.00, which makes the composite 1.0.
        QTest::newRow("garbage readings take no part")
            << Readings{QByteArray("abcd0100zzzz")} << QList<int>{} << QList<int>{} << 1 << 1.0;
        // Frames 1 to 3 of which the last is empty: the load counts it off once (3 → 2 after
        // the trim of 193), the series pass once more.
        QTest::newRow("empty last frame") << three << QList<int>{3} << QList<int>{} << 2 << 1.35;
        QTest::newRow("two empty frames") << three << QList<int>{1, 3} << QList<int>{} << 1 << 1.35;
        QTest::newRow("missing frame changes nothing")
            << three << QList<int>{} << QList<int>{2} << 3 << 0.8;
    }

    void peak() {
        QFETCH(Readings, readings);
        QFETCH(QList<int>, empty);
        QFETCH(QList<int>, missing);
        const QString first = write(readings, empty, missing);
        const QString folder = first.left(first.lastIndexOf(u'/') + 1);
        for (const bool cached : {false, true}) {
            Computed c = compute(folder + frameName(missing.contains(1) ? 2 : 1), cached);
            QTEST(int(c.frameCount), "frameCountAfter");
            QTEST(c.peak, "peak");
        }
    }

    void seriesEntries() {
        const QString first =
            write({gReadingBytes(1.25, 0.5, 0), QByteArray(), gReadingBytes(-0.3, 0.4, 0)});
        Computed c = compute(first, true);
        QCOMPARE(c.table.frames[1].textX(), u"01.25"_s);
        QCOMPARE(c.table.frames[1].g.composite, 1.35);
        // A frame without readings repeats the frame read before it.
        QCOMPARE(c.table.frames[2].textX(), u"01.25"_s);
        QCOMPARE(c.table.frames[2].g.composite, 1.35);
        // The bytes -030 are split after two characters into "-0" and "30", so the sign takes the
        // place of the first digit.
        QCOMPARE(c.table.frames[3].textX(), u"-0.30"_s);
        QCOMPARE(c.table.frames[3].g.composite, 0.5);
    }

    // Files that cannot be found leave the count at 2, unlike empty frames, which are taken off
    // it. The table is made by hand with nothing but paths, so no load has run before the series
    // pass.
    void allFramesMissingGivesZero() {
        LoadedRecording table;
        table.recreate(193);
        table.frames[1].path = dir.filePath(u"gone1.jpg"_s);
        table.frames[2].path = dir.filePath(u"gone2.jpg"_s);
        std::int16_t count = 2;
        FrameInfo info;
        RecordingParams params;
        QCOMPARE(computePeakG(count, table, info, params, movra::fakes::FreshReads()), 0.0);
        QCOMPARE(count, std::int16_t{2});
    }

    // The readings' numbers come from a quick path for the camera's usual "+012"; every four
    // characters, usual or not, must give exactly (sign of zero too) what the general rules give
    // for the axis's text "+0.12".
    void axisNumbersMatchTheTextRules() {
        // 15 characters in four places give 50625 texts, many of them unusual. For "+01a" the axis
        // text is "+0.1a": leadingNumber stops at the letter and gives 0.1, while plainNumber
        // gives nothing.
        const QByteArray alphabet = "+-0123456789 .a"_ba;
        int mismatches = 0;
        GReadingCharacters characters;
        for (const char a : alphabet)
            for (const char b : alphabet)
                for (const char c : alphabet)
                    for (const char d : alphabet) {
                        characters.bytes = {a, b, c, d, '0', '0', '0', '0', '0', '0', '0', '0'};
                        const QString text = characters.axisText(0);
                        const double leading = leadingNumber(text);
                        const double fast = axisNumber(characters, 0);
                        const auto whole = wholeAxisNumber(characters, 0);
                        const auto plain = plainNumber(text);
                        // 0.0 and -0.0 compare equal, so the sign bits are compared as well. That
                        // both optionals agree on having a value is checked before either is
                        // dereferenced.
                        const bool same =
                            fast == leading && std::signbit(fast) == std::signbit(leading) &&
                            whole.has_value() == plain.has_value() &&
                            (!whole ||
                             (*whole == *plain && std::signbit(*whole) == std::signbit(*plain)));
                        // The counter goes up for every mismatch, but only the first five are
                        // logged.
                        if (!same && ++mismatches <= 5)
                            qWarning() << "differs for" << text;
                    }
        QCOMPARE(mismatches, 0);
    }
};

QTEST_GUILESS_MAIN(TestGSeries)
#include "test_g_series.moc"
