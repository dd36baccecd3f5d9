/*
 * Checks the rounded window shape twice: as a bare region for a given size, probed point by point,
 * and as the mask that applyRoundedRegion sets on a widget, depending on the fake theme's active
 * flag.
 */
#include "support/fake_platform.h"
#include "widgets/rounded_region.h"

#include <QTest>
#include <QWidget>

using namespace movra;

class TestRoundedRegion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corners() {
        const QRegion region = roundedRegion(QSize(200, 100));
        QVERIFY(region.contains(QPoint(100, 50)));
        QVERIFY(region.contains(QPoint(100, 0))); // the straight top edge
        QVERIFY(region.contains(QPoint(0, 50)));  // the straight left edge
        QVERIFY(!region.contains(QPoint(0, 0)));  // cut off by the corner ellipse
        // A region 200 wide and 100 high covers x 0 to 199 and y 0 to 99, so this is its last
        // pixel, the corner opposite (0, 0).
        QVERIFY(!region.contains(QPoint(199, 99)));
        QVERIFY(region.contains(QPoint(8, 8))); // inside the 15-pixel ellipse
        QVERIFY(region.boundingRect() == QRect(0, 0, 200, 100));
    }

    void followsTheThemeQuery() {
        fakes::FakeTheme theme;
        QWidget window;
        window.resize(300, 200);
        theme.active = true;
        QVERIFY(!applyRoundedRegion(window, theme));
        QVERIFY(window.mask().isEmpty());

        theme.active = false;
        QVERIFY(applyRoundedRegion(window, theme));
        QCOMPARE(window.mask().boundingRect(), QRect(0, 0, 300, 200));
        QVERIFY(!window.mask().contains(QPoint(0, 0)));
        // The shape follows a resize.
        window.resize(400, 250);
        // A mask keeps its old extent when the widget grows, so it has to be applied again after
        // the resize.
        applyRoundedRegion(window, theme);
        QCOMPARE(window.mask().boundingRect(), QRect(0, 0, 400, 250));
    }
};

QTEST_MAIN(TestRoundedRegion)
#include "test_rounded_region.moc"
