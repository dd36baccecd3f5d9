#include "support/pixels.h"
#include "support/player_harness.h"

#include <QTest>
#include <utility>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

RecordingSpec frames(int count) {
    RecordingSpec spec;
    spec.frameCount = count;
    spec.exifOfFrame = [](int k) {
        ExifOptions options;
        options.gReadings = gReadingBytes(k == 5 ? 1.5 : 0.1, 0.0, 0.0);
        options.captureTime = QByteArray("2008:02:07 07:30:25");
        return options;
    };
    return spec;
}

} // namespace

class TestLoadRecording : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowStepsInOrder() {
        PlayerHarness h;
        h.addRow(frames(8));
        h.view.selected = 1;
        int processed = 0;
        h.fakes.events.onProcessPending = [&] { ++processed; };
        h.player.loadRecording(1);
        // Eight frames and param.ini: one bar step and one round of pending events per file.
        QCOMPARE(processed, 9);
        QCOMPARE(h.view.calls, (QStringList{u"disable"_s, u"hideTexts"_s, u"showProgress"_s,
                                            u"trigger:衝撃"_s, u"enable"_s, u"hideProgress"_s}));
        QVERIFY(!h.view.panelTextsVisible); // showCurrentFrame shows them again
        QVERIFY(hasColour(h.view.progress.image(), qRgb(192, 0, 0)));
        QCOMPARE(h.state.player.frameIndex, 1);
        QCOMPARE(h.state.player.playback.playStep(), 0);
        QCOMPARE(h.state.player.playback.refreshOn(), 0);
        QVERIFY(h.state.player.currentFramePath.endsWith(u"djpeg001.jpg"_s));
    }

    // Reading the frames and the G series lets window events run: the player's controls are
    // locked and its texts hidden around the whole load.
    void peakComputationLocksThePlayer() {
        PlayerHarness h;
        h.addRow(frames(8));
        h.view.selected = 1;
        bool lockedMeanwhile = true;
        h.fakes.events.onProcessPending = [&] { lockedMeanwhile &= !h.view.controlsEnabled; };
        h.player.loadRecording(1);
        QCOMPARE(h.state.loaded.peakG, 1.5);
        QVERIFY(lockedMeanwhile);
        QVERIFY(h.view.controlsEnabled);
        QVERIFY(!h.view.panelTextsVisible);
    }

    void peakAndPanelAfterLoading() {
        PlayerHarness h;
        h.addRow(frames(8), SwitchKindText);
        h.open(1);
        QCOMPARE(h.state.loaded.peakG, 1.5);
        QCOMPARE(h.view.triggerKind, SwitchKindText);
        QCOMPARE(h.view.captureDate, u"2008/02/07 07:30:25"_s);
        // Trigger frame 115 of the default param.ini: triggerOffset 0, frame 1 in slot 1.
        QCOMPARE(h.view.elapsed, u"-11.9秒"_s);
        QCOMPARE(h.view.frameNumber, u"001"_s);
        QVERIFY(h.view.panelTextsVisible);
        QVERIFY(!h.display.lastFrame().isNull());
    }

    // A recording without param.ini plays, its frames and peak from the frames themselves; no
    // mark under the graph claims a kind for it, and no other recording's trigger frame places it.
    void recordingWithoutSettingsPlaysWithoutTriggerMarks() {
        PlayerHarness h;
        RecordingSpec spec = frames(8);
        spec.paramIni.reset();
        h.addRow(spec, QString());
        h.state.playlist[0].settingsMissing = true;
        h.state.params.triggerOffset = 40; // left by a param.ini read before
        h.open(1);
        // Placed as the camera places most recordings: frame 115 on the trigger line.
        QCOMPARE(h.state.loaded.triggerOffset, std::optional<std::int16_t>(0));
        QCOMPARE(h.view.elapsed, u"-11.9秒"_s);
        QCOMPARE(h.state.loaded.frameCount, 8);
        QCOMPARE(h.state.loaded.peakG, 1.5);
        QCOMPARE(h.view.triggerKind, QString());
        const auto shown = h.view.calls.indexOf(u"trigger:"_s);
        QVERIFY(shown >= 0);
        QVERIFY(h.view.calls.indexOf(u"hideMarks"_s, shown) > shown);
        QVERIFY(!h.display.lastFrame().isNull());
    }

    void missingFirstFrame() {
        PlayerHarness h;
        h.addRow(frames(8));
        h.open(1);
        const QList<RecordedFrame> before = h.state.loaded.frames;
        const std::int16_t countBefore = h.state.loaded.frameCount;
        h.state.playlist.append(recordingOfFirstFrame(h.dir.filePath(u"gone/djpeg001.jpg"_s)));
        h.view.rows = 2;
        h.view.calls.clear();
        h.player.loadRecording(2);

        QCOMPARE(h.fakes.messages.shown.size(), 1);
        const MessageBoxSpec& box = h.fakes.messages.shown.first();
        QCOMPARE(box.text, u"ファイルが見つかりませんでした"_s);
        QCOMPARE(box.title, u"Error 1"_s);
        QCOMPARE(box.icon, MessageIcon::Warning);
        QCOMPARE(box.buttons, MessageButtons::Ok);
        QCOMPARE(h.view.calls, (QStringList{u"disable"_s, u"hideTexts"_s, u"browser"_s, u"enable"_s,
                                            u"showTexts"_s}));
        QCOMPARE(h.state.player.currentFramePath, QString());
        QVERIFY(h.state.loaded.frames == before);
        QCOMPARE(h.state.loaded.frameCount, countBefore);
        QCOMPARE(h.state.loaded.folder, h.dir.filePath(u"gone/"_s));
    }

    // A load started from inside another one's events (the program's wiring never lets that
    // happen) must still leave the outer load on its own reads and inside its table.
    void loadInsideALoadStaysInBounds() {
        PlayerHarness h;
        h.addRow(frames(250));
        h.addRow(frames(3));
        bool nested = false;
        h.fakes.events.onProcessPending = [&] {
            if (std::exchange(nested, true))
                return;
            h.player.loadRecording(2);
        };
        h.player.loadRecording(1);
        QVERIFY(nested);
        QVERIFY(h.state.loaded.hasIndex(h.state.loaded.frameCount));
    }
};

QTEST_MAIN(TestLoadRecording)
#include "test_load_recording.moc"
