/*
 * Drives a PictureBox through its public calls and checks the coordinates, pixels and counters
 * that come out. Points given to the box pass through its current scale, 15 units to a pixel until
 * setScale or setScalePixels replaces it, so the tests that think in pixels switch the scale
 * before drawing. Drawn results are read back from box.image() with the alpha byte masked off.
 * Slots with a _data partner run once per row of that table, each time on a new box.
 */
#include "rendering/picture_box.h"

#include <QtTest>
#include <functional>

using namespace movra;

namespace {

// Counts the pixels inside area that are not the given colour.
int pixelsOtherThan(const QImage& image, const QRect& area, QRgb colour) {
    // Clipping keeps pixel() inside the image. An area wholly outside becomes an empty rectangle
    // whose bottom is less than its top, so the loops are skipped and the result is 0.
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            // Both sides are masked because an opaque pixel reads as 0xffRRGGBB while rgb() has
            // already cleared the alpha byte.
            if ((image.pixel(x, y) & 0xffffff) != (colour & 0xffffff))
                ++count;
        }
    }
    return count;
}

QRgb rgb(const QColor& colour) {
    return colour.rgb() & 0xffffff;
}

// Takes device pixels of the image, not box pixels; at a ratio of 2 the caller has to multiply
// first.
QRgb pixelAt(const PictureBox& box, int x, int y) {
    return box.image().pixel(x, y) & 0xffffff;
}

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twipsScale() {
        PictureBox box(100, 20);
        QCOMPARE(box.scaleWidth(), 1500.0);
        QCOMPARE(box.scaleHeight(), 300.0);
        QCOMPARE(box.toPixels(QPointF(1500, 300)), QPointF(100, 20));
        QCOMPARE(box.toPixels(QPointF(15, 150)), QPointF(1, 10));

        // Under the default scale a resize changes the extent and keeps 15 units to a pixel: 200 *
        // 15 = 3000. A scale set by the user behaves the other way round, see
        // userScaleSurvivesResize.
        box.resize(200, 40);
        QCOMPARE(box.scaleWidth(), 3000.0);
        QCOMPARE(box.scaleHeight(), 600.0);
    }

    void userScale_data() {
        QTest::addColumn<int>("widthPixels");
        QTest::addColumn<double>("units");
        QTest::addColumn<double>("pixels");

        QTest::newRow("left edge") << 724 << 0.0 << 0.0;
        QTest::newRow("right edge") << 724 << 7240.0 << 724.0;
        QTest::newRow("middle") << 724 << 3620.0 << 362.0;
        // 4338 * 423 / 7240 is about 253.45, so this row fails if toPixels rounds to whole pixels.
        QTest::newRow("trigger line on a wider strip") << 423 << 4338.0 << 4338.0 * 423 / 7240;
    }

    void userScale() {
        QFETCH(int, widthPixels);
        QFETCH(double, units);
        QFETCH(double, pixels);
        PictureBox box(widthPixels, 95);
        // 7240 units over 724 pixels make 10 units a pixel across, while 1425 over 95 make 15
        // down; the two axes scale independently.
        box.setScale(0, 0, 7240, 1425);
        QCOMPARE(box.toPixels(QPointF(units, 1425)).x(), pixels);
        QCOMPARE(box.toPixels(QPointF(units, 1425)).y(), 95.0);
    }

    void userScaleSurvivesResize() {
        PictureBox box(100, 50);
        // The arguments are left, top, width and height, so the far corner is (-100 + 7240, -50 +
        // 1000) = (7140, 950), which must land on the new pixel size after the resize.
        box.setScale(-100, -50, 7240, 1000);
        box.resize(362, 100);
        QCOMPARE(box.scaleWidth(), 7240.0);
        QCOMPARE(box.toPixels(QPointF(-100, -50)), QPointF(0, 0));
        QCOMPARE(box.toPixels(QPointF(7140, 950)), QPointF(362, 100));
    }

    void clsFillsBackColour() {
        PictureBox box(40, 30);
        // 300 units are 20 pixels, so the box is part red and part untouched before cls, and the
        // drawing position is off the origin.
        box.fillBox(QPointF(0, 0), QPointF(300, 300), Qt::red);
        box.setCurrentPosition(200, 200);
        const QColor darkBlue(0, 0, 64);
        box.setBackColor(darkBlue);
        box.cls();
        QCOMPARE(pixelsOtherThan(box.image(), box.image().rect(), rgb(darkBlue)), 0);
        QCOMPARE(box.currentPosition(), QPointF(0, 0));
    }

    // At a pixel ratio of 2 (a screen at 200 %) every box pixel is two by two device pixels,
    // each of them drawn.
    void fillBoxModes_data() {
        QTest::addColumn<bool>("mergeNot");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("overWhite");
        QTest::addColumn<QColor>("overBlack");
        QTest::addColumn<int>("ratio");

        QTest::newRow("copy") << false << QColor(255, 0, 0) << QColor(255, 0, 0)
                              << QColor(255, 0, 0) << 1;
        // Merge-not is source | ~destination: over white the inverse is 0 and the source stays,
        // over black it is 255 and gives white whatever the source.
        QTest::newRow("merge-not red")
            << true << QColor(255, 0, 0) << QColor(255, 0, 0) << QColor(255, 255, 255) << 1;
        QTest::newRow("merge-not mixed")
            << true << QColor(0, 128, 64) << QColor(0, 128, 64) << QColor(255, 255, 255) << 1;
        QTest::newRow("copy at 200 %")
            << false << QColor(255, 0, 0) << QColor(255, 0, 0) << QColor(255, 0, 0) << 2;
        QTest::newRow("merge-not at 200 %")
            << true << QColor(0, 128, 64) << QColor(0, 128, 64) << QColor(255, 255, 255) << 2;
    }

    void fillBoxModes() {
        QFETCH(bool, mergeNot);
        QFETCH(QColor, colour);
        QFETCH(QColor, overWhite);
        QFETCH(QColor, overBlack);
        QFETCH(int, ratio);
        // Left half white, right half black, in pixels.
        PictureBox box(20, 10, ratio);
        QCOMPARE(box.image().size(), QSize(20, 10) * ratio);
        box.setScalePixels();
        box.cls();
        box.fillBox(QPointF(10, 0), QPointF(20, 10), Qt::black);
        box.setDrawMode(mergeNot ? PictureBox::DrawMode::MergeNot : PictureBox::DrawMode::Copy);
        // The corners come bottom right first; the fill must still cover x 0 to 19 and y 2 to 7.
        box.fillBox(QPointF(20, 8), QPointF(0, 2), colour);

        // Every device pixel of box pixel (x, y) is the colour.
        const auto expect = [&](int x, int y, const QColor& expected) {
            for (int dy = 0; dy < ratio; ++dy) {
                for (int dx = 0; dx < ratio; ++dx) {
                    if (pixelAt(box, x * ratio + dx, y * ratio + dy) != rgb(expected))
                        return false;
                }
            }
            return true;
        };
        QVERIFY(expect(5, 5, overWhite));
        QVERIFY(expect(15, 5, overBlack));
        // Outside the box nothing changed, and the far corners are exclusive.
        QVERIFY(expect(5, 1, Qt::white));
        QVERIFY(expect(15, 8, Qt::black));
        QVERIFY(expect(15, 7, overBlack));
    }

    void mergeNotOverGrey() {
        PictureBox box(4, 4);
        box.setScalePixels();
        box.fillBox(QPointF(0, 0), QPointF(4, 4), QColor(0x40, 0x80, 0xc0));
        box.setDrawMode(PictureBox::DrawMode::MergeNot);
        box.fillBox(QPointF(0, 0), QPointF(4, 4), QColor(0x01, 0x02, 0x03));
        // source | ~destination for every channel.
        QCOMPARE(pixelAt(box, 1, 1), qRgb(0x01 | 0xbf, 0x02 | 0x7f, 0x03 | 0x3f) & 0xffffff);
    }

    void printDrawsAtTheCurrentPosition() {
        PictureBox box(200, 80);
        QFont font = box.font();
        // A size in pixels keeps the text height independent of the screen's resolution.
        font.setPixelSize(20);
        box.setFont(font);
        box.setForeColor(Qt::black);
        box.setCurrentPosition(20 * TwipsPerPixel, 30 * TwipsPerPixel);
        const double before = box.currentPosition().y();
        box.print(QStringLiteral("HHH"));

        // Text measures come back in scale units; rounding up keeps a partly covered last column
        // or row inside the area.
        const int width = qCeil(box.textWidth(QStringLiteral("HHH")) / TwipsPerPixel);
        const int height = qCeil(box.textHeight(QStringLiteral("HHH")) / TwipsPerPixel);
        // Only a lower bound, since the exact count depends on the installed font and its
        // smoothing.
        QVERIFY(pixelsOtherThan(box.image(), QRect(20, 30, width, height), qRgb(255, 255, 255)) >
                20);
        // Nothing above or to the left of the text's box.
        QCOMPARE(pixelsOtherThan(box.image(), QRect(0, 0, 200, 29), qRgb(255, 255, 255)), 0);
        QCOMPARE(pixelsOtherThan(box.image(), QRect(0, 0, 19, 80), qRgb(255, 255, 255)), 0);
        // The next print goes to the next line.
        QCOMPARE(box.currentPosition().y(), before + box.textHeight(QStringLiteral("HHH")));
        QCOMPARE(box.currentPosition().x(), 20.0 * TwipsPerPixel);
    }

    void revisionGrowsOnEveryChange() {
        PictureBox box(50, 50);
        std::uint64_t last = box.revision();
        // The changes run in list order on the same box, each compared with the revision left by
        // the one before.
        const QList<std::function<void()>> changes{
            [&] { box.cls(); },
            [&] { box.print(QStringLiteral("x")); },
            [&] { box.line(QPointF(0, 0), QPointF(300, 300), Qt::blue); },
            [&] { box.fillBox(QPointF(0, 0), QPointF(150, 150), Qt::green); },
            [&] { box.drawPicture(QImage(4, 4, QImage::Format_RGB32), QRectF(0, 0, 60, 60)); },
            [&] { box.resize(60, 40); },
        };
        for (qsizetype i = 0; i < changes.size(); ++i) {
            changes.at(i)();
            QVERIFY2(box.revision() > last, qPrintable(QString::number(i)));
            last = box.revision();
        }
        // Colour and position alter no pixels by themselves, so the revision must stand still.
        box.setForeColor(Qt::red);
        box.setCurrentPosition(10, 10);
        QCOMPARE(box.revision(), last);
    }
};

QTEST_MAIN(TestPictureBox)
#include "test_picture_box.moc"
