#include "rendering/frame_scaler.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>

using namespace movra;

namespace {

// A picture of noise with every channel's extremes in it, so that a wrong pair, weight, shift
// or clamp shows in some pixel.
QImage noise(int width, int height, unsigned seed) {
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto value = [&] {
                const unsigned roll = random() % 8;
                return roll == 0 ? 0 : roll == 1 ? 255 : static_cast<int>(random() % 256);
            };
            picture.setPixel(x, y, qRgb(value(), value(), value()));
        }
    }
    return picture;
}

// Exact bilinear interpolation of the shifted picture at a point, in picture pixels, edges
// repeated: what the scaler must come within one step of.
QColor reference(const QImage& picture, double x, double y, int level) {
    const auto along = [](double at, int size, int& first, int& second) {
        const double clamped = std::clamp(at, 0.0, size - 1.0);
        first = static_cast<int>(std::floor(clamped));
        second = std::min(first + 1, size - 1);
        return clamped - first;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const double fx = along(x, picture.width(), x0, x1);
    const double fy = along(y, picture.height(), y0, y1);
    const auto shifted = [&](int px, int py, int which) {
        const QRgb pixel = picture.pixel(px, py);
        const int value = which == 0 ? qRed(pixel) : which == 1 ? qGreen(pixel) : qBlue(pixel);
        return static_cast<double>(std::clamp(value + level, 0, 255));
    };
    int channels[3] = {};
    for (int c = 0; c < 3; ++c) {
        const double top = shifted(x0, y0, c) * (1 - fx) + shifted(x1, y0, c) * fx;
        const double bottom = shifted(x0, y1, c) * (1 - fx) + shifted(x1, y1, c) * fx;
        channels[c] = static_cast<int>(std::lround(top * (1 - fy) + bottom * fy));
    }
    return {channels[0], channels[1], channels[2]};
}

const QRgb Untouched = qRgb(1, 2, 3);

} // namespace

class TestFrameScaler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesBilinear_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<QRect>("to");
        QTest::addColumn<int>("level");
        // The full-screen fit: 2.25 times, placed inside a larger view.
        QTest::newRow("enlarged") << QSize(64, 48) << QRectF(0, 0, 64, 48) << QRect(10, 3, 144, 108)
                                  << 0;
        // The default window's fit, brightened; an odd width leaves every vector loop a tail.
        QTest::newRow("shrunk a little, +45")
            << QSize(64, 48) << QRectF(0, 0, 64, 48) << QRect(0, 0, 59, 44) << 45;
        QTest::newRow("shrunk to 0.4")
            << QSize(64, 48) << QRectF(0, 0, 64, 48) << QRect(0, 0, 26, 19) << 0;
        QTest::newRow("shrunk to a third, -45")
            << QSize(64, 48) << QRectF(0, 0, 64, 48) << QRect(1, 1, 21, 16) << -45;
        // Zoomed: part of the frame from a fractional corner, 8 times.
        QTest::newRow("part, fractional corner")
            << QSize(64, 48) << QRectF(10.3, 7.6, 5.25, 3.5) << QRect(3, 2, 42, 28) << 20;
        // Zoomed near the right and bottom edges, past them: the last pixels repeat.
        QTest::newRow("part past the edges")
            << QSize(64, 48) << QRectF(58.5, 44.25, 7, 5) << QRect(0, 0, 56, 40) << 0;
        QTest::newRow("one pixel") << QSize(1, 1) << QRectF(0, 0, 1, 1) << QRect(2, 2, 5, 4) << 0;
        QTest::newRow("one column")
            << QSize(1, 9) << QRectF(0, 0, 1, 9) << QRect(0, 0, 7, 20) << 10;
        QTest::newRow("one row") << QSize(9, 1) << QRectF(0, 0, 9, 1) << QRect(0, 0, 20, 7) << 0;
        QTest::newRow("to one pixel")
            << QSize(64, 48) << QRectF(0, 0, 64, 48) << QRect(5, 5, 1, 1) << 0;
        // 1:1 on whole pixels: every pixel the picture's own.
        QTest::newRow("one to one")
            << QSize(40, 30) << QRectF(0, 0, 40, 30) << QRect(4, 4, 40, 30) << 0;
    }

    // Every way of the scaler (the plain one, and each vector one the processor runs) comes
    // within one step per channel of exact bilinear interpolation, and writes nothing outside
    // its rectangle.
    void matchesBilinear() {
        QFETCH(QSize, picture);
        QFETCH(QRectF, from);
        QFETCH(QRect, to);
        QFETCH(int, level);
        const QImage source = noise(picture.width(), picture.height(), 7);
        for (const ScalerInstructions instructions :
             {ScalerInstructions::Plain, ScalerInstructions::Sse2, ScalerInstructions::Avx2}) {
            if (!scalerCanUse(instructions))
                continue;
            QImage view(to.right() + 3, to.bottom() + 3, QImage::Format_RGB32);
            view.fill(Untouched);
            scaleBilinear(source, from, view, to, level, instructions);
            const double stepX = from.width() / to.width();
            const double stepY = from.height() / to.height();
            for (int y = 0; y < view.height(); ++y) {
                for (int x = 0; x < view.width(); ++x) {
                    const QRgb got = view.pixel(x, y);
                    if (!to.contains(x, y)) {
                        QCOMPARE(got, Untouched);
                        continue;
                    }
                    const QColor want =
                        reference(source, from.x() + (x - to.x() + 0.5) * stepX - 0.5,
                                  from.y() + (y - to.y() + 0.5) * stepY - 0.5, level);
                    const bool close = std::abs(qRed(got) - want.red()) <= 1 &&
                                       std::abs(qGreen(got) - want.green()) <= 1 &&
                                       std::abs(qBlue(got) - want.blue()) <= 1 &&
                                       qAlpha(got) == 255;
                    QVERIFY2(close, qPrintable(QStringLiteral("way %1 at %2,%3: %4, want %5")
                                                   .arg(static_cast<int>(instructions))
                                                   .arg(x)
                                                   .arg(y)
                                                   .arg(QColor(got).name(), want.name())));
                }
            }
        }
    }

    // The vector ways give the plain way's pixels exactly, so that a frame looks the same on
    // every processor.
    void everyWayGivesTheSamePixels() {
        const QImage source = noise(640, 480, 3);
        const QRect to(0, 0, 1440, 1080);
        QImage plain(to.size(), QImage::Format_RGB32);
        scaleBilinear(source, QRectF(0, 0, 640, 480), plain, to, 20, ScalerInstructions::Plain);
        for (const ScalerInstructions instructions :
             {ScalerInstructions::Sse2, ScalerInstructions::Avx2}) {
            if (!scalerCanUse(instructions))
                continue;
            QImage vector(to.size(), QImage::Format_RGB32);
            scaleBilinear(source, QRectF(0, 0, 640, 480), vector, to, 20, instructions);
            QCOMPARE(vector, plain);
        }
    }
};

QTEST_GUILESS_MAIN(TestFrameScaler)
#include "test_frame_scaler.moc"
