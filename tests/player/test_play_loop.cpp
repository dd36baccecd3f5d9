#include "support/player_harness.h"

#include <QFile>
#include <QTest>
#include <limits>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

RecordingSpec frames(int count) {
    RecordingSpec spec;
    spec.frameCount = count;
    return spec;
}

// Starts playback and runs the pass that leaves the first stage.
void startPlaying(PlayerHarness& h) {
    h.transport.togglePlay();
    QCOMPARE(h.loop.runPass(), 0);
    QCOMPARE(h.loop.stage(), PlayLoop::Stage::Running);
}

} // namespace

class TestPlayLoop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frameAdvance_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("interval");
        QTest::newRow("10 fps") << 10.0 << 100;
        QTest::newRow("3 fps") << 3.0 << 333;
        QTest::newRow("7 fps") << 7.0 << 143;
        QTest::newRow("20 fps") << 20.0 << 50;
        QTest::newRow("1 fps") << 1.0 << 1000;
        QTest::newRow("8 fps, a half to even") << 8.0 << 125;
    }
    void frameAdvance() {
        QFETCH(double, speed);
        QFETCH(int, interval);
        PlayerHarness h;
        h.addRow(frames(20));
        h.open(1);
        h.state.player.playSpeed = speed;
        h.fakes.clock.setTick(5000);
        startPlaying(h);
        QCOMPARE(h.state.player.nextFrameTick, 5000 + interval);

        for (int frame = 1; frame <= 3; ++frame) {
            h.fakes.clock.advance(interval - 1);
            h.loop.runPass();
            QCOMPARE(h.state.player.frameIndex, frame);
            h.fakes.clock.advance(1);
            h.loop.runPass();
            QCOMPARE(h.state.player.frameIndex, frame + 1);
            QVERIFY(h.state.player.currentFramePath.endsWith(frameName(frame + 1)));
            QCOMPARE(h.view.frameNumber, QStringLiteral("%1").arg(frame, 3, 10, QLatin1Char('0')));
        }
    }

    void tickWrapsAt32Bits() {
        QCOMPARE(nextFrameTick(2147483600, 10), -2147483596);
        QCOMPARE(nextFrameTick(-100, 10), 0);
        QCOMPARE(tickPlus(2147483647, 1), -2147483647 - 1);
    }

    // The tick counter wraps from 2^31 - 1 to -2^31 after 24.8 days of uptime. Frames keep
    // their pace across the wrap: a due tick just past it is neither taken as reached at once
    // nor waited for until the counter comes round again.
    void frameAdvanceAcrossTheWrap_data() {
        QTest::addColumn<std::int32_t>("start");
        constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
        QTest::newRow("due exactly at the top") << max - 100;
        QTest::newRow("due just past the wrap") << max - 50;
        QTest::newRow("started at the top") << max;
        QTest::newRow("several frames before the wrap") << max - 340;
        QTest::newRow("far from the wrap") << std::int32_t{5000};
    }
    void frameAdvanceAcrossTheWrap() {
        QFETCH(std::int32_t, start);
        PlayerHarness h;
        h.addRow(frames(30));
        h.open(1);
        h.fakes.clock.setTick(start);
        startPlaying(h);
        // The same schedule on a clock that never wraps: a frame on the first pass at or after
        // its due time, the next one due 100 ms after that pass. Passes every 30 ms.
        std::int64_t due = 100;
        int expected = 1;
        for (std::int64_t elapsed = 30; elapsed <= 900; elapsed += 30) {
            h.fakes.clock.advance(30);
            h.loop.runPass();
            if (elapsed >= due) {
                ++expected;
                due = elapsed + 100;
            }
            QVERIFY2(h.state.player.frameIndex == expected,
                     qPrintable(u"after %1 ms: frame %2, expected %3"_s.arg(elapsed)
                                    .arg(h.state.player.frameIndex)
                                    .arg(expected)));
        }
    }

    // A frame due before a pause of weeks is long past when play is pressed again, on whichever
    // side of the wrap the counter stands by then.
    void playAfterALongPause_data() {
        QTest::addColumn<std::int64_t>("pause");
        constexpr std::int64_t day = 24LL * 3600 * 1000;
        QTest::newRow("ten seconds") << std::int64_t{10000};
        QTest::newRow("24 days") << 24 * day;
        QTest::newRow("25 days") << 25 * day;
        QTest::newRow("40 days") << 40 * day;
        QTest::newRow("49 days") << 49 * day;
    }
    void playAfterALongPause() {
        QFETCH(std::int64_t, pause);
        PlayerHarness h;
        h.addRow(frames(20));
        h.open(1);
        h.fakes.clock.setTick(1000);
        startPlaying(h);
        h.fakes.clock.advance(100);
        h.loop.runPass();
        QCOMPARE(h.state.player.frameIndex, 2);
        h.transport.togglePlay(); // pause
        h.fakes.clock.advance(pause);
        h.transport.togglePlay();
        h.fakes.clock.advance(1);
        h.loop.runPass();
        QCOMPARE(h.state.player.frameIndex, 3);
        h.fakes.clock.advance(99);
        h.loop.runPass();
        QCOMPARE(h.state.player.frameIndex, 3);
        h.fakes.clock.advance(1);
        h.loop.runPass();
        QCOMPARE(h.state.player.frameIndex, 4);
    }

    // The loop never spins: it waits in the first stage, while idle and between frames.
    void delays() {
        PlayerHarness h;
        h.addRow(frames(20));
        h.open(1);
        QCOMPARE(h.loop.runPass(), PlayLoop::StageOneDelay);
        h.fakes.clock.setTick(1000);
        startPlaying(h);
        QCOMPARE(h.loop.runPass(), PlayLoop::DisplayRefresh); // 100 ms until the tick
        h.fakes.clock.advance(92);
        QCOMPARE(h.loop.runPass(), 8);
        h.transport.togglePlay(); // pause
        QCOMPARE(h.loop.runPass(), PlayLoop::IdleDelay);
    }

    void beforeTheFirstPlayOnlySkinsRepaint() {
        PlayerHarness h;
        h.addRow(frames(20));
        h.open(1);
        h.state.player.playback.keepRefreshing(); // a live still before the first play
        const QString shown = h.view.frameNumber;
        for (int i = 0; i < 5; ++i) {
            h.fakes.clock.advance(500);
            h.loop.runPass();
        }
        QCOMPARE(h.loop.stage(), PlayLoop::Stage::BeforeFirstPlay);
        QCOMPARE(h.view.skinRepaints, 5);
        QCOMPARE(h.state.player.frameIndex, 1);
        QCOMPARE(h.view.frameNumber, shown);
    }

    // The end of a recording with a next row loads that row and plays it; this is what happens
    // too while the browser is shown and the player hidden: the loop does not look at windows.
    void liveStillOnTheLastFrameMovesToTheNextRow() {
        PlayerHarness h;
        h.addRow(frames(12));
        const QString second = h.addRow(frames(15), SwitchKindText);
        h.open(1);
        startPlaying(h);
        h.transport.togglePlay();
        h.state.player.frameIndex = h.state.loaded.frameCount;
        h.state.player.playback
            .keepRefreshing(); // as a click at the right end of the graph strip does
        h.loop.runPass();
        QCOMPARE(h.view.selected, 2);
        QCOMPARE(h.state.loaded.folder, folderOfFrame(second));
        QCOMPARE(h.state.loaded.frameCount, std::int16_t{15});
        QCOMPARE(h.state.player.playback.playStep(), 1);
        QCOMPARE(h.state.player.playback.refreshOn(), 1);
        QCOMPARE(h.state.player.frameIndex, 1);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Pause);
        QCOMPARE(h.view.triggerKind, SwitchKindText);
        QCOMPARE(h.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
        QCOMPARE(h.view.rowsBroughtIntoView.last(), 2);
    }

    // The player's list can lose its selected row (a Ctrl+click) or all its rows (while it is
    // rebuilt) during playback. At the end of the recording the player then goes on with row 1,
    // or, with no rows, stops where it is; it never loads an empty path.
    void endWithoutASelectedRow_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("playStep");
        QTest::newRow("row deselected") << 3 << 1 << 1;
        QTest::newRow("list emptied") << 0 << 0 << 0;
    }
    void endWithoutASelectedRow() {
        QFETCH(int, rows);
        PlayerHarness h;
        const QString first = h.addRow(frames(12));
        h.addRow(frames(15));
        h.addRow(frames(9));
        h.open(2);
        startPlaying(h);
        h.view.rows = rows;
        h.view.selected = 0;
        h.state.player.frameIndex = h.state.loaded.frameCount;
        h.loop.runPass();
        QVERIFY(h.fakes.messages.shown.isEmpty());
        QVERIFY(!h.view.returnedToBrowser);
        QTEST(h.view.selected, "selectedAfter");
        QTEST(h.state.player.playback.playStep(), "playStep");
        QVERIFY(!h.state.player.currentFramePath.isEmpty());
        if (rows > 0)
            QCOMPARE(h.state.loaded.folder, folderOfFrame(first));
    }

    void recordingWithoutFramesEndsAtOnce() {
        PlayerHarness h;
        RecordingSpec none = frames(0);
        const QString folder = h.dir.filePath(u"empty/"_s);
        writeFile(folder + u"param.ini"_s, paramIniBytes(ParamIni{}));
        writeFile(folder + u"DJPEG001.JPG"_s, "not ours");
        h.state.playlist = {recordingOfFirstFrame(folder + u"DJPEG001.JPG"_s)};
        h.view.rows = 1;
        const QString second = h.addRow(frames(10));
        h.open(1);
        QCOMPARE(h.state.loaded.frameCount, std::int16_t{0});
        h.state.player.currentFramePath = folder + u"DJPEG001.JPG"_s;
        startPlaying(h);
        h.loop.runPass();
        QCOMPARE(h.view.selected, 2);
        QCOMPARE(h.state.loaded.folder, folderOfFrame(second));
        QCOMPARE(h.state.player.playback.playStep(), 1);
    }

    void lastRowWrapsToRowOneAndStops() {
        PlayerHarness h;
        const QString first = h.addRow(frames(12));
        h.addRow(frames(15));
        h.open(2);
        h.fakes.clock.setTick(7000);
        startPlaying(h);
        h.state.player.frameIndex = h.state.loaded.frameCount;
        h.loop.runPass();
        QCOMPARE(h.view.selected, 1);
        QCOMPARE(h.state.loaded.folder, folderOfFrame(first));
        QCOMPARE(h.state.loaded.frameCount, std::int16_t{12});
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.state.player.playback.refreshOn(), 0);
        QCOMPARE(h.state.player.frameIndex, 1);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Play);
        QCOMPARE(h.state.player.nextFrameTick, 7200);
        QCOMPARE(h.loop.runPass(), PlayLoop::IdleDelay);
    }

    void singleRowRewindsWithoutLoading() {
        PlayerHarness h;
        const QString first = h.addRow(frames(12));
        h.open(1);
        startPlaying(h);
        h.state.player.frameIndex = 12;
        const qsizetype loadsBefore = h.view.calls.count(u"showProgress"_s);
        h.loop.runPass();
        QCOMPARE(h.view.calls.count(u"showProgress"_s), loadsBefore);
        QCOMPARE(h.state.player.currentFramePath, first);
        QCOMPARE(h.state.player.frameIndex, 1);
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.view.frameNumber, u"001"_s);
    }

    // A card pulled during playback: the frame view shows the "no picture" state and the player
    // stops with the card's error, instead of counting on over a frozen picture. A frame deleted
    // from a folder that is still there is only a gap, and playback goes on.
    void lostFilesDuringPlay_data() {
        QTest::addColumn<QString>("lost");
        QTest::addColumn<QString>("box"); // the error box's title; empty: none
        QTest::newRow("card pulled") << u"card"_s << u"Error 5"_s;
        QTest::newRow("card unmounted (everything not found)") << u"unmounted"_s << u"Error 5"_s;
        QTest::newRow("card failing (read errors)") << u"failing"_s << u"Error 5"_s;
        QTest::newRow("the recording's folder gone") << u"folder"_s << u"Error 1"_s;
        QTest::newRow("one frame deleted") << u"frame"_s << QString();
    }
    void lostFilesDuringPlay() {
        QFETCH(QString, lost);
        QFETCH(QString, box);
        PlayerHarness h;
        const QString folder = folderOfFrame(h.addRow(frames(10)));
        h.open(1);
        h.fakes.clock.setTick(0);
        startPlaying(h);
        h.fakes.clock.advance(100);
        h.loop.runPass();
        QCOMPARE(h.state.player.frameIndex, 2);
        if (lost == u"card"_s || lost == u"unmounted"_s || lost == u"failing"_s) {
            h.fakes.files.resetCount();
            h.fakes.files.pullCardAt(0, lost == u"card"_s        ? FileError::DeviceUnavailable
                                        : lost == u"unmounted"_s ? FileError::NotFound
                                                                 : FileError::ReadError);
        } else if (lost == u"folder"_s) {
            for (const FileOp op : {FileOp::List, FileOp::Status, FileOp::Read})
                h.fakes.files.fail(op, folder + u'*', FileError::NotFound);
        } else {
            QVERIFY(QFile::remove(folder + frameName(3)));
        }

        h.fakes.clock.advance(100);
        h.loop.runPass();
        QCOMPARE(h.state.player.frameIndex, 3);
        QVERIFY(h.display.lastFrame().isNull());
        if (box.isEmpty()) {
            QVERIFY(h.fakes.messages.shown.isEmpty());
            QCOMPARE(h.state.player.playback.playStep(), 1);
            h.fakes.clock.advance(100);
            h.loop.runPass();
            QCOMPARE(h.state.player.frameIndex, 4);
            QVERIFY(!h.display.lastFrame().isNull());
            return;
        }
        QCOMPARE(h.fakes.messages.shown.size(), 1);
        QCOMPARE(h.fakes.messages.shown[0].title, box);
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.state.player.playback.refreshOn(), 0);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Play);
        for (int pass = 0; pass < 3; ++pass) {
            h.fakes.clock.advance(100);
            h.loop.runPass();
        }
        QCOMPARE(h.state.player.frameIndex, 3);
        QCOMPARE(h.fakes.messages.shown.size(), 1);
    }

    // A gap in the frames shows "" as the current frame and keeps counting.
    void gapKeepsCounting() {
        PlayerHarness h;
        RecordingSpec spec = frames(10);
        spec.missing = {3};
        h.addRow(spec);
        h.open(1);
        h.fakes.clock.setTick(0);
        startPlaying(h);
        for (int i = 0; i < 2; ++i) {
            h.fakes.clock.advance(100);
            h.loop.runPass();
        }
        QCOMPARE(h.state.player.frameIndex, 3);
        QCOMPARE(h.state.player.currentFramePath, QString());
    }
};

QTEST_MAIN(TestPlayLoop)
#include "test_play_loop.moc"
