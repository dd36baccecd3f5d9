#include "browser/thumbnail_list.h"
#include "recording/frame_info.h"
#include "rendering/picture_decoder.h"
#include "scene.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"
#include "support/screenshots.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

const QRgb Green = qRgb(0, 160, 0);
const QRgb ButtonFace = qRgb(0xf0, 0xf0, 0xf0);

bool isGreen(QRgb p) {
    return qGreen(p) > 120 && qRed(p) < 50 && qBlue(p) < 50;
}

bool isRed(QRgb p) {
    return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110;
}

bool isBlack(QRgb p) {
    return (p & 0xffffff) == 0;
}

// The first red pixel of an area, scanning rows from the top and each row from the left.
std::optional<QPoint> firstRed(const QImage& image, const QRect& area, bool byColumn) {
    std::optional<QPoint> best;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isRed(image.pixel(x, y)))
                continue;
            if (!best || (byColumn ? x < best->x() : y < best->y()))
                best = QPoint(x, y);
        }
    }
    return best;
}

// One recording per path ("" for an entry without a frame), peak 1.25 and shock unless given.
Recordings listOf(const QList<QString>& paths, const QList<double>& peaks = {},
                  const QList<TriggerKind>& kinds = {}) {
    Recordings list;
    for (int i = 0; i < paths.size(); ++i) {
        Recording recording = recordingOfFirstFrame(paths[i]);
        recording.peakG = peaks.value(i, 1.25);
        recording.triggerKind = kinds.value(i, TriggerKind::Shock);
        list.append(recording);
    }
    return list;
}

QList<ThumbnailRow> rowsOf(const Recordings& list, int thumbSize = 64) {
    const auto rows = buildThumbnailRows(movra::fakes::machineFiles(), list, thumbSize);
    return rows.value_or(QList<ThumbnailRow>{});
}

} // namespace

class TestThumbnails : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    // The first frame of a recording folder, as the camera names it.
    QString writeFrame(const QString& folder, const QImage& picture) {
        QDir().mkpath(dir.filePath(folder));
        QString path = dir.filePath(folder + u"/djpeg001.jpg"_s);
        writeFile(path, buildFrame(picture, ExifOptions{}, 90));
        return path;
    }

    QString greenFrame(const QString& folder, int width = 640, int height = 480) {
        return writeFrame(folder, testPicture(width, height, Green));
    }

    QList<QString> smallFrames(int count) {
        QList<QString> paths;
        for (int i = 0; i < count; ++i)
            paths.append(greenFrame(u"rec%1"_s.arg(i, 2, 10, QLatin1Char('0')), 32, 24));
        return paths;
    }

