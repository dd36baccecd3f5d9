#include "rendering/frame_display.h"
#include "rendering/frame_size.h"
#include "rendering/picture_box.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"
#include "support/pixels.h"
#include "support/screenshots.h"

#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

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

        QImage source = testPicture(9, 5, before.rgb());
        QImage target(600, 450, QImage::Format_RGB32);
        target.fill(Qt::black);
        scaleWithBrightness(source, target, 600, 450, level);
        QCOMPARE(target.pixelColor(599, 449), after);
        QCOMPARE(target.pixelColor(0, 0), after);
    }

    // Nearest neighbour: a two-column picture splits the view in two sharp halves.
    void scalingDropsAndRepeatsPixels() {
        QImage source(2, 2, QImage::Format_RGB32);
        source.setPixel(0, 0, qRgb(255, 0, 0));
        source.setPixel(1, 0, qRgb(0, 0, 255));
        source.setPixel(0, 1, qRgb(255, 0, 0));
        source.setPixel(1, 1, qRgb(0, 0, 255));
        QImage target(600, 450, QImage::Format_RGB32);
        scaleWithBrightness(source, target, 600, 450, 0);
        QCOMPARE(target.pixel(299, 10), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(300, 10), qRgb(0, 0, 255));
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
        PictureBox view(FrameViewWidth, FrameViewHeight);
        FrameDisplay display(view, movra::fakes::machineFiles());
        // The note's plate is the "no picture" state's dark colour, which neither picture has.
        const auto plateShown = [&view] {
            const QImage image = view.image();
            for (int y = FrameViewHeight * 3 / 4; y < FrameViewHeight; ++y) {
                for (int x = 0; x < FrameViewWidth / 2; ++x) {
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
