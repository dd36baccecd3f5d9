#include "rendering/frame_display.h"
#include "rendering/frame_size.h"
#include "rendering/picture_box.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"
#include "support/pixels.h"
#include "support/screenshots.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/resource.h>
#include <utility>
#include <vector>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The most memory the process has held at once, in megabytes.
long peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

class TestFrameDisplay : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    // A lossless frame file (PNG data behind our EXIF block) so that pixels can be compared.
    QString writePicture(const QString& name, QRgb colour, int width = 64, int height = 48) {
        QString path = dir.filePath(name);
        QImage picture = testPicture(width, height, colour);
        picture.save(path, "PNG");
        return path;
    }

private Q_SLOTS:
    void brightness_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QColor>("before");
        QTest::addColumn<QColor>("after");
        QTest::newRow("+45") << 45 << QColor(250, 10, 0) << QColor(255, 55, 45);
        QTest::newRow("-45") << -45 << QColor(30, 100, 200) << QColor(0, 55, 155);
        QTest::newRow("0") << 0 << QColor(30, 100, 200) << QColor(30, 100, 200);
        QTest::newRow("+20") << 20 << QColor(240, 128, 1) << QColor(255, 148, 21);
    }
    void brightness() {
        QFETCH(int, level);
        QFETCH(QColor, before);
        QFETCH(QColor, after);
        // An odd width so that the vector loop and the tail both run.
        QImage image = testPicture(7, 3, before.rgb());
        adjustBrightness(image, level);
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, 2), after);

        // Shown, the frame is shifted the same, enlarged or not.
        const QString path = dir.filePath(u"level%1.png"_s.arg(level));
        QVERIFY(testPicture(9, 5, before.rgb()).save(path, "PNG"));
        PictureBox view(600, 450);
        FrameDisplay display(view, movra::fakes::machineFiles());
        QVERIFY(display.show(path, level).picture);
        QCOMPARE(view.image().pixelColor(300, 225), after);
        display.zoom(FrameZoomRequest::wheel(12, {10, 10}));
        QCOMPARE(view.image().pixelColor(590, 440), after);
    }

    // A frame keeps its shape on a view of another shape: whole, centred, black beside it.
    // Enlarged, it is smoothed; at 1:1 every pixel is the frame's own.
    void framesFitTheViewWithTheirShape() {
        QImage halves(640, 480, QImage::Format_RGB32);
        halves.fill(qRgb(255, 0, 0));
        QPainter(&halves).fillRect(320, 0, 320, 480, QColor(0, 0, 255));
        halves.setPixel(321, 240, qRgb(0, 255, 0));
        const QString path = dir.filePath(u"halves.png"_s);
        QVERIFY(halves.save(path, "PNG"));

        // 0.9375 times: 600 × 450 from x = 100.
        PictureBox wide(800, 450);
        FrameDisplay display(wide, movra::fakes::machineFiles());
        QVERIFY(display.show(path, 0).picture);
        QCOMPARE(wide.image().pixel(98, 200), qRgb(0, 0, 0));
        QCOMPARE(wide.image().pixel(150, 200), qRgb(255, 0, 0));
        QCOMPARE(wide.image().pixel(650, 200), qRgb(0, 0, 255));
        QCOMPARE(wide.image().pixel(702, 200), qRgb(0, 0, 0));

        // Three times on a full screen: the edge between the halves blends over a few pixels.
        PictureBox screen(1920, 1440);
        FrameDisplay large(screen, movra::fakes::machineFiles());
        large.show(path, 0);
        const QColor edge = screen.image().pixelColor(960, 100);
        QVERIFY2(edge.red() > 40 && edge.blue() > 40, qPrintable(edge.name()));

        // 1:1 about the middle: frame pixel (321, 240) at view pixel (321 - 320 + 960, 720).
        large.zoom(FrameZoomRequest::of(FrameZoomRequest::Kind::OneToOne));
        QCOMPARE(screen.image().pixel(961, 720), qRgb(0, 255, 0));
        QCOMPARE(screen.image().pixel(962, 720), qRgb(0, 0, 255));
        QCOMPARE(screen.image().pixel(959, 720), qRgb(255, 0, 0));
        QCOMPARE(screen.image().pixel(639, 720), qRgb(0, 0, 0));
    }

    // On a screen at 200 % the view holds two device pixels to each of its pixels and the frame
    // is scaled straight to them: at 1:1 every device pixel is the frame's own (a frame drawn at
    // 1× and blown up would show each column twice). The margins, the "no picture" state and the
    // note of a cut frame cover the whole view, not its top left quarter.
    void framesAreDrawnAtDevicePixels() {
        QImage stripes(640, 480, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x)
            QPainter(&stripes).fillRect(x, 0, 1, 480, x % 2 ? Qt::blue : Qt::red);
        const QString path = dir.filePath(u"stripes.png"_s);
        QVERIFY(stripes.save(path, "PNG"));

        PictureBox view(400, 240, 2);
        QCOMPARE(view.image().size(), QSize(800, 480));
        QCOMPARE(view.image().devicePixelRatio(), 2.0);
        FrameDisplay display(view, movra::fakes::machineFiles());
        QVERIFY(display.show(path, 0).picture);
        // The fit: 320 × 240 view pixels from x = 40, that is 640 × 480 device pixels from 80.
        QVERIFY(display.frameZoom().oneToOne());
        const QImage& shown = view.image();
        for (int x = 80; x < 90; ++x)
            QCOMPARE(shown.pixel(x, 240), x % 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(79, 240), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(720, 479), qRgb(0, 0, 0));

        // Ctrl+1 there keeps one frame pixel on one device pixel.
        display.zoom(FrameZoomRequest::wheel(4, {200, 120}));
        display.zoom(FrameZoomRequest::of(FrameZoomRequest::Kind::OneToOne));
        QCOMPARE(display.frameZoom().scale(), 0.5);

        display.showNoPicture(u"003"_s);
        QVERIFY(QColor(view.image().pixel(797, 477)).lightness() < 40);
        QCOMPARE(pixelsOfColour(view.image(), qRgb(0, 0, 0)), 0);
    }

    // The zoom stays from frame to frame and after the view is resized, until it is reset; the
    // "no picture" state fills the view whatever the zoom.
    void zoomStaysUntilReset() {
        const QString grey = writePicture(u"zoomed.png"_s, qRgb(90, 90, 90));
        PictureBox view(400, 300);
        FrameDisplay display(view, movra::fakes::machineFiles());
        QVERIFY(display.show(grey, 0).picture);
        // Twice about the top left corner, which stays where it is.
        display.zoom(FrameZoomRequest::wheel(4, {0, 0}));
        QCOMPARE(display.frameZoom().zoom(), 2.0);
        QCOMPARE(display.frameZoom().centre(), QPointF(16, 12));
        display.show(grey, 10);
        QCOMPARE(display.frameZoom().centre(), QPointF(16, 12));

        view.resize(800, 400);
        display.redraw();
        QCOMPARE(view.image().pixel(799, 0), qRgb(100, 100, 100));
        QCOMPARE(display.frameZoom().zoom(), 2.0);

        display.showNoPicture(u"012"_s);
        QVERIFY(QColor(view.image().pixel(2, 2)).lightness() < 40);
        QVERIFY(QColor(view.image().pixel(797, 397)).lightness() < 40);
        display.zoom(FrameZoomRequest::wheel(4, {0, 0}));
        view.resize(1920, 1080);
        display.redraw();
        QVERIFY(QColor(view.image().pixel(1917, 1077)).lightness() < 40);
        QCOMPARE(pixelsOfColour(view.image(), qRgb(0, 0, 0)), 0);

        display.resetZoom();
        display.show(grey, 0);
        QCOMPARE(display.frameZoom().zoom(), 1.0);
        // 1080 / 48 = 22.5 times: 1440 × 1080 in the middle, black at the sides.
        QCOMPARE(view.image().pixel(10, 540), qRgb(0, 0, 0));
        QCOMPARE(view.image().pixel(960, 540), qRgb(90, 90, 90));
    }

    void showFrame() {
        PictureBox view(581, 436);
        FrameDisplay display(view, movra::fakes::machineFiles());
        const QString grey = writePicture(u"grey.png"_s, qRgb(100, 100, 100));

        QVERIFY(display.show(grey, 20).picture);
        QCOMPARE(view.image().pixel(10, 10), qRgb(120, 120, 120));
        // Twice at +20 is still +20: the shift starts from the file's own pixels.
        display.show(grey, 20);
        QCOMPARE(view.image().pixel(10, 10), qRgb(120, 120, 120));
        QCOMPARE(display.lastFrame().pixel(0, 0), qRgb(100, 100, 100));
    }

    // A frame without a picture of its own draws nothing (the caller shows the "no picture"
    // state) and says why: the file system's error, or none when the file holds no picture.
    void framesWithoutAPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // written unless null
        QTest::addColumn<int>("readError");
        QTest::newRow("no file for the frame")
            << QString() << QByteArray() << int(FileError::NotFound);
        QTest::newRow("missing") << u"missing.jpg"_s << QByteArray() << int(FileError::NotFound);
        QTest::newRow("emptied") << u"empty.jpg"_s << QByteArray("") << int(FileError::None);
        QTest::newRow("not a picture")
            << u"broken.jpg"_s << QByteArray("\xff\xd8\xff\xe1 not a picture")
            << int(FileError::None);
    }
    void framesWithoutAPicture() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        PictureBox view(581, 436);
        FrameDisplay display(view, movra::fakes::machineFiles());
        QVERIFY(display.show(writePicture(u"shown.png"_s, qRgb(100, 100, 100)), 0).picture);
        const QImage before = view.image();
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        if (!bytes.isNull())
            QVERIFY(writeFile(path, bytes));

        const ShownFrame shown = display.show(path, 0);
        QVERIFY(!shown.picture);
        QTEST(int(shown.readError), "readError");
        QCOMPARE(view.image(), before);
    }

    // The "no picture" state: a dark frame over the frame's area, its words light on it, and
    // nothing left of the picture shown before.
    void noPictureState() {
        PictureBox view(581, 436);
        FrameDisplay display(view, movra::fakes::machineFiles());
        display.show(writePicture(u"bright.png"_s, qRgb(250, 250, 0)), 0);
        display.showNoPicture(u"007"_s);
        QVERIFY(display.lastFrame().isNull());
        const QImage shown = view.image();
        QCOMPARE(pixelsOfColour(shown, qRgb(250, 250, 0)), 0);
        const QColor corner = shown.pixelColor(5, 5);
        QVERIFY(corner.lightness() < 40);
        int light = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                light += QColor(shown.pixel(x, y)).lightness() > 150 ? 1 : 0;
        QVERIFY2(light > 200, "the words are drawn");
        saveShot(shown, u"frame-no-picture.png"_s);
    }

    void decodesTheCameraFrames() {
        const QString path = dir.filePath(u"djpeg001.jpg"_s);
        writeFile(path, buildFrame(testPicture(640, 480, qRgb(200, 40, 40)), ExifOptions{}, 95));
        PictureDecoder decoder;
        const QImage image = decoder.decodeFile(movra::fakes::machineFiles(), path);
        QCOMPARE(image.size(), QSize(640, 480));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        const QColor centre = image.pixelColor(320, 240);
        QVERIFY(std::abs(centre.red() - 200) < 6 && std::abs(centre.green() - 40) < 6);
    }

    // A header may claim a size far beyond any camera frame; decoding it would take hundreds of
    // megabytes or more for every frame shown. Such a frame is refused before anything is
    // allocated, as a frame that cannot be decoded.
    void oversizedFramesAreRefused_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("60000 x 60000") << 60000 << 60000;
        QTest::newRow("9000 x 9000") << 9000 << 9000;
        QTest::newRow("too wide") << 10000 << 480;
        QTest::newRow("too high") << 640 << 8193;
    }
    void oversizedFramesAreRefused() {
        QFETCH(int, width);
        QFETCH(int, height);
        const QString path = dir.filePath(u"claims%1x%2.jpg"_s.arg(width).arg(height));
        const QByteArray claimed =
            withClaimedSize(buildFrame(testPicture(64, 48, qRgb(0, 200, 0))), width, height);
        QVERIFY(!claimed.isEmpty());
        QVERIFY(writeFile(path, claimed));
        const QString ordinary = writePicture(u"ordinary.png"_s, qRgb(100, 100, 100));
        PictureBox view(581, 436);
        FrameDisplay display(view, movra::fakes::machineFiles());
        display.show(ordinary, 0);

        const long peakBefore = peakResidentMegabytes();
        PictureDecoder decoder;
        QVERIFY(decoder.decodeFile(movra::fakes::machineFiles(), path).isNull());
        QVERIFY(!display.show(path, 0).picture);
        QVERIFY2(peakResidentMegabytes() - peakBefore < 64,
                 qPrintable(u"peak grew by %1 MB"_s.arg(peakResidentMegabytes() - peakBefore)));
    }

    void frameSizeLimit_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("decodable");
        QTest::newRow("camera frame") << QSize(640, 480) << true;
        QTest::newRow("largest") << QSize(MaxFrameSide, MaxFrameSide) << true;
        QTest::newRow("one column more") << QSize(MaxFrameSide + 1, 1) << false;
        QTest::newRow("one row more") << QSize(1, MaxFrameSide + 1) << false;
        QTest::newRow("no width") << QSize(0, 480) << false;
        QTest::newRow("negative") << QSize(-640, 480) << false;
    }
    void frameSizeLimit() {
        QFETCH(QSize, size);
        QTEST(isDecodableFrameSize(size), "decodable");
    }

    // A frame whose picture data ends early is shown with a small note that a part is missing;
    // a whole frame has none.
    void cutFramesCarryANote() {
        const QByteArray whole =
            buildFrame(testPicture(640, 480, qRgb(0, 200, 0)), ExifOptions{}, 95);
        const QString cut = dir.filePath(u"cut-half.jpg"_s);
        const QString full = dir.filePath(u"whole.jpg"_s);
        const qsizetype start = whole.indexOf("\xFF\xDA"); // the picture data follows
        QVERIFY(writeFile(cut, whole.left(start + (whole.size() - start) / 2)));
        QVERIFY(writeFile(full, whole));
        constexpr int ViewWidth = 582;
        constexpr int ViewHeight = 437;
        PictureBox view(ViewWidth, ViewHeight);
        FrameDisplay display(view, movra::fakes::machineFiles());
        // The note's plate is the "no picture" state's dark colour, which neither picture has.
        const auto plateShown = [&view] {
            const QImage& image = view.image();
            for (int y = ViewHeight * 3 / 4; y < ViewHeight; ++y) {
                for (int x = 0; x < ViewWidth / 2; ++x) {
                    if (image.pixel(x, y) == qRgb(0x1c, 0x1f, 0x26))
                        return true;
                }
            }
            return false;
        };
        const ShownFrame shownCut = display.show(cut, 0);
        QVERIFY(shownCut.picture);
        QVERIFY(shownCut.incomplete);
        QVERIFY(plateShown());
        QVERIFY(saveShot(view.image(), u"frame-view-cut-picture.png"_s));
        const ShownFrame shownWhole = display.show(full, 0);
        QVERIFY(shownWhole.picture);
        QVERIFY(!shownWhole.incomplete);
        QVERIFY(!plateShown());
    }

    // The margins beside a picture stay black whatever was drawn there before: a cut frame's
    // note, the "no picture" state, a zoomed picture.
    void marginsStayBlack() {
        const QByteArray whole =
            buildFrame(testPicture(640, 480, qRgb(0, 200, 0)), ExifOptions{}, 95);
        const QString cut = dir.filePath(u"cut-margins.jpg"_s);
        const QString full = dir.filePath(u"whole-margins.jpg"_s);
        const qsizetype start = whole.indexOf("\xFF\xDA");
        QVERIFY(writeFile(cut, whole.left(start + (whole.size() - start) / 2)));
        QVERIFY(writeFile(full, whole));
        // The picture fits 600 × 450 from x = 100: 100 pixels of margin on each side.
        PictureBox view(800, 450);
        FrameDisplay display(view, movra::fakes::machineFiles());
        const auto marginsBlack = [&view] {
            const QImage& image = view.image();
            for (int y = 0; y < image.height(); ++y) {
                for (const int x : {0, 5, 50, 99, 700, 750, 799}) {
                    if (image.pixel(x, y) != qRgb(0, 0, 0))
                        return false;
                }
            }
            return true;
        };
        const auto steps = std::vector<std::pair<const char*, std::function<void()>>>{
            {"cut frame", [&] { display.show(cut, 0); }},
            {"no picture", [&] { display.showNoPicture(u"001"_s); }},
            {"zoomed",
             [&] {
                 display.zoom(FrameZoomRequest::wheel(8, {400, 225}));
             }},
        };
        for (const auto& [what, step] : steps) {
            QVERIFY(display.show(full, 0).picture);
            QVERIFY2(marginsBlack(), what);
            step();
            QVERIFY2(!marginsBlack(), what);
            display.zoom(FrameZoomRequest::of(FrameZoomRequest::Kind::Fit));
            QVERIFY(display.show(full, 0).picture);
            QVERIFY2(marginsBlack(), what);
        }
    }

    void truncatedJpegDoesNotCrash() {
        const QByteArray whole = buildFrame(testPicture(640, 480, qRgb(0, 200, 0)));
        PictureDecoder decoder;
        for (const qsizetype length : {qsizetype{2}, qsizetype{300}, whole.size() / 2}) {
            const QString path = dir.filePath(u"cut%1.jpg"_s.arg(length));
            writeFile(path, whole.left(length));
            decoder.decodeFile(movra::fakes::machineFiles(),
                               path); // may or may not give a picture; it must come back
        }
    }
};

QTEST_MAIN(TestFrameDisplay)
#include "test_frame_display.moc"
