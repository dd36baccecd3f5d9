// The player's frame keys: ← → step, Space plays and pauses, Home replays before the trigger.

#include "player/panel_text.h"
#include "support/controls.h"
#include "support/started_viewer.h"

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

    void spacePlaysAndPausesAsF1() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_F1}) {
            QCOMPARE(s.state().playStep, 0);
            QTest::keyClick(&s.player, key);
            QCOMPARE(s.state().playStep, 1);
            QCOMPARE(s.player.playFace(), PlayerView::PlayFace::Pause);
            QTest::keyClick(&s.player, key);
            QCOMPARE(s.state().playStep, 0);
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

        QCOMPARE(byKey.state().playStep, 1);
        QCOMPARE(byKey.state().frameIndex, byButton.state().frameIndex);
        QCOMPARE(byKey.state().playStep, byButton.state().playStep);
        QCOMPARE(byKey.player.playFace(), byButton.player.playFace());
    }

    // While the controls are disabled (a load or an export runs), the keys do nothing.
    void keysWaitWhileControlsAreDisabled() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        s.player.disableControls();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_Home})
            QTest::keyClick(&s.player, key);
        QCOMPARE(s.state().frameIndex, 1);
        QCOMPARE(s.state().playStep, 0);
    }

    // Space on a button that has the keyboard focus still presses that button.
    void spaceOnAFocusedButtonPressesIt() {
        OpenedPlayer s;
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QWidget* folderButton = control(s.player, u"Command1"_s);
        folderButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(folderButton, Qt::Key_Space);
        QCOMPARE(s.state().playStep, 0);
        QTRY_VERIFY(s.browser.isVisible());
    }
};

QTEST_MAIN(TestPlayerKeys)
#include "test_player_keys.moc"
