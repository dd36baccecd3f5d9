/*
 * Checks the brightness and speed sliders: how a position on the track or the knob becomes a
 * value, where the knob ends up, and when the picture is drawn again. The tests call Sliders as
 * the window would and read the result from the player state and from a view that holds the slider
 * geometry in memory. Knob positions that Sliders writes go into the same geometry it reads on the
 * next call, so a press followed by a drag behaves as in a window. Tests about playback set the
 * clock first and then run the play loop pass by pass.
 */
#include "player/sliders.h"
#include "support/player_harness.h"

#include <QTest>
#include <array>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The sliders as the window lays them out, in twips: a track of 2985 from 660 on, a knob of 180
// centred on it, the read-out 450 wide.
constexpr double TrackLeft = 660;
// Rows at the right end expect the knob on TrackWidth - 1, since positions are limited to 0 up to
// the width less 1.
constexpr double TrackWidth = 2985;
constexpr double KnobWidth = 180;
constexpr double ReadoutWidth = 450;
// 660 + 1492.5 - 90 = 2062.5, the left edge of a knob centred on the track. Both sliders start
// here, and a click on a caption brings the knob back to it.
constexpr double MiddleKnobLeft = TrackLeft + TrackWidth / 2 - KnobWidth / 2;

// Keeps both sliders' geometry and the speed read-out as plain values that a test can set
// beforehand and check afterwards.
class FakeSliderView final : public SliderView {
public:
    // Indexed by the Slider value, so the enumerators have to be 0 and 1 for this array of two.
    std::array<SliderGeometry, 2> sliders{{{TrackLeft, TrackWidth, MiddleKnobLeft, KnobWidth},
                                           {TrackLeft, TrackWidth, MiddleKnobLeft, KnobWidth}}};
    double readoutLeft = 0;
    QString readoutText;
    bool readoutVisible = false;

    // Returns a reference so that a test can narrow a track or shift a knob before it sends an
    // event.
    SliderGeometry& operator[](Slider slider) { return sliders[static_cast<int>(slider)]; }

    SliderGeometry sliderGeometry(Slider slider) const override {
        return sliders[static_cast<int>(slider)];
    }
    // Writes into the geometry that sliderGeometry() hands out, so a later knobMoved() counts from
    // the new place.
    void placeKnob(Slider slider, double left) override { (*this)[slider].knobLeft = left; }
    // The readings are dropped; these tests check the value in the player state instead.
    void showSliderReading(Slider, const SliderReading&) override {}
    double speedReadoutWidth() const override { return ReadoutWidth; }
    void placeSpeedReadout(double left) override { readoutLeft = left; }
    void setSpeedReadoutText(const QString& text) override { readoutText = text; }
    void setSpeedReadoutVisible(bool visible) override { readoutVisible = visible; }
};

// Far enough from 0 and 255 that a shift of 45 either way, to 75 or 165, is not cut off.
constexpr int FrameGrey = 120;

// Plain grey frames, so that a brightness shift shows as a known pixel value.
RecordingSpec greyFrames(int count, const QList<int>& missing = {}) {
    RecordingSpec recording;
    recording.frameCount = count;
    recording.missing = missing;
    recording.pictureOfFrame = [](int) {
        return testPicture(64, 48, qRgb(FrameGrey, FrameGrey, FrameGrey));
    };
    return recording;
}

// The player with a recording loaded and shown, idle on frame 1.
struct SliderFixture {
    // h and view are declared before sliders because its initialiser uses them, and members are
    // initialised in that order.
    PlayerHarness h;
    FakeSliderView view;
    Sliders sliders{h.player, view};

    explicit SliderFixture(const RecordingSpec& recording = greyFrames(10)) {
        h.addRow(recording);
        h.open(1);
    }

    // Reads the red channel only, which is enough as the frames are grey. The tests allow a
    // difference of 2, because the frames are JPEG pictures and their values come back only
    // nearly.
    int shownGrey() const { return qRed(h.frameView.image().pixel(10, 10)); }
};

} // namespace

