#include "platform/picture_box.h"
#include "recording/file_helpers.h"
#include "recording/read_cache.h"
#include "support/frame_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Share of the box's bottom pixel row that shows the bar colour.
double barShare(const PictureBox& box, const QColor& colour) {
    const QImage& image = box.image();
    const int y = image.height() - 1;
    int coloured = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour)
            ++coloured;
    }
    return static_cast<double>(coloured) / image.width();
}

int countPixels(const QImage& image, QRgb rgb) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff) ? 1 : 0;
    }
    return n;
}

} // namespace

class TestFileHelpers : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

private Q_SLOTS:
    void fileExists_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        writeFile(dir.filePath(u"frame.jpg"_s), "x");
        writeFile(dir.filePath(u"empty.jpg"_s), QByteArray());
        QDir(dir.path()).mkdir(u"folder"_s);
        QTest::newRow("file") << dir.filePath(u"frame.jpg"_s) << true;
        QTest::newRow("empty file") << dir.filePath(u"empty.jpg"_s) << true;
        QTest::newRow("empty path") << QString() << false;
        QTest::newRow("star") << dir.filePath(u"*.jpg"_s) << false;
        QTest::newRow("question mark") << dir.filePath(u"frame.jp?"_s) << false;
        QTest::newRow("folder") << dir.filePath(u"folder"_s) << false;
        QTest::newRow("missing") << dir.filePath(u"missing.jpg"_s) << false;
    }
    void fileExists() {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QCOMPARE(FileExists(path), exists);
        ReadCache cache;
        QCOMPARE(FileExists(path, &cache), exists);
    }

    void progressSteps() {
        PictureBox box(150, 20);
        std::int16_t done = 0;
        const QColor red(192, 0, 0);
        const double expectedShares[] = {1.0 / 3, 2.0 / 3, 1.0};
        for (const double expected : expectedShares) {
            ShowProgress(box, done, 3, red);
            QVERIFY2(std::abs(barShare(box, red) - expected) < 0.02,
                     qPrintable(QString::number(barShare(box, red))));
        }
        QCOMPARE(done, std::int16_t{3});
        // Past the total nothing is drawn: the box keeps the full bar.
        const QImage before = box.image();
        ShowProgress(box, done, 3, red);
        QCOMPARE(done, std::int16_t{4});
        QCOMPARE(box.image(), before);
    }

    // The text is drawn first; the bar is drawn over it in merge-not mode, so the part of the
    // text inside the bar turns white and the rest stays dark.
    void progressTextInsideTheBarTurnsWhite() {
        PictureBox box(150, 20);
        std::int16_t done = 0;
        ShowProgress(box, done, 1, QColor(192, 0, 0));
        QCOMPARE(countPixels(box.image(), qRgb(0, 0, 0)), 0);
        QVERIFY(countPixels(box.image(), qRgb(255, 255, 255)) > 0);

        PictureBox half(150, 20);
        done = 0;
        ShowProgress(half, done, 200, QColor(192, 0, 0));
        QVERIFY(countPixels(half.image(), qRgb(0, 0, 0)) > 0);
    }

    void progressWithoutTotalOnlyClears() {
        PictureBox box(150, 20);
        box.fillBox({0, 0}, {box.scaleWidth(), box.scaleHeight()}, Qt::blue);
        std::int16_t done = 0;
        ShowProgress(box, done, 0, QColor(192, 0, 0));
        QCOMPARE(done, std::int16_t{1});
        QCOMPARE(countPixels(box.image(), qRgb(255, 255, 255)), 150 * 20);
    }
};

QTEST_MAIN(TestFileHelpers)
#include "test_file_helpers.moc"