private Q_SLOTS:
    void geometry_data() {
        QTest::addColumn<int>("thumbSize");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRectF>("frameTwips"); // offX, offY, w, h
        QTest::addColumn<QPointF>("icon");
        QTest::addColumn<QPointF>("gText");
        QTest::addColumn<QPointF>("outerEnd");
        QTest::addColumn<QRect>("framePixels");

        // The frame ends above the peak's line (the last 180 twips): centred while it fits,
        // raised or made smaller when it would reach it.
        QTest::newRow("camera frame at 64: raised")
            << 64 << QSize(640, 480) << QRectF(0, 60, 960, 720) << QPointF(20, 700)
            << QPointF(460, 780) << QPointF(950, 950) << QRect(0, 4, 64, 48);
        QTest::newRow("camera frame at 128: centred")
            << 128 << QSize(640, 480) << QRectF(0, 240, 1920, 1440) << QPointF(20, 1660)
            << QPointF(1420, 1740) << QPointF(1910, 1910) << QRect(0, 16, 128, 96);
        // Above 160 pixels the icon and the peak grow with the thumbnail: twice as large at 320.
        QTest::newRow("camera frame at 320: larger marks")
            << 320 << QSize(640, 480) << QRectF(0, 600, 4800, 3600) << QPointF(40, 4280)
            << QPointF(3800, 4440) << QPointF(4790, 4790) << QRect(0, 40, 320, 240);
        QTest::newRow("upright frame: smaller, centred across")
            << 64 << QSize(480, 640) << QRectF(187.5, 0, 585, 780) << QPointF(20, 700)
            << QPointF(272.5, 780) << QPointF(950, 950) << QRect(13, 0, 39, 52);
        QTest::newRow("square frame: as high as the room above the peak")
            << 64 << QSize(100, 100) << QRectF(90, 0, 780, 780) << QPointF(20, 700)
            << QPointF(370, 780) << QPointF(950, 950) << QRect(6, 0, 52, 52);
        QTest::newRow("small frame keeps its size")
            << 64 << QSize(32, 24) << QRectF(240, 300, 480, 360) << QPointF(20, 700)
            << QPointF(220, 780) << QPointF(950, 950) << QRect(16, 20, 32, 24);
        QTest::newRow("exactly the box")
            << 128 << QSize(128, 128) << QRectF(90, 0, 1740, 1740) << QPointF(20, 1660)
            << QPointF(1330, 1740) << QPointF(1910, 1910) << QRect(6, 0, 116, 116);
        // 0.48 twips high: raised to one pixel after offY was taken from the thin height.
        QTest::newRow("sliver is at least a pixel")
            << 64 << QSize(2000, 1) << QRectF(0, 479.76, 960, 15) << QPointF(20, 714.52)
            << QPointF(460, 780) << QPointF(950, 950) << QRect(0, 32, 64, 1);
    }
    void geometry() {
        QFETCH(int, thumbSize);
        QFETCH(QSize, frame);
        QFETCH(QRectF, frameTwips);
        QFETCH(QPointF, icon);
        QFETCH(QPointF, gText);
        QFETCH(QPointF, outerEnd);
        QFETCH(QRect, framePixels);

        const ThumbnailGeometry g = thumbnailGeometry(thumbSize, frame);
        QCOMPARE(g.B, thumbSize * 15.0);
        QCOMPARE(g.BH, thumbSize * 15.0);
        QCOMPARE(g.W, frame.width() * 15.0);
        QCOMPARE(g.H, frame.height() * 15.0);
        QCOMPARE(QRectF(g.offX, g.offY, g.w, g.h), frameTwips);
        QCOMPARE(g.iconAt, icon);
        QCOMPARE(g.gTextAt, gText);
        QCOMPARE(g.outerEnd, outerEnd);
        QCOMPARE(g.framePixels, framePixels);
    }

    // Camera frames are decoded scaled down in the DCT, never at full size.
    void decodeSize_data() {
        QTest::addColumn<int>("thumbSize");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("camera frame at 64: 1/8") << 64 << QSize(640, 480) << QSize(80, 60);
        QTest::newRow("camera frame at 128: 1/4") << 128 << QSize(640, 480) << QSize(160, 120);
        QTest::newRow("camera frame at 192: 3/8") << 192 << QSize(640, 480) << QSize(240, 180);
        QTest::newRow("camera frame at 320: 1/2") << 320 << QSize(640, 480) << QSize(320, 240);
        QTest::newRow("odd size rounds up") << 64 << QSize(641, 481) << QSize(81, 61);
        QTest::newRow("small frame: its own size") << 64 << QSize(32, 24) << QSize(32, 24);
        QTest::newRow("1/2 too small: 5/8") << 64 << QSize(120, 90) << QSize(75, 57);
    }
    void decodeSize() {
        QFETCH(int, thumbSize);
        QFETCH(QSize, frame);
        QFETCH(QSize, decoded);
        QCOMPARE(jpegDecodeSize(frame, thumbnailGeometry(thumbSize, frame).framePixels.size()),
                 decoded);
    }

    void peakText_data() {
        QTest::addColumn<double>("peak");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.25") << 1.25 << u"1.25G"_s;
        QTest::newRow("half") << 0.5 << u"0.50G"_s;
        QTest::newRow("whole") << 2.0 << u"2.00G"_s;
        QTest::newRow("none read") << 0.0 << u"0.00G"_s;
        QTest::newRow("halves away from zero") << 1.005 << u"1.01G"_s;
        QTest::newRow("two digits") << 12.344 << u"12.34G"_s;
    }
    void peakText() {
        QFETCH(double, peak);
        QFETCH(QString, text);
        QCOMPARE(peakGText(peak), text);
    }

    // Where the parts land on the canvas, for small and large sizes and both icons.
    void drawing_data() {
        QTest::addColumn<int>("thumbSize");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRgb>("iconBackdrop");
        QTest::newRow("64, shock") << 64 << ShockKindText << qRgb(255, 255, 255);
        QTest::newRow("64, switch") << 64 << SwitchKindText << ButtonFace;
        QTest::newRow("64, no kind read") << 64 << QString() << ButtonFace;
        QTest::newRow("128, shock") << 128 << ShockKindText << qRgb(255, 255, 255);
        QTest::newRow("128, switch") << 128 << SwitchKindText << ButtonFace;
        QTest::newRow("320, shock") << 320 << ShockKindText << qRgb(255, 255, 255);
        QTest::newRow("320, switch") << 320 << SwitchKindText << ButtonFace;
    }
    void drawing() {
        QFETCH(int, thumbSize);
        QFETCH(QString, kind);
        QFETCH(QRgb, iconBackdrop);
        const Recordings list =
            listOf({greenFrame(u"20080207_073025"_s)}, {1.25}, {triggerKindOf(kind)});
        const QList<ThumbnailRow> rows = rowsOf(list, thumbSize);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].text, u"20080207_073025"_s);
        QCOMPARE(rows[0].tableIndex, 0);
        const QImage& p = rows[0].picture;
        QCOMPARE(p.size(), QSize(thumbSize, thumbSize));

        const ThumbnailGeometry g = thumbnailGeometry(thumbSize, QSize(640, 480));
        const QRect frame = g.framePixels;
        const int last = thumbSize - 1;
        // The outline round the canvas and the frame's own outline above and below it.
        for (const QPoint at : {QPoint(last, thumbSize / 2), QPoint(thumbSize / 2, last),
                                QPoint(0, thumbSize / 2), QPoint(thumbSize / 2, 0),
                                QPoint(thumbSize / 2, frame.top()), QPoint(24, frame.bottom() + 1)})
            QVERIFY2(isBlack(p.pixel(at)), qPrintable(u"(%1, %2)"_s.arg(at.x()).arg(at.y())));
        // White between the two outlines, the frame inside.
        QCOMPARE(p.pixel(thumbSize / 2, frame.top() - 2), qRgb(255, 255, 255));
        QVERIFY(isGreen(p.pixel(frame.center())));
        QVERIFY(isGreen(p.pixel(frame.left() + 1, frame.top() + 1 + frame.height() / 2)));

        // The icon: 16 pixels (twice that at 320) with its corner at the converted twips, its
        // backdrop showing in its transparent corner; on a small thumbnail it lies on the frame.
        const int scale = thumbSize > 160 ? thumbSize / 160 : 1;
        const int side = 16 * scale;
        const QPoint icon(qRound(g.iconAt.x() / 15), qRound(g.iconAt.y() / 15));
        QCOMPARE(p.pixel(icon) & 0xffffff, iconBackdrop & 0xffffff);
        QCOMPARE(p.pixel(icon + QPoint(side - 1, side - 1)) & 0xffffff, iconBackdrop & 0xffffff);
        QVERIFY(!isGreen(p.pixel(icon + QPoint(side / 2, side / 2))));
        QCOMPARE(isGreen(p.pixel(icon + QPoint(side / 2, -2))), icon.y() - 2 < frame.bottom());

        // The peak in red from the converted twips on, right of the icon; the number top left.
        const QPoint gText(qRound(g.gTextAt.x() / 15), qRound(g.gTextAt.y() / 15));
        const QRect band(QPoint(icon.x() + side + 1, frame.bottom() - 12 * scale),
                         QPoint(last - 1, last - 1));
        const auto leftmost = firstRed(p, band, true);
        QVERIFY(leftmost.has_value());
        QVERIFY2(leftmost->x() >= gText.x() && leftmost->x() <= gText.x() + 3,
                 qPrintable(QString::number(leftmost->x())));
        const auto topmost = firstRed(p, band, false);
        QVERIFY(topmost->y() >= gText.y() && topmost->y() <= gText.y() + 4);
        // The figure lies below the picture, never on it.
        QVERIFY2(topmost->y() > frame.bottom() + 1,
                 qPrintable(u"%1 %2"_s.arg(topmost->y()).arg(frame.bottom())));
        QVERIFY(firstRed(p, QRect(0, 0, 10 * scale, 13 * scale), false).has_value());
        QVERIFY(!firstRed(p, QRect(12 * scale, 0, thumbSize - 13 * scale, frame.top() - 1), false));
    }

    // A recording without a readable param.ini: its own mark instead of a kind's, no peak, and a
    // row that says why.
    void aRecordingWithoutSettingsSaysSo() {
        Recordings list = listOf({greenFrame(u"nosettings"_s), greenFrame(u"switch"_s)}, {0, 0},
                                 {TriggerKind::None, TriggerKind::None});
        list[0].settingsMissing = true;
        const QList<ThumbnailRow> rows = rowsOf(list);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(shownPeakText(list[0]), u"-.--G"_s);
        QCOMPARE(shownPeakText(list[1]), u"0.00G"_s);
        QCOMPARE(rows[0].notice, missingSettingsNotice());
        QCOMPARE(rows[0].description, missingSettingsNotice());
        QCOMPARE(rows[1].notice, QString());
        const ThumbnailGeometry g = thumbnailGeometry(64, QSize(640, 480));
        const QRect icon(QPoint(qRound(g.iconAt.x() / 15), qRound(g.iconAt.y() / 15)),
                         QSize(16, 16));
        QVERIFY(rows[0].picture.copy(icon) != rows[1].picture.copy(icon));
        // No blue of the switch mark in it: a grey sheet.
        QImage mark = rows[0].picture.copy(icon);
        for (int y = 0; y < mark.height(); ++y) {
            for (int x = 0; x < mark.width(); ++x)
                QVERIFY(qBlue(mark.pixel(x, y)) < 200 || qRed(mark.pixel(x, y)) > 150);
        }
    }

    // An undecodable frame keeps its row without a picture and takes no number.
    void undecodableFrame() {
        const QString first = greenFrame(u"a"_s);
        const QString third = writeFrame(u"c"_s, testPicture(640, 480, qRgb(30, 60, 200)));
        QDir().mkpath(dir.filePath(u"b"_s));
        const QString broken = dir.filePath(u"b/djpeg001.jpg"_s);
        writeFile(broken, QByteArray("\xff\xd8\xff\xe0 not a picture"));

        const QList<ThumbnailRow> rows = rowsOf(listOf({first, broken, third}));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].text, u"b"_s);
        QCOMPARE(rows[1].tableIndex, 1);
        QVERIFY(rows[1].picture.isNull());
        QVERIFY(!rows[0].picture.isNull());

        // The third row is numbered 2: the same picture as the second of a list without the
        // broken one.
        const QList<ThumbnailRow> reference = rowsOf(listOf({first, third}));
        QCOMPARE(rows[2].picture, reference[1].picture);
        QVERIFY(rows[2].picture != rowsOf(listOf({third}))[0].picture);
    }

    // A header that claims a picture far beyond any camera frame is not decoded: the row goes
    // without a picture, as for any frame that cannot be decoded.
    void oversizedFrame_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("60000 x 60000") << 60000 << 60000;
        QTest::newRow("9000 x 9000") << 9000 << 9000;
        QTest::newRow("too wide") << 10000 << 480;
    }
    void oversizedFrame() {
        QFETCH(int, width);
        QFETCH(int, height);
        const QString first = greenFrame(u"a"_s);
        const QString folder = u"huge%1x%2"_s.arg(width).arg(height);
        QDir().mkpath(dir.filePath(folder));
        const QString huge = dir.filePath(folder + u"/djpeg001.jpg"_s);
        writeFile(huge, withClaimedSize(buildFrame(testPicture(64, 48, Green)), width, height));

        const QList<ThumbnailRow> rows = rowsOf(listOf({first, huge}));
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows[0].picture.isNull());
        QVERIFY(rows[1].picture.isNull());
    }

    void otherPictureFormats() {
        QDir().mkpath(dir.filePath(u"png"_s));
        const QString png = dir.filePath(u"png/djpeg001.jpg"_s);
        testPicture(32, 24, Green).save(png, "PNG");
        const QList<ThumbnailRow> rows = rowsOf(listOf({png}));
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows[0].picture.isNull());
        // Smaller than the box: drawn at its own size in the middle.
        QCOMPARE(rows[0].picture.pixel(32, 32), Green);
        QCOMPARE(rows[0].picture.pixel(14, 32), qRgb(255, 255, 255));
    }

    // Rows follow the table indices; empty entries make none but count for the progress box,
    // and the build stops once the fiftieth picture is made.
    void rowsAndNumbers_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QList<int>>("empty");
        QTest::addColumn<QList<int>>("broken");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<int>("progressSteps");

        QTest::newRow("three") << 3 << QList<int>{} << QList<int>{} << 3 << 2 << 3;
        QTest::newRow("sixty: fifty rows") << 60 << QList<int>{} << QList<int>{} << 50 << 49 << 50;
        QTest::newRow("empty entries skipped")
            << 6 << QList<int>{1, 4} << QList<int>{} << 4 << 5 << 6;
        QTest::newRow("empty entries count towards fifty steps, not rows")
            << 60 << QList<int>{0, 1} << QList<int>{} << 50 << 51 << 52;
        QTest::newRow("broken frames take no number")
            << 60 << QList<int>{} << QList<int>{3, 7} << 52 << 51 << 52;
    }
    void rowsAndNumbers() {
        QFETCH(int, entries);
        QFETCH(QList<int>, empty);
        QFETCH(QList<int>, broken);
        QFETCH(int, rows);
        QFETCH(int, lastIndex);
        QFETCH(int, progressSteps);

        QList<QString> paths = smallFrames(entries);
        for (const int i : empty)
            paths[i].clear();
        for (const int i : broken)
            writeFile(paths[i], QByteArray("\xff\xd8\xff\xe0 not a picture"));
        const Recordings list = listOf(paths);
        int steps = 0;
        const auto built =
            buildThumbnailRows(movra::fakes::machineFiles(), list, 64, [&steps] { ++steps; });
        QVERIFY(built.has_value());
        QCOMPARE(built->size(), rows);
        QCOMPARE(built->last().tableIndex, lastIndex);
        QCOMPARE(steps, progressSteps);
        int previous = -1;
        for (const ThumbnailRow& row : *built) {
            QVERIFY(row.tableIndex > previous);
            previous = row.tableIndex;
            QVERIFY(hasFirstFrame(list[row.tableIndex]));
            QCOMPARE(row.picture.isNull(), broken.contains(row.tableIndex));
            QCOMPARE(row.text, u"rec%1"_s.arg(row.tableIndex, 2, 10, QLatin1Char('0')));
        }
    }

    // A new size rebuilds only the rows the browser shows: none when it shows none.
    void onlyTheRowsShownComeBack() {
        const Recordings list = listOf(smallFrames(4));
        QCOMPARE(rowsAtThumbnailSize(movra::fakes::machineFiles(), 96, list, 2)->size(), 2);
        const auto none = rowsAtThumbnailSize(movra::fakes::machineFiles(), 96, list, 0);
        QVERIFY(none.has_value()); // the list is cleared
        QVERIFY(none->isEmpty());
    }

    void noFrameLeavesTheList() {
        const Recordings unused = listOf({QString(), QString()});
        QVERIFY(!buildThumbnailRows(movra::fakes::machineFiles(), unused, 64).has_value());
        QVERIFY(!rowsAtThumbnailSize(movra::fakes::machineFiles(), 96, unused, 2));
        QVERIFY(buildThumbnailRows(movra::fakes::machineFiles(), listOf({greenFrame(u"p"_s)}), 64)
                    .has_value());
    }

    // Each row draws its own recording's peak and kind.
    void rowsDrawTheirRecordings() {
        const QString shockFrame = greenFrame(u"shock"_s);
        const QString switchFrame = greenFrame(u"switch"_s);
        const QList<ThumbnailRow> rows = rowsOf(listOf({switchFrame, shockFrame}, {0.42, 2.4},
                                                       {TriggerKind::Switch, TriggerKind::Shock}));
        // Only the first recording differs here.
        const QList<ThumbnailRow> other = rowsOf(listOf({switchFrame, shockFrame}, {1.5, 2.4},
                                                        {TriggerKind::Shock, TriggerKind::Shock}));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].text, u"shock"_s);
        QCOMPARE(rows[1].picture, other[1].picture);
        QVERIFY(rows[0].picture != other[0].picture);
    }

    void buildsAreRepeatable() {
        const Recordings list = listOf(smallFrames(12) + QList<QString>{greenFrame(u"big"_s)});
        const QList<ThumbnailRow> a = rowsOf(list);
        const QList<ThumbnailRow> b = rowsOf(list);
        QCOMPARE(a.size(), 13);
        for (int i = 0; i < a.size(); ++i)
            QCOMPARE(a[i].picture, b[i].picture);
    }

    // Every size brings the same rows back, drawn at that size.
    void everySizeKeepsTheRows() {
        const Recordings list = listOf(smallFrames(5));
        const QList<ThumbnailRow> small = rowsOf(list, DefaultThumbSize).first(3);
        for (const int size : ThumbnailSizes) {
            const auto rows = rowsAtThumbnailSize(movra::fakes::machineFiles(), size, list, 3);
            QCOMPARE(rows->size(), 3);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(rows->at(i).text, small.at(i).text);
                QCOMPARE(rows->at(i).picture.size(), QSize(size, size));
            }
        }
    }

    // Saves a browser's rows at every size, drawn as the list view lays them out, so that
    // anyone can look at them.
    void shots() {
        if (!shotsWanted())
            QSKIP("MOVRA_TEST_SHOTS is not set");
        const QList<double> peaks{2.40, 0.42, 1.35, 3.05, 0.85, 1.80};
        const QList<TriggerKind> kinds{TriggerKind::Shock, TriggerKind::Switch, TriggerKind::Shock,
                                       TriggerKind::Shock, TriggerKind::Switch, TriggerKind::Shock};
        QList<QString> paths;
        for (int i = 0; i < peaks.size(); ++i) {
            const samplecard::RoadScene scene(
                {.variant = i, .frameCount = 193, .triggerFrame = 115, .impact = 0.5});
            paths.append(writeFrame(u"2008010%1_120000"_s.arg(i), scene.frame(100)));
        }
        const Recordings list = listOf(paths, peaks, kinds);
        for (const int size : ThumbnailSizes) {
            const QList<ThumbnailRow> rows = rowsOf(list, size);
            const int cell = size + 40;
            QImage sheet(cell * static_cast<int>(rows.size()), size + 34, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            for (int i = 0; i < rows.size(); ++i) {
                painter.drawImage(cell * i + 20, 6, rows[i].picture);
                painter.drawText(QRect(cell * i, size + 10, cell, 20), Qt::AlignCenter,
                                 rows[i].text);
            }
            painter.end();
            QVERIFY(saveShot(sheet, u"thumbnails-%1.png"_s.arg(size)));
        }
    }
};

QTEST_MAIN(TestThumbnails)
#include "test_thumbnails.moc"
