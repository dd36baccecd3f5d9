#include "support/player_harness.h"

#include <QTest>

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
    h.transport.TogglePlay();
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
        h.state.player.PlaySpeed = speed;
        h.fakes.clock.setTick(5000);
        startPlaying(h);
        QCOMPARE(h.state.player.NextFrameTick, 5000 + interval);

        for (int frame = 1; frame <= 3; ++frame) {
            h.fakes.clock.advance(interval - 1);
            h.loop.runPass();
            QCOMPARE(h.state.player.FrameIndex, frame);
            h.fakes.clock.advance(1);
            h.loop.runPass();
            QCOMPARE(h.state.player.FrameIndex, frame + 1);
            QVERIFY(h.state.player.CurrentFramePath.endsWith(frameName(frame + 1)));
            QCOMPARE(h.view.frameNumber, QStringLiteral("%1").arg(frame, 3, 10, QLatin1Char('0')));
        }
    }

    void tickWrapsAt32Bits() {
        QCOMPARE(nextFrameTick(2147483600, 10), -2147483596);
        QCOMPARE(nextFrameTick(-100, 10), 0);
        QCOMPARE(tickPlus(2147483647, 1), -2147483647 - 1);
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
        h.transport.TogglePlay(); // pause
        QCOMPARE(h.loop.runPass(), PlayLoop::IdleDelay);
    }

    void beforeTheFirstPlayOnlySkinsRepaint() {
        PlayerHarness h;
        h.addRow(frames(20));
        h.open(1);
        h.state.player.RefreshOn = 1; // a live still before the first play
        const QString shown = h.view.frameNumber;
        for (int i = 0; i < 5; ++i) {
            h.fakes.clock.advance(500);
            h.loop.runPass();
        }
        QCOMPARE(h.loop.stage(), PlayLoop::Stage::BeforeFirstPlay);
        QCOMPARE(h.view.skinRepaints, 5);
        QCOMPARE(h.state.player.FrameIndex, 1);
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
        h.transport.TogglePlay();
        h.state.player.FrameIndex = h.state.player.FrameCount;
        h.state.player.RefreshOn = 1; // as a click at the right end of the graph strip does
        h.loop.runPass();
        QCOMPARE(h.view.selected, 2);
        QCOMPARE(h.state.player.RecordingFolder, folderOfFrame(second));
        QCOMPARE(h.state.player.FrameCount, std::int16_t{15});
        QCOMPARE(h.state.player.PlayStep, 1);
        QCOMPARE(h.state.player.RefreshOn, 1);
        QCOMPARE(h.state.player.FrameIndex, 1);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Pause);
        QCOMPARE(h.view.triggerKind, SwitchKindText);
        QCOMPARE(h.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
    }

    void recordingWithoutFramesEndsAtOnce() {
        PlayerHarness h;
        RecordingSpec none = frames(0);
        const QString folder = h.dir.filePath(u"empty/"_s);
        writeFile(folder + u"param.ini"_s, paramIniBytes(ParamIni{}));
        writeFile(folder + u"DJPEG001.JPG"_s, "not ours");
        h.state.recordings.PlaylistPaths[0] = folder + u"DJPEG001.JPG"_s;
        h.view.rows = 1;
        const QString second = h.addRow(frames(10));
        h.open(1);
        QCOMPARE(h.state.player.FrameCount, std::int16_t{0});
        h.state.player.CurrentFramePath = folder + u"DJPEG001.JPG"_s;
        startPlaying(h);
        h.loop.runPass();
        QCOMPARE(h.view.selected, 2);
        QCOMPARE(h.state.player.RecordingFolder, folderOfFrame(second));
        QCOMPARE(h.state.player.PlayStep, 1);
    }

    void lastRowWrapsToRowOneAndStops() {
        PlayerHarness h;
        const QString first = h.addRow(frames(12));
        h.addRow(frames(15));
        h.open(2);
        h.fakes.clock.setTick(7000);
        startPlaying(h);
        h.state.player.FrameIndex = h.state.player.FrameCount;
        h.loop.runPass();
        QCOMPARE(h.view.selected, 1);
        QCOMPARE(h.state.player.RecordingFolder, folderOfFrame(first));
        QCOMPARE(h.state.player.FrameCount, std::int16_t{12});
        QCOMPARE(h.state.player.PlayStep, 0);
        QCOMPARE(h.state.player.RefreshOn, 0);
        QCOMPARE(h.state.player.FrameIndex, 1);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Play);
        QCOMPARE(h.state.player.NextFrameTick, 7200);
        QCOMPARE(h.loop.runPass(), PlayLoop::IdleDelay);
    }

    void singleRowRewindsWithoutLoading() {
        PlayerHarness h;
        const QString first = h.addRow(frames(12));
        h.open(1);
        startPlaying(h);
        h.state.player.FrameIndex = 12;
        const qsizetype loadsBefore = h.view.calls.count(u"showWorking"_s);
        h.loop.runPass();
        QCOMPARE(h.view.calls.count(u"showWorking"_s), loadsBefore);
        QCOMPARE(h.state.player.CurrentFramePath, first);
        QCOMPARE(h.state.player.FrameIndex, 1);
        QCOMPARE(h.state.player.PlayStep, 0);
        QCOMPARE(h.view.frameNumber, u"001"_s);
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
        QCOMPARE(h.state.player.FrameIndex, 3);
        QCOMPARE(h.state.player.CurrentFramePath, QString());
    }
};

QTEST_MAIN(TestPlayLoop)
#include "test_play_loop.moc"
