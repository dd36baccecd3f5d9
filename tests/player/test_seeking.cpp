/*
 * Checks how a position on the graph strip becomes a frame number, and what hovering, pressing and
 * dragging there do to the player. The conversion functions are tested on bare numbers; the other
 * tests build a SeekFixture, send one pointer event to Seeking and read back the player state, the
 * panel and the recording view. Qt Test runs a slot ending in _data first and then its partner
 * once per row, so each row gets a fresh fixture. A frame's place on the strip is its number plus
 * the trigger offset, counted in slots of SlotWidth.
 */
#include "player/seeking.h"
#include "support/player_harness.h"

#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

using StripPointer = GraphStripView::StripPointer;

// Records what Seeking asks of the strip instead of drawing it. The starting values differ from
// what Seeking sends, so a call that never came can be told from one with an empty value.
class FakeStripView final : public GraphStripView {
public:
    QString toolTip = u"(unset)"_s;
    // Stays empty until setStripPointer() is called, which is how hoverOverAMissingFrame() sees
    // that the pointer was left alone.
    std::optional<StripPointer> pointer;
    int refreshes = 0;

    void setStripToolTip(const QString& text) override { toolTip = text; }
    void setStripPointer(StripPointer p) override { pointer = p; }
    void refreshStrip() override { ++refreshes; }
};

// The x of the middle of timeline slot s.
double slotX(int slot) {
    // Positions round to the nearest multiple of SlotWidth, so this point is half a slot away from
    // being read as either neighbour.
    return slot * SlotWidth;
}

// Frames with distinct readings: frame k reads X = k / 100, Y = -0.30 and Z = 1.00.
RecordingSpec frames(int count, int triggerFrame = 115, const QList<int>& missing = {},
                     const QList<int>& extra = {}) {
    RecordingSpec recording;
    recording.frameCount = count;
    recording.missing = missing;
    recording.extraNumbers = extra;
    // The trigger offset comes out as 115 minus the trigger frame: the default gives 0, 85 gives
    // 30 and 150 gives -35.
    recording.paramIni = ParamIni{triggerFrame, "shock", 1, 0, 0, "\r\n"};
    recording.exifOfFrame = [](int k) {
        ExifOptions options;
        options.gReadings = gReadingBytes(k / 100.0, -0.3, 1.0);
        return options;
    };
    return recording;
}

// Opens the recording as row 1, which leaves the player on frame 1. Members are initialised in the
// order of declaration, so seeking has to stay below h and view, which its initialiser uses.
struct SeekFixture {
    PlayerHarness h;
    FakeStripView view;
    Seeking seeking{h.player, view, h.graphStrip};

    explicit SeekFixture(const RecordingSpec& recording) {
        h.addRow(recording);
        h.open(1);
    }
    double stripHeight() const { return h.graphStrip.scaleHeight(); }
};

} // namespace