class TestSliders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fit x × 90 / width - 45 with halves rounded up, after x has been limited to the
    // track. A quarter of the track gives 22.5 - 45 = -22.5, which becomes -22.
    void brightness_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("knobCentre"); // track position the knob ends up on
        const double w = TrackWidth;
        QTest::newRow("left end") << w << 0.0 << -45 << 0.0;
        QTest::newRow("past the left end") << w << -400.0 << -45 << 0.0;
        QTest::newRow("quarter") << w << w / 4 << -22 << w / 4;
        QTest::newRow("middle") << w << w / 2 << 0 << w / 2;
        QTest::newRow("one step right of the middle") << w << w / 2 + w / 90 << 1 << w / 2 + w / 90;
        QTest::newRow("right end") << w << w - 1 << 45 << w - 1;
        QTest::newRow("at the width") << w << w << 45 << w - 1;
        QTest::newRow("past the right end") << w << w + 900 << 45 << w - 1;
        // The last position, 179, gives 89.5 - 45 = 44.5 and so 45. On a track of 179 the last
        // position gives 44.497 and so 44, which makes 180 the narrowest track that reaches the
        // top level.
        QTest::newRow("track of 180 reaches +45") << 180.0 << 179.0 << 45 << 179.0;
        QTest::newRow("narrower track tops out at +44") << 179.0 << 178.0 << 44 << 178.0;
    }
    void brightness() {
        QFETCH(double, width);
        QFETCH(double, x);
        QFETCH(double, knobCentre);
        SliderFixture f;
        f.view[Slider::Brightness].trackWidth = width;
        f.sliders.trackPressed(Slider::Brightness, Qt::LeftButton, x);
        // The braces turn the level into an int, because QTEST needs the same type as the column
        // holds.
        QTEST(int{f.h.state.player.brightLevel}, "level");
        // The view places a knob by its left edge, so half the knob's width is taken off the
        // centre.
        QCOMPARE(f.view[Slider::Brightness].knobLeft, TrackLeft + knobCentre - KnobWidth / 2);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 1);
        // Dragging on goes through the same move.
        f.sliders.trackMoved(Slider::Brightness, Qt::LeftButton, width / 2);
        QCOMPARE(f.h.state.player.brightLevel, 0);
    }

    // Only the left button alone moves the slider, and only while a frame is shown; each row
    // breaks one of these conditions.
    void brightnessIgnored_data() {
        QTest::addColumn<bool>("frameShown");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::newRow("no frame shown") << false << Qt::MouseButtons(Qt::LeftButton);
        QTest::newRow("right button") << true << Qt::MouseButtons(Qt::RightButton);
        QTest::newRow("left and right") << true << (Qt::LeftButton | Qt::RightButton);
        QTest::newRow("moving without a button") << true << Qt::MouseButtons();
    }
    void brightnessIgnored() {
        QFETCH(bool, frameShown);
        QFETCH(Qt::MouseButtons, buttons);
        SliderFixture f;
        // An empty currentFramePath is what counts as no frame shown, even though the recording is
        // still loaded.
        if (!frameShown)
            f.h.state.player.currentFramePath.clear();
        // The revision changes when the view gets a new picture, so an equal value at the end
        // proves that nothing was drawn.
        const std::uint64_t shown = f.h.frameView.revision();
        f.sliders.trackPressed(Slider::Brightness, buttons, 0);
        f.sliders.trackMoved(Slider::Brightness, buttons, 0);
        f.sliders.knobMoved(Slider::Brightness, buttons, 0);
        QCOMPARE(f.h.state.player.brightLevel, 0);
        QCOMPARE(f.view[Slider::Brightness].knobLeft, MiddleKnobLeft);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 0);
        QCOMPARE(f.h.frameView.revision(), shown);
    }

    // Paused or stopped, the shown frame is drawn again at once with the new level, and the
    // play loop keeps following it.
    void brightnessWhilePausedRedrawsAtOnce() {
        SliderFixture f;
        QVERIFY(qAbs(f.shownGrey() - FrameGrey) <= 2);
        // The left end is level -45, so the grey goes from 120 to 75.
        f.sliders.trackPressed(Slider::Brightness, Qt::LeftButton, 0);
        QVERIFY2(qAbs(f.shownGrey() - (FrameGrey - 45)) <= 2,
                 qPrintable(QString::number(f.shownGrey())));
        QCOMPARE(f.h.state.player.playback.refreshOn(), 1);
        QCOMPARE(f.h.state.player.playback.playStep(), 0);
    }

    // frameIndex and currentFramePath are set to disagree on purpose. The press moves the path to
    // the frame at frameIndex if that frame exists; for the missing frame 4 the path stays on
    // frame 2.
    void brightnessTakesUpTheFrameAtFrameIndex_data() {
        QTest::addColumn<int>("frameIndex");
        QTest::addColumn<int>("shownAfter"); // the frame currentFramePath names afterwards
        QTest::newRow("an existing frame") << 5 << 5;
        QTest::newRow("a missing frame keeps the path") << 4 << 2;
    }
    void brightnessTakesUpTheFrameAtFrameIndex() {
        QFETCH(int, frameIndex);
        SliderFixture f(greyFrames(10, {4}));
        f.h.state.player.frameIndex = frameIndex;
        f.h.state.player.currentFramePath = f.h.state.loaded.frames[2].path;
        f.sliders.trackPressed(Slider::Brightness, Qt::LeftButton, 100);
        QFETCH(int, shownAfter);
        QCOMPARE(f.h.state.player.currentFramePath, f.h.state.loaded.frames[shownAfter].path);
    }

    // While playing, the level is seen from the next frame the loop shows.
    void brightnessWhilePlayingWaitsForTheNextFrame() {
        SliderFixture f;
        f.h.fakes.clock.setTick(5000);
        f.h.transport.togglePlay();
        f.h.loop.runPass(); // the first play ends the loop's first stage
        const std::uint64_t shown = f.h.frameView.revision();
        f.sliders.trackPressed(Slider::Brightness, Qt::LeftButton, TrackWidth - 1);
        QCOMPARE(f.h.state.player.brightLevel, 45);
        QCOMPARE(f.h.frameView.revision(), shown);
        // At the starting speed of 10 a frame lasts 1000 / 10 = 100 ticks, so this makes frame 2
        // due.
        f.h.fakes.clock.advance(100);
        f.h.loop.runPass();
        QCOMPARE(f.h.state.player.frameIndex, 2);
        QVERIFY(qAbs(f.shownGrey() - (FrameGrey + 45)) <= 2);
    }

    // A position on the knob counts from the knob's left edge; the knob may have been moved.
    void knobDragCountsFromTheKnob() {
        SliderFixture f;
        f.view[Slider::Brightness].knobLeft = TrackLeft - KnobWidth / 2; // centred on 0
        // The knob starts at 660 - 90 = 570. 90 + 746.25 along it is 1406.25 in the window, or
        // 746.25 on the track, which is a quarter of the way and level -22.
        f.sliders.knobMoved(Slider::Brightness, Qt::LeftButton, KnobWidth / 2 + TrackWidth / 4);
        QCOMPARE(f.h.state.player.brightLevel, -22);
        QCOMPARE(f.view[Slider::Brightness].knobLeft, TrackLeft + TrackWidth / 4 - KnobWidth / 2);
    }

    // Unlike the speed knob, which sets a value on the press alone, the brightness knob reacts
    // only once it is moved.
    void pressingTheBrightnessKnobDoesNothing() {
        SliderFixture f;
        f.view[Slider::Brightness].knobLeft = TrackLeft;
        f.sliders.knobPressed(Slider::Brightness, Qt::LeftButton, 10);
        QCOMPARE(f.h.state.player.brightLevel, 0);
        QCOMPARE(f.view[Slider::Brightness].knobLeft, TrackLeft);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 0);
    }

    void brightnessResetRedrawsEvenWhilePlaying() {
        SliderFixture f;
        f.sliders.trackPressed(Slider::Brightness, Qt::LeftButton, 0);
        f.h.transport.togglePlay();
        const std::uint64_t shown = f.h.frameView.revision();
        // A reset draws at once even during playback, where a press on the track would wait for
        // the next frame.
        f.sliders.captionClicked(Slider::Brightness);
        QCOMPARE(f.h.state.player.brightLevel, 0);
        QCOMPARE(f.view[Slider::Brightness].knobLeft, MiddleKnobLeft);
        QVERIFY(f.h.frameView.revision() != shown);
        QVERIFY(qAbs(f.shownGrey() - FrameGrey) <= 2);
        QCOMPARE(f.h.state.player.playback.playStep(), 1);
    }

    // The rows fit 1 + x × 19 / width with halves rounded up: the middle gives 10.5 and so 11. On
    // a track of 38 the last position gives 19.5 and so 20; on one of 37 it gives 19.486 and so
    // 19.
    void speed_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("knobCentre");
        const double w = TrackWidth;
        QTest::newRow("left end") << w << 0.0 << 1 << 0.0;
        QTest::newRow("past the left end") << w << -50.0 << 1 << 0.0;
        QTest::newRow("middle") << w << w / 2 << 11 << w / 2;
        QTest::newRow("just below the middle") << w << w / 2 - w / 19 << 10 << w / 2 - w / 19;
        QTest::newRow("right end") << w << w - 1 << 20 << w - 1;
        QTest::newRow("past the right end") << w << w + 10 << 20 << w - 1;
        QTest::newRow("track of 38 reaches 20") << 38.0 << 37.0 << 20 << 37.0;
        QTest::newRow("narrower track tops out at 19") << 37.0 << 36.0 << 19 << 36.0;
    }
    void speed() {
        QFETCH(double, width);
        QFETCH(double, x);
        QFETCH(int, speed);
        QFETCH(double, knobCentre);
        SliderFixture f;
        f.view[Slider::Speed].trackWidth = width;
        f.sliders.trackPressed(Slider::Speed, Qt::LeftButton, x);
        QCOMPARE(f.h.state.player.playSpeed, double(speed));
        const double knobLeft = TrackLeft + knobCentre - KnobWidth / 2;
        QCOMPARE(f.view[Slider::Speed].knobLeft, knobLeft);
        QVERIFY(f.view.readoutVisible);
        QCOMPARE(f.view.readoutText, QString::number(speed));
        // The read-out is centred on the knob. With the knob in the middle its left edge is 2062.5
        // + 90 - 225 = 1927.5.
        QCOMPARE(f.view.readoutLeft, knobLeft + KnobWidth / 2 - ReadoutWidth / 2);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 1);
        // The read-out is visible only between the press and the release.
        f.sliders.released(Slider::Speed);
        QVERIFY(!f.view.readoutVisible);
    }

    // Pressing the knob without moving sets the speed of the track position under the mouse.
    void pressingTheSpeedKnobSetsItsPosition() {
        SliderFixture f;
        f.view[Slider::Speed].knobLeft = TrackLeft - KnobWidth / 2;
        // The knob is centred on track position 0, so a press on its middle means position 0 and
        // speed 1.
        f.sliders.knobPressed(Slider::Speed, Qt::LeftButton, KnobWidth / 2);
        QCOMPARE(f.h.state.player.playSpeed, 1.0);
        QVERIFY(f.view.readoutVisible);
        QCOMPARE(f.view.readoutText, u"1"_s);
        // The knob is still centred on 0 after the press, so this offset reaches the last track
        // position and speed 20.
        f.sliders.knobMoved(Slider::Speed, Qt::LeftButton, KnobWidth / 2 + TrackWidth - 1);
        QCOMPARE(f.h.state.player.playSpeed, 20.0);
        f.sliders.released(Slider::Speed);
        QVERIFY(!f.view.readoutVisible);
    }

    // A press with another button still shows the read-out until the release, but sets nothing.
    void speedWithTheRightButtonOnlyShowsTheReadout() {
        SliderFixture f;
        f.sliders.trackPressed(Slider::Speed, Qt::RightButton, 0);
        QVERIFY(f.view.readoutVisible);
        QCOMPARE(f.h.state.player.playSpeed, 10.0);
        QCOMPARE(f.view[Slider::Speed].knobLeft, MiddleKnobLeft);
        QCOMPARE(f.h.state.player.playback.refreshOn(), 0);
        f.sliders.released(Slider::Speed);
        QVERIFY(!f.view.readoutVisible);
    }

    // No recording is added or opened here: speed, unlike brightness, can be set with no frame
    // shown.
    void speedNeedsNoRecording() {
        PlayerHarness h;
        FakeSliderView view;
        Sliders sliders(h.player, view);
        sliders.trackPressed(Slider::Speed, Qt::LeftButton, TrackWidth - 1);
        QCOMPARE(h.state.player.playSpeed, 20.0);
        QCOMPARE(h.state.player.currentFramePath, QString());
    }

    // The speed counts from the frame the loop schedules next: the one due now keeps its tick,
    // and nothing is drawn again.
    void speedTakesEffectAtTheNextFrameTick() {
        SliderFixture f;
        f.h.fakes.clock.setTick(5000);
        f.h.transport.togglePlay();
        f.h.loop.runPass();
        // 5000 + 1000 / 10, set at the old speed; the change below must leave it as it is.
        QCOMPARE(f.h.state.player.nextFrameTick, 5100);
        const std::uint64_t shown = f.h.frameView.revision();
        f.sliders.trackPressed(Slider::Speed, Qt::LeftButton, TrackWidth - 1);
        QCOMPARE(f.h.state.player.nextFrameTick, 5100);
        QCOMPARE(f.h.frameView.revision(), shown);
        f.h.fakes.clock.advance(100);
        f.h.loop.runPass();
        QCOMPARE(f.h.state.player.frameIndex, 2);
        // Frame 2 is still shown at 5100, and only the frame after it is planned at speed 20: 5100
        // + 1000 / 20 = 5150.
        QCOMPARE(f.h.state.player.nextFrameTick, 5150);
    }

    void speedResetPutsTheKnobInTheMiddle() {
        SliderFixture f;
        // Moves speed and knob away from their starting values, so that the reset has something to
        // undo.
        f.sliders.trackPressed(Slider::Speed, Qt::LeftButton, 0);
        f.sliders.released(Slider::Speed);
        f.sliders.captionClicked(Slider::Speed);
        QCOMPARE(f.h.state.player.playSpeed, 10.0);
        QCOMPARE(f.view[Slider::Speed].knobLeft, MiddleKnobLeft);
        QCOMPARE(f.view.readoutText, u"9"_s);
        QVERIFY(!f.view.readoutVisible);
        // The middle of the track is the lower edge of 11.
        f.sliders.trackPressed(Slider::Speed, Qt::LeftButton, TrackWidth / 2);
        QCOMPARE(f.h.state.player.playSpeed, 11.0);
        QCOMPARE(f.view[Slider::Speed].knobLeft, MiddleKnobLeft);
    }
};

QTEST_MAIN(TestSliders)
#include "test_sliders.moc"
