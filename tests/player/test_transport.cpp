/*
 * Checks the transport controls of the player: play and pause, single steps, replay, stop, the
 * next recording and clicks on the list. A test adds recordings to a PlayerHarness, opens a row,
 * often sets frameIndex and currentFramePath by hand to place the player, then calls the transport
 * and compares state, panel and logged view calls. Those two fields have to be set together, since
 * one holds the frame number and the other the file shown. Playback moves on only when a test
 * advances the clock and runs a pass of the loop. Rows count from 1, and a selected row of 0 means
 * none.
 */
#include "recording/recording_texts.h"
#include "support/player_harness.h"

#include <QFile>
#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The trigger offset becomes 115 minus triggerFrame, so the default gives offset 0.
RecordingSpec frames(int count, const QList<int>& missing = {}, int triggerFrame = 115) {
    RecordingSpec spec;
    spec.frameCount = count;
    spec.missing = missing;
    spec.paramIni = ParamIni{triggerFrame, "shock", 1, 0, 0, "\r\n"};
    return spec;
}

// Ten frames, each in a colour and with a capture time of its own; frame 3 is missing from the
// folder and frame 5 is an empty file.
RecordingSpec damaged() {
    RecordingSpec spec = frames(10, {3}, 6);
    spec.empty = {5};
    // Red rises by 20 a frame, from 20 to 200, so a picture can be traced back to its frame
    // number.
    spec.pictureOfFrame = [](int k) { return testPicture(64, 48, qRgb(20 * k, 200, 100)); };
    spec.exifOfFrame = [](int k) {
        ExifOptions options;
        // The seconds are 10 + k, which keeps them at two digits for the frames 1 to 10.
        options.captureTime = QByteArray("2008:02:07 07:30:") + QByteArray::number(10 + k);
        return options;
    };
    return spec;
}

// Looks at both ends: the display must hold no frame, and the view must be dark at a sample point.
// A leftover picture would fail, as the green of 200 in each of these frames is too light.
bool showsNoPicture(PlayerHarness& h) {
    return h.display.lastFrame().isNull() &&
           QColor(h.frameView.image().pixel(5, 5)).lightness() < 40;
}

// The frames are JPEG pictures: their colours come back nearly, not exactly.
bool showsPictureOf(PlayerHarness& h, int k) {
    // A tolerance of 6 can't confuse two frames, because neighbours are 20 apart in red.
    const QColor shown = h.display.lastFrame().pixelColor(10, 10);
    return std::abs(shown.red() - 20 * k) <= 6 && std::abs(shown.green() - 200) <= 6 &&
           std::abs(shown.blue() - 100) <= 6;
}

} // namespace