class TestSeeking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The frame is x / SlotWidth rounded to the nearest slot, less the offset: 4338 / 37.65625 is
    // 115.2, so slot 115, and with offset 30 frame 85.
    void frameUnderThePointer_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("triggerOffset");
        QTest::addColumn<int>("k");
        QTest::newRow("left edge") << 0.0 << 0 << 0;
        QTest::newRow("trigger line") << 4338.0 << 0 << 115;
        QTest::newRow("trigger line, offset 30") << 4338.0 << 30 << 85;
        // This row and the next pin the rounding: just under half a slot stays on 0, exactly half
        // goes up to 1.
        QTest::newRow("just before half a slot") << SlotWidth / 2 - 0.01 << 0 << 0;
        QTest::newRow("half a slot takes the next") << SlotWidth / 2 << 0 << 1;
        QTest::newRow("right end") << 7230.0 << 0 << 192;
        // A negative number is a valid answer here; whether it lies inside a recording is decided
        // later, as the -30 row of press_data() shows.
        QTest::newRow("left of the strip, offset 30") << 0.0 << 30 << -30;
    }
    void frameUnderThePointer() {
        QFETCH(double, x);
        QFETCH(int, triggerOffset);
        QTEST(*frameAtStripX(x, triggerOffset), "k");
    }

    void farOffTheStripIsNoFrame() {
        QVERIFY(!frameAtStripX(1e7, 0).has_value());
        QVERIFY(!frameAtStripX(-1e7, 0).has_value());
    }

    void recordingSpan() {
        // The qualified name is needed because this slot has the same name and would hide the
        // function.
        const StripSpan span = movra::recordingSpan(30, 100);
        QCOMPARE(span.a, 1130.0f); // 30 × 37.65625 = 1129.6875
        QCOMPARE(span.b, 4895.0f); // 130 × 37.65625 = 4895.3125
        // Both ends are exclusive: 1130 and 4895 themselves are not covered.
        QVERIFY(!span.covers(1130));
        QVERIFY(span.covers(1130.5));
        QVERIFY(!span.covers(4895));
    }

    // A row with frameIndex 1 expects no seek, and refreshOn then tells two cases apart. A number
    // without a file (0, 40 or 150) still turns refreshing on, while a number out of range (-30 or
    // 227) or a wrong button leaves it off.
    void press_data() {
        QTest::addColumn<int>("triggerFrame");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("frameIndex"); // afterwards
        QTest::addColumn<int>("refreshOn");
        const auto left = Qt::MouseButtons(Qt::LeftButton);
        QTest::newRow("trigger line seeks to 115") << 115 << left << 4338.0 << 115 << 1;
        QTest::newRow("offset 30: trigger line is frame 85") << 85 << left << 4338.0 << 85 << 1;
        QTest::newRow("k = 0 is empty: refreshing only") << 115 << left << 0.0 << 1 << 1;
        QTest::newRow("offset 30: k = -30 is outside") << 85 << left << 0.0 << 1 << 0;
        QTest::newRow("slot past the last frame") << 115 << left << slotX(150) << 1 << 1;
        QTest::newRow("a missing frame") << 115 << left << slotX(40) << 1 << 1;
        // Slot 192 less an offset of -35 is frame 227.
        QTest::newRow("right end, offset -35: outside") << 150 << left << 7230.0 << 1 << 0;
        QTest::newRow("right button")
            << 115 << Qt::MouseButtons(Qt::RightButton) << 4338.0 << 1 << 0;
        QTest::newRow("left and right")
            << 115 << (Qt::LeftButton | Qt::RightButton) << 4338.0 << 1 << 0;
    }
    void press() {
        QFETCH(int, triggerFrame);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(double, x);
        QFETCH(int, frameIndex);
        SeekFixture f(frames(120, triggerFrame, {40}));
        const QString before = f.h.state.player.currentFramePath;
        f.seeking.stripPressed(buttons, QPointF(x, 50));
        // Pending mouse input is dropped once for every press, also for one that is then ignored.
        QCOMPARE(f.h.fakes.events.dropPendingMouseInputCalls, 1);
        QCOMPARE(f.h.state.player.frameIndex, frameIndex);
        QTEST(f.h.state.player.playback.refreshOn(), "refreshOn");
        QCOMPARE(f.h.state.player.playback.playStep(), 0);
        // Frame 1 doubles as the mark for "did not seek", so a row that really seeks to frame 1
        // would be checked by the wrong branch.
        if (frameIndex == 1) {
            QCOMPARE(f.h.state.player.currentFramePath, before);
        } else {
            QCOMPARE(f.h.state.player.currentFramePath, f.h.state.loaded.frames[frameIndex].path);
            // The panel shows the chosen frame at once.
            QCOMPARE(f.h.view.frameNumber, u"%1"_s.arg(frameIndex, 3, 10, QLatin1Char('0')));
        }
    }

    // A playing recording goes on from the chosen frame.
    void seekWhilePlayingKeepsPlaying() {
        SeekFixture f(frames(120));
        f.h.transport.togglePlay();
        f.seeking.stripPressed(Qt::LeftButton, QPointF(slotX(60), 10));
        QCOMPARE(f.h.state.player.frameIndex, 60);
        QCOMPARE(f.h.state.player.playback.playStep(), 1);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 1);
    }

    // A live still on the last frame counts as the end of the recording at the loop's next pass.
    // With the trigger on frame 116 the last of 193 frames lies at the strip's right end.
    void seekToTheLastFrameEndsTheRecording() {
        SeekFixture f(frames(193, 116));
        // Playing for one pass and pausing again takes the loop out of its first stage, so that
        // the seek below meets a still picture.
        f.h.transport.togglePlay();
        f.h.loop.runPass();
        f.h.transport.togglePlay();
        QCOMPARE(f.h.state.loaded.frameCount, 193);
        // The trigger on 116 makes the offset -1, so slot 192 at the right end is frame 193.
        f.seeking.stripPressed(Qt::LeftButton, QPointF(GraphRight, 10));
        QCOMPARE(f.h.state.player.frameIndex, 193);
        f.h.loop.runPass();
        QCOMPARE(f.h.state.player.frameIndex, 1);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 0);
    }

    // The first figure is the length of the three readings taken as a vector: for frame 107 the
    // root of 1.07² + 0.30² + 1.00² is 1.495, shown as 1.49. Readings are padded to five
    // characters, hence 01.07 beside -0.30.
    void hover_data() {
        QTest::addColumn<int>("triggerFrame");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("frame 107")
            << 115 << slotX(107)
            << u"107 合成 ： 1.49G,　上下 ： 01.07,　前後 ： -0.30,　左右 ： 01.00"_s;
        QTest::newRow("frame 20")
            << 115 << slotX(20)
            << u"20 合成 ： 1.06G,　上下 ： 00.20,　前後 ： -0.30,　左右 ： 01.00"_s;
        QTest::newRow("offset 30: frame 1")
            << 85 << slotX(31)
            << u"1 合成 ： 1.04G,　上下 ： 00.01,　前後 ： -0.30,　左右 ： 01.00"_s;
        // x = 10 rounds to slot 0. The folder does hold a frame 0 in this test, yet the number and
        // the readings shown are those of frame 1.
        QTest::newRow("frame 0 reads as frame 1")
            << 115 << 10.0 << u"1 合成 ： 1.04G,　上下 ： 00.01,　前後 ： -0.30,　左右 ： 01.00"_s;
        // slotX(30) is 1129.6875, just left of the span's start at 1130, so the tool tip is
        // cleared.
        QTest::newRow("left of the span") << 85 << slotX(30) << QString();
    }
    void hover() {
        QFETCH(int, triggerFrame);
        QFETCH(double, x);
        SeekFixture f(frames(120, triggerFrame, {}, {0}));
        f.seeking.stripMoved(Qt::NoButton, QPointF(x, 100));
        QTEST(f.view.toolTip, "toolTip");
        // The hand depends on the graph area alone, so it also appears left of the recording's
        // span.
        QCOMPARE(f.view.pointer, StripPointer::Hand);
        QCOMPARE(f.view.refreshes, 1);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 0);
        QCOMPARE(f.h.fakes.events.dropPendingMouseInputCalls, 1);
    }

    // Over a missing frame the tool tip goes and only the strip is refreshed.
    void hoverOverAMissingFrame() {
        SeekFixture f(frames(120, 115, {40}));
        f.view.toolTip = u"old"_s;
        f.seeking.stripMoved(Qt::NoButton, QPointF(slotX(40), 100));
        QCOMPARE(f.view.toolTip, QString());
        QCOMPARE(f.view.pointer, std::nullopt);
        QCOMPARE(f.view.refreshes, 1);
    }

    // The edges belong to the hand area: 0 and 7230 across, 0 and the strip's height down. Half a
    // unit beyond gives the arrow.
    void pointer_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y"); // -1: the strip's height
        QTest::addColumn<bool>("hand");
        QTest::newRow("left edge") << 0.0 << 0.0 << true;
        QTest::newRow("graph's right end") << 7230.0 << 100.0 << true;
        QTest::newRow("past the graph") << 7230.5 << 100.0 << false;
        QTest::newRow("strip's right edge") << 7240.0 << 100.0 << false;
        QTest::newRow("bottom edge") << 3000.0 << -1.0 << true;
        QTest::newRow("below the strip") << 3000.0 << 5000.0 << false;
        QTest::newRow("left of the strip") << -5.0 << 100.0 << false;
        QTest::newRow("above the strip") << 3000.0 << -0.5 << false;
    }
    void pointer() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, hand);
        SeekFixture f(frames(120));
        // The height is known only once the fixture exists, so the row passes -1 as a mark. The
        // row above the strip uses -0.5 to keep clear of it.
        if (y == -1.0)
            y = f.stripHeight();
        f.seeking.stripMoved(Qt::NoButton, QPointF(x, y));
        QCOMPARE(f.view.pointer, hand ? StripPointer::Hand : StripPointer::Arrow);
    }

    // Dragging seeks on every handled move; other buttons only read.
    void dragSeeks_data() {
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<int>("frameIndex");
        QTest::addColumn<int>("drops");
        // A left drag drops pending input twice, once for the move and once for the seek it
        // causes; a move that only reads drops it once.
        QTest::newRow("left button") << Qt::MouseButtons(Qt::LeftButton) << 70 << 2;
        QTest::newRow("right button") << Qt::MouseButtons(Qt::RightButton) << 1 << 1;
        QTest::newRow("left and right") << (Qt::LeftButton | Qt::RightButton) << 1 << 1;
    }
    void dragSeeks() {
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(int, frameIndex);
        SeekFixture f(frames(120));
        f.seeking.stripMoved(buttons, QPointF(slotX(70), 100));
        QCOMPARE(f.h.state.player.frameIndex, frameIndex);
        QVERIFY(f.view.toolTip.startsWith(u"70 合成"_s));
        QTEST(f.h.fakes.events.dropPendingMouseInputCalls, "drops");
        if (frameIndex != 1)
            QCOMPARE(f.h.view.frameNumber, u"070"_s);
    }
};

QTEST_MAIN(TestSeeking)
#include "test_seeking.moc"
