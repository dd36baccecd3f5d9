#include "rendering/picture_box.h"
#include "rendering/progress_box.h"
#include "support/fake_platform.h"
#include "support/pixels.h"

#include <QTest>
#include <cmath>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;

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

} // namespace

class TestProgressBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step moves the bar on and lets the windows paint.
    void eachStepMovesTheBarAndRunsEvents() {
        PictureBox box(150, 20);
        FakeEvents events;
        const QColor red(192, 0, 0);
        ProgressSteps progress(&box, events, red);
        const double expectedShares[] = {1.0 / 3, 2.0 / 3, 1.0};
        int step = 0;
        for (const double expected : expectedShares) {
            progress.step(3);
            QCOMPARE(events.processPendingCalls, ++step);
            QVERIFY2(std::abs(barShare(box, red) - expected) < 0.02,
                     qPrintable(QString::number(barShare(box, red))));
        }
        // Past the total nothing is drawn: the box keeps the full bar; events still run.
        const QImage before = box.image();
        progress.step(3);
        QCOMPARE(box.image(), before);
        QCOMPARE(events.processPendingCalls, 4);
    }

    // A view without a window has no box: the events still run.
    void withoutABoxOnlyEventsRun() {
        FakeEvents events;
        ProgressSteps progress(nullptr, events, Qt::red);
        progress.step(2);
        progress.step(2);
        QCOMPARE(events.processPendingCalls, 2);
    }

    // The text is drawn first; the bar is drawn over it in merge-not mode, so the part of the
    // text inside the bar turns white and the rest stays dark.
    void progressTextInsideTheBarTurnsWhite() {
        PictureBox box(150, 20);
        drawProgress(box, 1, 1, QColor(192, 0, 0));
        QCOMPARE(pixelsOfColour(box.image(), qRgb(0, 0, 0)), 0);
        QVERIFY(pixelsOfColour(box.image(), qRgb(255, 255, 255)) > 0);

        PictureBox half(150, 20);
        drawProgress(half, 1, 200, QColor(192, 0, 0));
        QVERIFY(pixelsOfColour(half.image(), qRgb(0, 0, 0)) > 0);
    }

    void progressWithoutTotalOnlyClears() {
        PictureBox box(150, 20);
        box.fillBox({0, 0}, {box.scaleWidth(), box.scaleHeight()}, Qt::blue);
        drawProgress(box, 1, 0, QColor(192, 0, 0));
        QCOMPARE(pixelsOfColour(box.image(), qRgb(255, 255, 255)), 150 * 20);
    }
};

QTEST_MAIN(TestProgressBox)
#include "test_progress_box.moc"