class TestTransport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void playThenPauseShowsTheFrameReached() {
        PlayerHarness h;
        h.addRow(frames(20));
        h.open(1);
        h.transport.togglePlay();
        QCOMPARE(h.state.player.playback.playStep(), 1);
        QCOMPARE(h.state.player.playback.refreshOn(), 1);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Pause);
        // Placed on frame 7 without showing it, so the panel can read 007 only if the pause itself
        // shows the frame reached.
        h.state.player.frameIndex = 7;
        h.state.player.currentFramePath = h.state.loaded.frames[7].path;
        h.transport.togglePlay();
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.state.player.playback.refreshOn(), 0);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Play);
        QCOMPARE(h.view.frameNumber, u"007"_s);
    }

    // No recording is open, so frameIndex is 0; a step must leave it there rather than wrap to a
    // frame.
    void playWithNothingShownDoesNothing() {
        PlayerHarness h;
        h.transport.togglePlay();
        QCOMPARE(h.state.player.playback.playStep(), 0);
        h.transport.stepForward();
        QCOMPARE(h.state.player.frameIndex, 0);
    }

    void steps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("shownFrame"); // the frame whose file is shown afterwards
        QTest::newRow("forward") << 4 << 1 << 5 << 5;
        QTest::newRow("back") << 4 << -1 << 3 << 3;
        QTest::newRow("forward wraps to 1") << 10 << 1 << 1 << 1;
        QTest::newRow("back wraps to the last") << 1 << -1 << 10 << 10;
        // The index goes on to 6 while the path stays on frame 5, so after a step onto a gap the
        // two fields name different frames.
        QTest::newRow("onto a gap keeps the picture") << 5 << 1 << 6 << 5;
    }
    void steps() {
        QFETCH(int, from);
        QFETCH(int, direction);
        PlayerHarness h;
        // Frame 6 is missing in all rows, but only the step forward from 5 lands on it.
        h.addRow(frames(10, {6}));
        h.open(1);
        h.transport.togglePlay(); // stepping stops playback
        h.state.player.frameIndex = from;
        h.state.player.currentFramePath = h.state.loaded.frames[from].path;
        // Playback was started above, so the checks below also show that a step in either
        // direction stops it and puts the play face back.
        direction > 0 ? h.transport.stepForward() : h.transport.stepBack();
        QTEST(h.state.player.frameIndex, "to");
        QFETCH(int, shownFrame);
        QCOMPARE(h.state.player.currentFramePath, h.state.loaded.frames[shownFrame].path);
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.state.player.playback.refreshOn(), 0);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Play);
    }

    // A frame without a picture of its own never shows another frame's picture, however it is
    // reached: the view shows the "no picture" state, the panel the frame's own number and time,
    // and no capture time rather than the previous frame's.
    void framesWithoutAPicture_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("to");
        QTest::newRow("a step onto a missing frame") << 2 << u"step"_s << 3;
        QTest::newRow("a step back onto a missing frame") << 4 << u"back"_s << 3;
        QTest::newRow("a step onto an emptied frame") << 4 << u"step"_s << 5;
        QTest::newRow("a jump onto an emptied frame") << 9 << u"jump"_s << 5;
        QTest::newRow("playing onto a missing frame") << 2 << u"play"_s << 3;
    }
    void framesWithoutAPicture() {
        QFETCH(int, from);
        QFETCH(QString, how);
        QFETCH(int, to);
        PlayerHarness h;
        h.addRow(damaged());
        h.open(1);
        h.state.player.frameIndex = from;
        h.state.player.currentFramePath = h.state.loaded.frames[from].path;
        h.player.showCurrentFrame();
        // Makes sure that the starting frame's picture and capture time are really up; otherwise
        // their absence later would prove nothing.
        QVERIFY(showsPictureOf(h, from));
        QCOMPARE(h.view.captureDate, u"2008/02/07 07:30:%1"_s.arg(10 + from));

        if (how == u"step"_s) {
            h.transport.stepForward();
        } else if (how == u"back"_s) {
            h.transport.stepBack();
        } else if (how == u"jump"_s) {
            // What a press on the graph strip does.
            h.state.player.frameIndex = to;
            // Here the path names the emptied file itself, whereas a step onto a missing frame has
            // no file to name.
            h.state.player.currentFramePath = h.state.loaded.frames[to].path;
            h.player.showCurrentFrame();
        } else {
            // Play from tick 0 needs one pass for the loop's first stage, and after 100 more ticks
            // the next frame is due at the starting speed.
            h.fakes.clock.setTick(0);
            h.transport.togglePlay();
            h.loop.runPass();
            h.fakes.clock.advance(100);
            h.loop.runPass();
            // The next pass writes the panel for the frame the last one showed.
            h.loop.runPass();
        }
        QCOMPARE(h.state.player.frameIndex, to);
        // A frame missing from a folder that is still there does not stop playback.
        QCOMPARE(h.state.player.playback.playStep(), how == u"play"_s ? 1 : 0);
        QVERIFY(h.fakes.messages.shown.isEmpty());
        QVERIFY(showsNoPicture(h));
        QCOMPARE(h.view.frameNumber, frameNumberText(to));
        // The trigger on frame 6 gives an offset of 109, so for frame 3 the time is that of 112.
        QCOMPARE(h.view.elapsed, elapsedTimeText(h.state.params.triggerOffset.value_or(0) + to));
        QCOMPARE(h.view.captureDate, QString());

        // The next frame with a picture shows it, with its capture time.
        if (how == u"play"_s) {
            h.fakes.clock.advance(100);
            h.loop.runPass();
            h.loop.runPass();
        } else {
            h.transport.stepForward();
        }
        // Frames 4 and 6 both have pictures, so one step or one more frame of playback is enough
        // to leave the gap.
        QCOMPARE(h.state.player.frameIndex, to + 1);
        QVERIFY(showsPictureOf(h, to + 1));
        // The next frame is to + 1, and its seconds are 10 + to + 1.
        QCOMPARE(h.view.captureDate, u"2008/02/07 07:30:%1"_s.arg(11 + to));
    }

    // The recording's frame 1 is missing: the player starts on it, without a picture, rather
    // than on frame 2's picture labelled 001.
    void missingFirstFrameShowsNoPicture() {
        PlayerHarness h;
        RecordingSpec spec = damaged();
        // Replaces the gap at frame 3, so frame 1 is the only missing one; frame 5 stays empty.
        spec.missing = {1};
        const QString first = h.addRow(spec);
        // The browser hands over the folder's first file.
        h.state.playlist[0] = recordingOfFirstFrame(folderOfFrame(first) + frameName(2));
        h.open(1);
        QCOMPARE(h.state.player.frameIndex, 1);
        QVERIFY(showsNoPicture(h));
        QCOMPARE(h.view.frameNumber, u"001"_s);
    }

    // The start is the trigger frame less a twentieth of the offset plus the frame count, plus 1.
    // It is rounded with halves going to the even number and is never below 1.
    void replay_data() {
        QTest::addColumn<int>("frameCount");
        QTest::addColumn<int>("triggerFrame");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<int>("expectedIndex"); // -1: nothing happens
        // triggerOffset 0, 192 frames: v = 115 - 192 / 20 + 1 = 106.4.
        QTest::newRow("about a second before the trigger") << 192 << 115 << QList<int>{} << 106;
        // triggerOffset 30, 150 frames: v = 85 - 180 / 20 + 1 = 77.
        QTest::newRow("trigger at 85") << 150 << 85 << QList<int>{} << 77;
        // A half rounds to even: triggerOffset 0, 190 frames: v = 106.5 → 106.
        QTest::newRow("half to even") << 190 << 115 << QList<int>{} << 106;
        // Trigger frame 5: v = 5 - (110 + 20) / 20 + 1 = -0.5 → from frame 1.
        QTest::newRow("trigger near the start") << 20 << 5 << QList<int>{} << 1;
        // The same sum as in the first row gives 106, but that frame is missing, so replay neither
        // moves the player nor starts it.
        QTest::newRow("onto a gap") << 192 << 115 << QList<int>{106} << -1;
    }
    void replay() {
        QFETCH(int, frameCount);
        QFETCH(int, triggerFrame);
        QFETCH(QList<int>, missing);
        QFETCH(int, expectedIndex);
        PlayerHarness h;
        h.addRow(frames(frameCount, missing, triggerFrame));
        h.open(1);
        // Frame 3 is no row's expected start, so an index still at 3 shows that replay did
        // nothing.
        h.state.player.frameIndex = 3;
        h.transport.replay();
        if (expectedIndex < 0) {
            QCOMPARE(h.state.player.frameIndex, 3);
            QCOMPARE(h.state.player.playback.playStep(), 0);
            return;
        }
        QCOMPARE(h.state.player.frameIndex, expectedIndex);
        QCOMPARE(h.state.player.playback.playStep(), 1);
        QCOMPARE(h.state.player.playback.refreshOn(), 1);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Pause);
    }

    void stopReloadsOnlyAnotherFolder() {
        PlayerHarness h;
        const QString first = h.addRow(frames(10));
        h.open(1);
        h.state.player.frameIndex = 6;
        h.state.player.currentFramePath = h.state.loaded.frames[6].path;
        h.view.calls.clear();
        h.transport.stop();
        // The progress display appears only when a recording is loaded, so its absence shows that
        // stop went back to frame 1 without reading the folder again.
        QVERIFY(!h.view.calls.contains(u"showProgress"_s));
        QCOMPARE(h.state.player.currentFramePath, first);
        QCOMPARE(h.state.player.frameIndex, 1);
        QCOMPARE(h.view.frameNumber, u"001"_s);

        // The current frame lies in another folder than the selected row's: that row loads.
        h.state.player.currentFramePath = h.dir.filePath(u"elsewhere/djpeg001.jpg"_s);
        h.transport.stop();
        QVERIFY(h.view.calls.contains(u"showProgress"_s));
        QCOMPARE(h.state.player.currentFramePath, first);
    }

    void nextRecordingKeepsThePlayState() {
        PlayerHarness h;
        h.addRow(frames(10));
        const QString second = h.addRow(frames(12));
        h.open(1);
        h.transport.togglePlay();
        // Loading another recording this way keeps it playing, in contrast to rowClicked() on
        // another row, which leaves the player stopped.
        h.transport.nextRecording();
        QCOMPARE(h.view.selected, 2);
        QCOMPARE(h.state.loaded.folder, folderOfFrame(second));
        QCOMPARE(h.state.player.playback.playStep(), 1);
        QCOMPARE(h.state.player.playback.refreshOn(), 1);
        // On the last row it wraps to row 1.
        h.transport.nextRecording();
        QCOMPARE(h.view.selected, 1);
    }

    // A Ctrl+click leaves the player's list without a selected row, and the list is empty while
    // it is rebuilt: stop and next-recording then have no row to go to and do nothing.
    void stopAndNextWithoutASelectedRow_data() {
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("playing");
        QTest::newRow("stop, row deselected") << false << 3 << false;
        QTest::newRow("stop while playing, row deselected") << false << 3 << true;
        QTest::newRow("stop, list emptied") << false << 0 << true;
        QTest::newRow("next, row deselected") << true << 3 << false;
        QTest::newRow("next while playing, row deselected") << true << 3 << true;
        QTest::newRow("next, list emptied") << true << 0 << true;
    }
    void stopAndNextWithoutASelectedRow() {
        QFETCH(bool, next);
        QFETCH(int, rows);
        QFETCH(bool, playing);
        PlayerHarness h;
        h.addRow(frames(10));
        const QString second = h.addRow(frames(12));
        h.addRow(frames(14));
        h.open(2);
        if (playing)
            h.transport.togglePlay();
        h.state.player.frameIndex = 5;
        h.state.player.currentFramePath = h.state.loaded.frames[5].path;
        // A copy taken after playback and position are set up, against which the state is compared
        // once the call has returned.
        const PlayerState before = h.state.player;
        const PlayerView::PlayFace face = h.view.face;
        // Changes only what the view reports about its list; the second recording stays loaded, as
        // it does when a user deselects its row.
        h.view.rows = rows;
        h.view.selected = 0;
        // Opening and playing have logged calls of their own, so the log is emptied to leave only
        // what the next line causes.
        h.view.calls.clear();

        next ? h.transport.nextRecording() : h.transport.stop();
        QVERIFY(h.fakes.messages.shown.isEmpty());
        QVERIFY(!h.view.returnedToBrowser);
        // An empty log is the strictest check here: neither a load nor a mere update of the panel
        // may happen.
        QVERIFY(h.view.calls.isEmpty());
        QCOMPARE(h.view.selected, 0);
        QCOMPARE(h.state.player.currentFramePath, before.currentFramePath);
        QCOMPARE(h.state.loaded.folder, folderOfFrame(second));
        QCOMPARE(h.state.player.frameIndex, before.frameIndex);
        QCOMPARE(h.state.player.playback.playStep(), before.playback.playStep());
        QCOMPARE(h.state.player.playback.refreshOn(), before.playback.refreshOn());
        QCOMPARE(h.view.face, face);
    }

    // Play and the next recording bring the loaded row into view in the player's list.
    void playAndNextShowTheSelectedRow() {
        PlayerHarness h;
        h.addRow(frames(10));
        h.addRow(frames(12));
        h.open(1);
        h.transport.togglePlay();
        QCOMPARE(h.view.rowsBroughtIntoView, QList<int>{1});
        h.transport.togglePlay();
        // Pausing brings the row into view just as playing does, hence the second entry. The extra
        // parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(h.view.rowsBroughtIntoView, (QList<int>{1, 1}));
        h.view.rowsBroughtIntoView.clear();
        h.transport.nextRecording();
        // Only the last entry is compared, so loading the recording may bring rows into view more
        // than once.
        QCOMPARE(h.view.rowsBroughtIntoView.last(), 2);
    }

    // With a single row the wrap would lead back to the same recording, so nothing is loaded and
    // the view gets no call at all.
    void nextRecordingOnOneRowDoesNothing() {
        PlayerHarness h;
        h.addRow(frames(10));
        h.open(1);
        h.view.calls.clear();
        h.transport.nextRecording();
        QVERIFY(h.view.calls.isEmpty());
        QCOMPARE(h.view.selected, 1);
    }

    void clickingTheLoadedRowChangesNothing() {
        PlayerHarness h;
        h.addRow(frames(10));
        // The second row has another kind of trigger, so the panel's text shows whether its
        // recording was really taken up.
        const QString second = h.addRow(frames(12), SwitchKindText);
        h.open(1);
        h.transport.togglePlay();
        h.view.calls.clear();
        // The list selects the row before it reports the click, so the test sets the selection
        // first as well.
        h.view.selected = 1;
        h.transport.rowClicked(1);
        // The whole log is compared: the row is marked busy and done again, with no load in
        // between, and playback goes on.
        QCOMPARE(h.view.calls, (QStringList{u"rowBusy"_s, u"rowDone"_s}));
        QCOMPARE(h.state.player.playback.playStep(), 1);

        h.view.selected = 2;
        h.transport.rowClicked(2);
        QVERIFY(h.view.calls.contains(u"hideMarks"_s));
        QCOMPARE(h.state.loaded.folder, folderOfFrame(second));
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.view.triggerKind, SwitchKindText);
        // The row has to be released last, after the load has finished.
        QCOMPARE(h.view.calls.last(), u"rowDone"_s);
    }

    // Opening the version box pauses like the play button does: play step and refreshing both go
    // off and the play face returns.
    void versionBoxPauses() {
        PlayerHarness h;
        h.addRow(frames(10));
        h.open(1);
        h.transport.togglePlay();
        h.transport.pauseForVersionBox();
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.state.player.playback.refreshOn(), 0);
        QCOMPARE(h.view.face, PlayerView::PlayFace::Play);
    }
};

// Supplies main() for this test program. The include below is needed because the class with
// Q_OBJECT is defined in a source file rather than in a header.
QTEST_MAIN(TestTransport)
#include "test_transport.moc"
