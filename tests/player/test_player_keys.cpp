// The player's keys: the frame keys (← → step, Space plays and pauses, Home replays before the
// trigger), and the keyboard's way to every control: Tab, and the keys each control takes.

#include "recording/recording_texts.h"
#include "support/controls.h"
#include "support/screenshots.h"
#include "support/started_viewer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The program with one 12-frame recording opened in the player, the player window active.
struct OpenedPlayer : StartedViewer {
    OpenedPlayer()
        : StartedViewer({u"20080207_073025"_s}) {
        browser.selectRecordingRow(0);
        viewer.handOver().openSelectedRecordings();
        player.activateWindow();
    }
    const PlayerState& state() { return viewer.state().player; }
};

} // namespace

class TestPlayerKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("frame");
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << 2;
        QTest::newRow("right twice") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 3;
        QTest::newRow("right, left") << QList<int>{Qt::Key_Right, Qt::Key_Left} << 1;
        // As the step button does, one back from the first frame is the last.
        QTest::newRow("left from the first") << QList<int>{Qt::Key_Left} << 12;
    }
    void stepKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, frame);
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QCOMPARE(s.state().frameIndex, 1);
        for (const int key : keys)
            QTest::keyClick(&s.player, Qt::Key(key));
        QCOMPARE(s.state().frameIndex, frame);
        QCOMPARE(labelText(s.player, u"Text3"_s), frameNumberText(frame));
    }

    // The keys act while the player's list has the focus, where the player puts it.
    void keysReachThePlayerThroughTheList() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        s.player.playerList()->setFocus();
        QTest::keyClick(s.player.playerList(), Qt::Key_Right);
        QCOMPARE(s.state().frameIndex, 2);
    }

    // As soon as the player shows, the frame keys work where the keyboard is, without a click on
    // the frame: the player is the active window with its list focused, and the folder button
    // passes the arrows on rather than moving the focus with them.
    void frameKeysWorkAsThePlayerShows() {
        StartedViewer s({u"20080207_073025"_s});
        s.browser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.browser));
        s.browser.selectRecordingRow(0);
        s.viewer.handOver().openSelectedRecordings();
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QCOMPARE(QApplication::focusWidget(), s.player.playerList());
        // Through the window, as a key press arrives: at the focused control.
        QTest::keyClick(s.player.windowHandle(), Qt::Key_Right);
        QCOMPARE(s.viewer.state().player.frameIndex, 2);
        QWidget* folderButton = control(s.player, u"Command1"_s);
        folderButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.player.windowHandle(), Qt::Key_Right);
        QCOMPARE(s.viewer.state().player.frameIndex, 3);
        QCOMPARE(QApplication::focusWidget(), folderButton);
    }

    // Esc and Backspace go back to the browser, as フォルダを指定する does, from the list where
    // the player puts the focus.
    void keysBackToTheBrowser_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void keysBackToTheBrowser() {
        QFETCH(int, key);
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QCOMPARE(QApplication::focusWidget(), s.player.playerList());
        QTest::keyClick(s.player.windowHandle(), Qt::Key(key));
        QTRY_VERIFY(s.browser.isVisible());
        QVERIFY(!s.player.isVisible());
    }

    void spacePlaysAndPausesAsF1() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_F1}) {
            QCOMPARE(s.state().playback.playStep(), 0);
            QTest::keyClick(&s.player, key);
            QCOMPARE(s.state().playback.playStep(), 1);
            QCOMPARE(s.player.playFace(), PlayerView::PlayFace::Pause);
            QTest::keyClick(&s.player, key);
            QCOMPARE(s.state().playback.playStep(), 0);
        }
    }

    // Home does what the replay button does.
    void homeReplaysAsTheButton() {
        OpenedPlayer byKey;
        QVERIFY(QTest::qWaitForWindowActive(&byKey.player));
        QTest::keyClick(&byKey.player, Qt::Key_Right);
        QTest::keyClick(&byKey.player, Qt::Key_Right);
        QTest::keyClick(&byKey.player, Qt::Key_Home);

        OpenedPlayer byButton;
        byButton.viewer.transport().stepForward();
        byButton.viewer.transport().stepForward();
        QTest::mouseClick(control(byButton.player, u"Picture19"_s), Qt::LeftButton);

        QCOMPARE(byKey.state().playback.playStep(), 1);
        QCOMPARE(byKey.state().frameIndex, byButton.state().frameIndex);
        QCOMPARE(byKey.state().playback.playStep(), byButton.state().playback.playStep());
        QCOMPARE(byKey.player.playFace(), byButton.player.playFace());
    }

    // On the focused graph strip End goes to the last frame and Page Up and Page Down move a
    // second (ten frames), stopping at the recording's ends, as a click on the strip seeks.
    void keysOnTheGraphStrip_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("frame");
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 12;
        QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << 11;
        QTest::newRow("Page Down past the end")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 12;
        QTest::newRow("End, Page Up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 2;
        QTest::newRow("Page Up before the start") << QList<int>{Qt::Key_Right, Qt::Key_PageUp} << 1;
        QTest::newRow("End, Home replays") << QList<int>{Qt::Key_End, Qt::Key_Home} << 1;
    }
    void keysOnTheGraphStrip() {
        QFETCH(QList<int>, keys);
        QFETCH(int, frame);
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QWidget* strip = control(s.player, u"Picture6"_s);
        strip->setFocus(Qt::TabFocusReason);
        for (const int key : keys)
            QTest::keyClick(strip, Qt::Key(key));
        QCOMPARE(s.state().frameIndex, frame);
        // Home replays: the panel follows at the next tick.
        const bool replaying = keys.contains(Qt::Key_Home);
        QCOMPARE(s.state().playback.playStep(), replaying ? 1 : 0);
        if (!replaying)
            QCOMPARE(labelText(s.player, u"Text3"_s), frameNumberText(frame));
    }

    // Away from the strip the keys are not the strip's: the list keeps End for itself.
    void stripKeysStayOnTheStrip() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        s.player.playerList()->setFocus();
        QTest::keyClick(s.player.playerList(), Qt::Key_End);
        QCOMPARE(s.state().frameIndex, 1);
    }

    // While the controls are disabled (a load or an export runs), the keys do nothing.
    void keysWaitWhileControlsAreDisabled() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        s.player.disableControls();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_Home})
            QTest::keyClick(&s.player, key);
        QCOMPARE(s.state().frameIndex, 1);
        QCOMPARE(s.state().playback.playStep(), 0);
    }

    // Space or Enter on the folder button, when it has the keyboard focus, presses it.
    void keysOnTheFolderButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void keysOnTheFolderButton() {
        QFETCH(int, key);
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QWidget* folderButton = control(s.player, u"Command1"_s);
        folderButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(folderButton, Qt::Key(key));
        QCOMPARE(s.state().playback.playStep(), 0);
        QTRY_VERIFY(s.browser.isVisible());
    }

    // Tab goes from the folder button down the right-hand column (the list, the speed and the
    // brightness slider, the six transport buttons), the graph strip, on to the four curve toggles,
    // and round.
    void tabReachesEveryControl() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        control(s.player, u"Command1"_s)->setFocus(Qt::TabFocusReason);
        const QStringList expected{u"ListView1"_s, u"pWIDTH"_s,    u"sWIDTH"_s,    u"Picture2"_s,
                                   u"Picture3"_s,  u"Picture10"_s, u"Picture11"_s, u"Picture4"_s,
                                   u"Picture19"_s, u"Picture6"_s,  u"Image17"_s,   u"Image18"_s,
                                   u"Image19"_s,   u"Image20"_s,   u"Command1"_s};
        QStringList reached;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget()->objectName());
            if (reached.last() == u"Picture11"_s)
                saveShot(s.player.grab(), u"player-keyboard-focus.png"_s);
        }
        QCOMPARE(reached, expected);
    }

    // What each key does to the control that has the keyboard focus. The player starts idle on
    // frame 1 at 10 frames a second, brightness 0, the composite curve on and up-down off.
    void keysOnControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("playStep");
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<bool>("composite");
        QTest::addColumn<bool>("upDown");
        QTest::newRow("→ on the speed slider")
            << u"pWIDTH"_s << int(Qt::Key_Right) << 1 << 0 << 11.0 << 0 << true << false;
        QTest::newRow("← on the speed slider")
            << u"pWIDTH"_s << int(Qt::Key_Left) << 1 << 0 << 9.0 << 0 << true << false;
        QTest::newRow("↑ on the brightness slider")
            << u"sWIDTH"_s << int(Qt::Key_Up) << 1 << 0 << 10.0 << 1 << true << false;
        QTest::newRow("↓ on the brightness slider")
            << u"sWIDTH"_s << int(Qt::Key_Down) << 1 << 0 << 10.0 << -1 << true << false;
        QTest::newRow("Space on the 合成 toggle")
            << u"Image17"_s << int(Qt::Key_Space) << 1 << 0 << 10.0 << 0 << false << false;
        QTest::newRow("Enter on the 上下 toggle")
            << u"Image18"_s << int(Qt::Key_Return) << 1 << 0 << 10.0 << 0 << true << true;
        QTest::newRow("Space on play")
            << u"Picture2"_s << int(Qt::Key_Space) << 1 << 1 << 10.0 << 0 << true << false;
        QTest::newRow("Enter on one forward")
            << u"Picture11"_s << int(Qt::Key_Return) << 2 << 0 << 10.0 << 0 << true << false;
        QTest::newRow("Space on one back")
            << u"Picture10"_s << int(Qt::Key_Space) << 12 << 0 << 10.0 << 0 << true << false;
        // Frame 6 is the trigger: replay plays from frame 1.
        QTest::newRow("Enter on replay")
            << u"Picture19"_s << int(Qt::Key_Enter) << 1 << 1 << 10.0 << 0 << true << false;
        QTest::newRow("→ on a transport button steps as on the window")
            << u"Picture3"_s << int(Qt::Key_Right) << 2 << 0 << 10.0 << 0 << true << false;
    }
    void keysOnControls() {
        QFETCH(QString, control);
        QFETCH(int, key);
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QWidget* focused = ::control(s.player, control);
        focused->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), focused);
        QTest::keyClick(focused, Qt::Key(key));
        QTEST(s.state().frameIndex, "frame");
        QTEST(s.state().playback.playStep(), "playStep");
        QTEST(s.state().playSpeed, "speed");
        QTEST(int(s.state().brightLevel), "brightness");
        QTEST(bool(s.viewer.state().graphToggles[GraphCurve::Composite]), "composite");
        QTEST(bool(s.viewer.state().graphToggles[GraphCurve::UpDown]), "upDown");
    }

    // The speed read-out shows while the keys move the speed slider, and goes with the focus.
    void speedReadoutFollowsTheKeys() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QWidget* speed = control(s.player, u"pWIDTH"_s);
        auto* readout = control<QLabel>(s.player, u"Label8"_s);
        speed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(speed, Qt::Key_Right);
        QVERIFY(readout->isVisible());
        QCOMPARE(readout->text(), u"11"_s);
        QTest::keyClick(speed, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(s.player, u"sWIDTH"_s));
        QVERIFY(!readout->isVisible());
    }

    // Held arrow keys stop at a slider's ends.
    void sliderKeysStopAtTheEnds() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QWidget* speed = control(s.player, u"pWIDTH"_s);
        speed->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(speed, Qt::Key_Right);
        QCOMPARE(s.state().playSpeed, 20.0);
        QWidget* brightness = control(s.player, u"sWIDTH"_s);
        brightness->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(brightness, Qt::Key_Left);
        QCOMPARE(int(s.state().brightLevel), -45);
    }

    // Enter on the list loads the row the keys moved to, as a click on it does.
    void enterLoadsTheListsCurrentRow() {
        StartedViewer s({u"20080101_000001"_s, u"20080101_000002"_s, u"20080101_000003"_s}, 4);
        control<QAction>(s.browser, u"t_ALL"_s)->trigger();
        QListWidget* list = s.player.playerList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(s.player.selectedListRow(), 1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(s.player.selectedListRow(), 3);
        QCOMPARE(s.viewer.state().loaded.folder, playlistRecording(s.viewer.state(), 3).folder);
    }
};

QTEST_MAIN(TestPlayerKeys)
#include "test_player_keys.moc"
