/*
 * Checks the arithmetic behind choosing a thumbnail size: stepping, cycling, the cap for the
 * player's list, the stored setting and the gathering of wheel deltas. Most tests are tables,
 * where a _data slot fills rows and the slot of the same name runs once for each. Settings live in
 * memory and are made anew in each run, so no run sees another's stored size.
 */
#include "browser/thumbnail_sizes.h"
#include "support/fake_platform.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

class TestThumbnailSizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // サイズ変更 goes round the sizes; Ctrl+wheel steps and stops at either end.
    void steps_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("stepped");
        // Counted from size, not from stepped: 320 with one step down expects 256 here, yet 64
        // from the cycle.
        QTest::addColumn<int>("next");
        QTest::newRow("smallest, one larger") << 64 << 1 << 96 << 96;
        QTest::newRow("smallest, one smaller: stays") << 64 << -1 << 64 << 96;
        QTest::newRow("middle, two larger") << 128 << 2 << 256 << 192;
        QTest::newRow("middle, two smaller") << 192 << -2 << 96 << 256;
        QTest::newRow("largest, one larger: stays") << 320 << 1 << 320 << 64;
        QTest::newRow("largest, one smaller") << 320 << -1 << 256 << 64;
        QTest::newRow("a fast spin stops at the end") << 96 << 40 << 320 << 128;
        QTest::newRow("no step") << 256 << 0 << 256 << 320;
        // A size from elsewhere (an old setting) counts as the size below it.
        QTest::newRow("between sizes") << 100 << 1 << 128 << 128;
        // The two functions differ below the range: stepping takes 10 as 64 and moves on to 96,
        // while the cycle enters at 64 itself.
        QTest::newRow("below the smallest") << 10 << 1 << 96 << 64;
    }
    void steps() {
        QFETCH(int, size);
        QFETCH(int, steps);
        QFETCH(int, stepped);
        QFETCH(int, next);
        QCOMPARE(steppedThumbSize(size, steps), stepped);
        QCOMPARE(nextThumbSize(size), next);
    }

    void cycleVisitsEverySizeOnce() {
        QList<int> visited{DefaultThumbSize};
        for (int size = nextThumbSize(DefaultThumbSize); size != DefaultThumbSize;
             size = nextThumbSize(size)) {
            // Ends the test if the cycle never comes back to the default, which would otherwise
            // loop forever.
            QVERIFY(visited.size() <= int(ThumbnailSizes.size()));
            visited.append(size);
        }
        // Compares order as well as content, so the default must also be the first entry of
        // ThumbnailSizes.
        QCOMPARE(visited, QList<int>(ThumbnailSizes.begin(), ThumbnailSizes.end()));
        QCOMPARE(DefaultThumbSize, 64);
        QCOMPARE(LargestThumbSize, 320);
    }

    // The player's narrow list never takes the browser's largest thumbnails.
    void playerListKeepsItsSizes() {
        QCOMPARE(playerListThumbSize(64), 64);
        QCOMPARE(playerListThumbSize(128), 128);
        QCOMPARE(playerListThumbSize(320), 128);
    }

    void rememberedSize_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("size");
        QTest::newRow("first start") << QString() << 64;
        QTest::newRow("a size") << u"256"_s << 256;
        QTest::newRow("not a size") << u"100"_s << 64;
        QTest::newRow("not a number") << u"large"_s << 64;
        QTest::newRow("negative") << u"-64"_s << 64;
    }
    void rememberedSize() {
        QFETCH(QString, stored);
        QFETCH(int, size);
        fakes::MemorySettings settings;
        // A null string leaves the key unset, as on a first start. Only the 256 row proves that
        // this key is the one read: the others expect the default either way.
        if (!stored.isNull())
            settings.setValue(u"browser/thumbnailSize"_s, stored);
        QCOMPARE(rememberedThumbSize(settings), size);
    }

    void sizeIsRememberedForTheNextRun() {
        fakes::MemorySettings settings;
        for (const int size : ThumbnailSizes) {
            rememberThumbSize(settings, size);
            QCOMPARE(rememberedThumbSize(settings), size);
        }
    }

    // A mouse's notches are a step each; a touchpad's small deltas add up to one; turning back
    // forgets what the other way had gathered.
    void wheelSteps_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("one notch away") << QList<int>{120} << QList<int>{1};
        QTest::newRow("one notch back") << QList<int>{-120} << QList<int>{-1};
        QTest::newRow("two notches at once") << QList<int>{240} << QList<int>{2};
        QTest::newRow("touchpad adds up") << QList<int>{40, 40, 40, 40} << QList<int>{0, 0, 1, 0};
        QTest::newRow("rest is kept") << QList<int>{180, 60} << QList<int>{1, 1};
        // 100 is dropped when -30 arrives; -30 and -100 then make -130, one step back. Had the 100
        // been kept, the sum would be -30 and give no step.
        QTest::newRow("turning back drops the rest")
            << QList<int>{100, -30, -100} << QList<int>{0, 0, -1};
        QTest::newRow("sideways only") << QList<int>{0, 0} << QList<int>{0, 0};
    }
    void wheelSteps() {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<int>, steps);
        // One object takes all deltas of a row, since the rest carries over between calls: 180
        // gives a step and leaves 60, which the next 60 completes.
        WheelSteps wheel;
        QList<int> made;
        for (const int delta : deltas)
            made.append(wheel.add(delta));
        QCOMPARE(made, steps);
    }
};

QTEST_GUILESS_MAIN(TestThumbnailSizes)
#include "test_thumbnail_sizes.moc"
