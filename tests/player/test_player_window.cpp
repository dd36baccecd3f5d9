/*
 * Drives a PlayerWindow from outside: finds its controls by object name, acts on them with method
 * calls or simulated input, and compares geometry, pictures, enabled states and emitted signals
 * with what is expected. Tests build their own window around one shared fake pointer, either
 * constructed and left hidden or brought on screen by shownWindow, which visibility, focus and
 * shortcut checks need. A slot with a _data partner runs once per row of it. Expected geometry
 * comes from the layout functions and expected button faces from artwork, so the window is checked
 * against those sources. No playback logic is attached: the window's requests are caught as
 * signals.
 */
#include "player/player_layout.h"
#include "support/controls.h"
#include "support/enabled_recorder.h"
#include "support/fake_platform.h"
#include "support/mouse.h"
#include "support/screenshots.h"
#include "widgets/artwork.h"
#include "widgets/picture_box_widget.h"
#include "windows/player_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// QPixmap has no comparison by content, so pictures are compared as QImage, whose equality goes
// pixel by pixel. Both sides must therefore have the same size as well as the same drawing.
QImage shown(const PictureBoxWidget* widget) {
    return widget->picture().toImage();
}

// The object names in the order their enabled state has to change when the window locks or
// unlocks. controlLockOrder compares against this sequence, so moving a name here changes the
// expected call order. The first three are menus, the rest widgets.
const QStringList LockOrder{u"ファイル"_s,  u"ツール"_s,    u"menu_HELP"_s, u"Picture6"_s,
                            u"Frame3"_s,    u"Frame4"_s,    u"Picture15"_s, u"Picture9"_s,
                            u"sPANEL"_s,    u"Picture2"_s,  u"Picture3"_s,  u"Picture10"_s,
                            u"Picture11"_s, u"Picture19"_s, u"Picture16"_s};

// The first change of each locked control, in order.
QStringList lockSequence(const QStringList& recorded) {
    // Names outside LockOrder are dropped and repeats ignored: a recording of sPANEL, Command1,
    // sPANEL, Picture9 becomes sPANEL, Picture9. The result keeps the recorded order, not that of
    // LockOrder, which is what makes the later comparison a test of order.
    QStringList sequence;
    for (const QString& name : recorded) {
        if (LockOrder.contains(name) && !sequence.contains(name))
            sequence.append(name);
    }
    return sequence;
}

// Sky over a road, enough to judge the frame view and the thumbnails by eye.
QImage sampleFrame(QSize size) {
    // A QImage made from a size starts with undefined pixels, so the two fills below have to cover
    // it completely. The lower one takes height minus horizon, which leaves no bare row when the
    // height is odd: 73 splits into 36 and 37.
    QImage frame(size, QImage::Format_RGB32);
    const int horizon = size.height() / 2;
    QPainter painter(&frame);
    painter.fillRect(0, 0, size.width(), horizon, QColor(0x7f, 0xae, 0xdc));
    painter.fillRect(0, horizon, size.width(), size.height() - horizon, QColor(0x55, 0x5a, 0x60));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3a, 0x3c, 0x40));
    painter.setPen(Qt::NoPen);
    // A trapezoid narrowing towards the horizon. For a 640 by 480 frame its corners are (294.4,
    // 240), (345.6, 240), (608, 480) and (32, 480). They run round the outline in turn; swapping
    // the last two would make the sides cross.
    const QPointF road[] = {{size.width() * 0.46, double(horizon)},
                            {size.width() * 0.54, double(horizon)},
                            {size.width() * 0.95, double(size.height())},
                            {size.width() * 0.05, double(size.height())}};
    painter.drawPolygon(road, 4);
    return frame;
}

} // namespace

// Qt Test calls the private slots by name through the meta-object and pairs foo with foo_data.
// Helpers such as shownWindow stay outside the slots section, or they would be taken for tests.
class TestPlayerWindow : public QObject {
    Q_OBJECT

private:
    // The pointer position handed to the windows. It is a member, so it outlives the windows the
    // tests create as locals, and a position set by one test is still there in the next.
    // fullScreenBarHidesDuringPlay changes it after construction and expects the window to notice.
    fakes::FakePointer pointer;

    // The window on screen, as the user meets it.
    std::unique_ptr<PlayerWindow> shownWindow() {
        // Children of a hidden window report isVisible() as false whatever their own setting, so
        // tests of visibility start here and not with a bare PlayerWindow. The caller owns the
        // result, and the window goes when the test returns.
        auto window = std::make_unique<PlayerWindow>(pointer);
        window->show();
        // QVERIFY expands to a plain return and cannot be used in a function that returns a value.
        // qFatal ends the whole run instead, as the tests built on this helper mean nothing
        // without an exposed window.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the player window was not exposed");
        return window;
    }

private Q_SLOTS:
    void namedControls_data() {
        QTest::addColumn<QString>("name");
        const QStringList names{
            u"mTITLE"_s,   u"Picture17"_s, u"WORKING"_s,   u"Label7"_s,   u"Picture7"_s,
            u"Text1"_s,    u"Text10"_s,    u"Text2"_s,     u"Text3"_s,    u"Frame3"_s,
            u"Command1"_s, u"Frame4"_s,    u"ListView1"_s, u"sPANEL"_s,   u"Picture2"_s,
            u"Picture3"_s, u"Picture10"_s, u"Picture11"_s, u"Picture4"_s, u"Picture19"_s,
            u"Picture9"_s, u"Label1"_s,    u"sWIDTH"_s,    u"sSLID"_s,    u"Label2"_s,
            u"Label3"_s,   u"Picture15"_s, u"Label4"_s,    u"pWIDTH"_s,   u"pSLID"_s,
            u"Label6"_s,   u"Label5"_s,    u"Label8"_s,    u"Picture6"_s, u"Frame1"_s,
            u"Text4"_s,    u"Text5"_s,     u"Text6"_s,     u"Text7"_s,    u"Text8"_s,
            u"Frame2"_s,   u"Picture16"_s, u"Image17"_s,   u"Image18"_s,  u"Image19"_s,
            u"Image20"_s,  u"Check1"_s,    u"Check2"_s,    u"Check3"_s,   u"Check4"_s,
            u"Picture8"_s, u"Picture14"_s};
        // The control's name doubles as the row's tag, so a failure names the missing control
        // directly.
        for (const QString& name : names)
            QTest::newRow(name.toUtf8().constData()) << name;
        // The upper bound is included: 21 rows, from Text9_0 to Text9_20.
        for (int i = 0; i <= 20; ++i)
            QTest::addRow("Text9_%d", i) << u"Text9_"_s + QString::number(i);
    }
    void namedControls() {
        QFETCH(QString, name);
        // The window is not shown, so the controls have to exist once the constructor is done. The
        // search asks for a QWidget, so an action of the same name would not satisfy it.
        const PlayerWindow window(pointer);
        QVERIFY(window.findChild<QWidget*>(name) != nullptr);
    }

    // It opens at the design's size, the least it takes, and may grow and be maximised.
    void windowGrows() {
        const PlayerWindow window(pointer);
        QCOMPARE(window.objectName(), u"Form1"_s);
        QCOMPARE(window.windowTitle(), u"movra — 再生"_s);
        QCOMPARE(window.size(), QSize(859, 589));
        QCOMPARE(window.minimumSize(), QSize(859, 589));
        // Qt's default maximum is far above 4000 in both directions. A fixed size or a cap near
        // the design size would fail here, even with the maximise button present.
        QVERIFY(window.maximumSize().width() > 4000 && window.maximumSize().height() > 4000);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    // A larger window places every control as the layout says for its client area; the frame
    // view's drawing and the graph strip's are asked for again, the title picture redrawn.
    void resizedWindowFollowsTheLayout() {
        auto window = shownWindow();
        // The spies are attached after the window is on screen, so resizes during the first show
        // are not counted.
        QSignalSpy frameResized(window.get(), &PlayerWindow::frameViewResized);
        QSignalSpy stripResized(window.get(), &PlayerWindow::graphStripResized);
        window->showTitlePicture();
        window->resize(1280, 800);
        // A window system may apply a resize later than the call, so the test polls until the
        // client area has the new width before it reads geometry.
        QTRY_COMPARE(window->centralWidget()->width(), 1280);
        const QWidget* client = window->centralWidget();
        // playerLayout takes the client size at 15 units to the pixel, so a width of 1280 goes in
        // as 19200, while the last argument, the client area's top edge in the window, stays in
        // pixels. The rectangles that come back are in pixels and compare directly with
        // geometry().
        const PlayerLayout expected =
            playerLayout(client->width() * 15.0, client->height() * 15.0, client->y());
        auto* view = control<PictureBoxWidget>(*window, u"mTITLE"_s);
        QCOMPARE(view->geometry(), expected.frameView);
        QCOMPARE(control(*window, u"Picture6"_s)->geometry(), expected.graphStrip);
        QCOMPARE(control(*window, u"Picture7"_s)->geometry(), expected.infoPanel);
        QCOMPARE(control(*window, u"sPANEL"_s)->geometry(), expected.transportPanel);
        QCOMPARE(control(*window, u"Frame2"_s)->geometry(), expected.timeAxis);
        QCOMPARE(window->frameView().image().size(), expected.frameView.size());
        // The strip's horizontal scale does not follow its width: layoutFollowsClientArea expects
        // the same 7240 at the start-up size. Drawing code can keep its x coordinates whatever the
        // window measures.
        QCOMPARE(window->graphStrip().scaleWidth(), 7240.0);
        // The title filled the view: it is drawn again at its new size, not asked of the logic.
        QCOMPARE(frameResized.count(), 0);
        QVERIFY(view->showsCanvas());
        // The device-independent size is compared because on a scaled display the pixmap holds
        // more pixels than the view has units.
        QCOMPARE(view->picture().deviceIndependentSize().toSize(), expected.frameView.size());
        QVERIFY(stripResized.count() >= 1);

        // Drawing on the frame view replaces the title, so the window can no longer redraw the
        // content by itself and the next resize has to emit frameViewResized. The count is tested
        // as at least one, since a resize may arrive in several steps.
        window->frameView().fillBox(QPointF(0, 0), QPointF(50, 50), Qt::red);
        window->resize(1000, 700);
        QTRY_COMPARE(window->centralWidget()->width(), 1000);
        QVERIFY(frameResized.count() >= 1);
    }

    // F11, 全画面表示 and a double click on the frame view switch full screen on and off; Esc
    // leaves it. In full screen only the frame and the bar (graph and transport) show.
    void fullScreen_data() {
        // The strings are the switch that the toggle lambda reads. Its last branch is the double
        // click, so a new row without a branch of its own would run as a double click.
        QTest::addColumn<QString>("how");
        QTest::newRow("F11") << u"F11"_s;
        QTest::newRow("menu") << u"menu"_s;
        QTest::newRow("double click") << u"double click"_s;
    }
    void fullScreen() {
        QFETCH(QString, how);
        auto window = shownWindow();
        // Shortcuts are matched in the active window. Without this wait, the simulated F11 and Esc
        // could be lost.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* view = control<PictureBoxWidget>(*window, u"mTITLE"_s);
        // One lambda switches both ways, so whichever method enters full screen is also tried for
        // leaving it.
        const auto toggle = [&] {
            if (how == u"F11"_s)
                QTest::keyClick(window.get(), Qt::Key_F11);
            else if (how == u"menu"_s)
                control<QAction>(*window, u"全画面表示"_s)->trigger();
            else
                QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
        };
        toggle();
        QTRY_VERIFY(window->isFullScreen());
        // The new geometry can come after the full screen state is set, so it is polled. The frame
        // view has to cover the whole window from its top-left corner, with the graph and
        // transport controls lying over it.
        QTRY_COMPARE(view->geometry(), QRect(QPoint(0, 0), window->size()));
        QVERIFY(control<QAction>(*window, u"全画面表示"_s)->isChecked());
        QVERIFY(!window->menuBar()->isVisible());
        for (const QString& hidden :
             {u"Picture7"_s, u"Frame3"_s, u"Frame4"_s, u"Picture15"_s, u"Picture9"_s})
            QVERIFY2(!control(*window, hidden)->isVisible(), qPrintable(hidden));
        for (const QString& shown :
             {u"Picture6"_s, u"sPANEL"_s, u"Picture16"_s, u"fullScreenBar"_s})
            QVERIFY2(control(*window, shown)->isVisible(), qPrintable(shown));
        // Unlike playerLayout, this function takes the window size in plain pixels, with no factor
        // of 15.
        const PlayerLayout expected = fullScreenPlayerLayout(window->size());
        QCOMPARE(control(*window, u"sPANEL"_s)->geometry(), expected.transportPanel);
        QCOMPARE(control(*window, u"Picture6"_s)->geometry(), expected.graphStrip);

        toggle();
        QTRY_VERIFY(!window->isFullScreen());
        QTRY_VERIFY(window->menuBar()->isVisible());
        const QWidget* client = window->centralWidget();
        // QTRY_COMPARE evaluates both sides anew at each poll, so the expected rectangle follows
        // the client area while the window is still shrinking back and the menu bar is taking its
        // space again.
        QTRY_COMPARE(
            view->geometry(),
            playerLayout(client->width() * 15.0, client->height() * 15.0, client->y()).frameView);
        // The minimum size is checked again after the round trip, so a change made to it for full
        // screen has to be undone on leaving.
        QCOMPARE(window->minimumSize(), QSize(859, 589));
        QVERIFY(control(*window, u"Picture7"_s)->isVisible());
        QVERIFY(!control(*window, u"fullScreenBar"_s)->isVisible());

        // Esc leaves full screen first; in a window it goes back to the browser.
        QSignalSpy browser(window.get(), &PlayerWindow::openFolderRequested);
        toggle();
        QTRY_VERIFY(window->isFullScreen());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!window->isFullScreen());
        // The first Esc is used up by leaving full screen: no openFolderRequested yet. The second,
        // pressed in the normal window, brings the count to 1. Emitting on both would throw the
        // user out of the player when they meant to leave full screen.
        QCOMPARE(browser.count(), 0);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isFullScreen());
        QCOMPARE(browser.count(), 1);
    }

    // The bar hides after the pointer was still for the delay during play, not while paused; the
    // keys work on; a move of the pointer brings it back.
    void fullScreenBarHidesDuringPlay() {
        auto window = shownWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The timer is reached by its object name, so renaming it in the window makes this lookup
        // return null. The interval of 3000 is in milliseconds.
        auto* timer = window->findChild<QTimer*>(u"fullScreenBarTimer"_s);
        QCOMPARE(timer->interval(), 3000);
        // The face shows what a click would do, so Pause means that play is running. Play alone
        // must not start the timer; full screen is needed too, as the checks on either side of
        // toggleFullScreen show.
        window->setPlayFace(PlayerView::PlayFace::Pause);
        QVERIFY(!timer->isActive());
        window->toggleFullScreen();
        QTRY_VERIFY(window->isFullScreen());
        QVERIFY(timer->isActive());
        pointer.at = QPoint(5, 5);
        // Emitting timeout by hand runs the hide step at once, without waiting three seconds. The
        // direct connection type makes the call complete before the next check.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QVERIFY(!window->fullScreenBarShown());
        for (const QString& hidden : {u"Picture6"_s, u"sPANEL"_s, u"Frame1"_s, u"fullScreenBar"_s})
            QVERIFY2(!control(*window, hidden)->isVisible(), qPrintable(hidden));

        QSignalSpy play(window.get(), &PlayerWindow::playPauseRequested);
        // The transport panel is hidden at this point, so the key has to work through the window
        // and not through a visible button.
        QTest::keyClick(window.get(), Qt::Key_Space);
        QCOMPARE(play.count(), 1);

        auto* view = control<PictureBoxWidget>(*window, u"mTITLE"_s);
        // A move with no button held, over the frame view, is enough to bring the bar back, and it
        // must start the countdown again or the bar would then stay for good.
        sendMouse(view, QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::NoButton);
        QVERIFY(window->fullScreenBarShown());
        QVERIFY(control(*window, u"sPANEL"_s)->isVisible());
        QVERIFY(timer->isActive());
        // Paused, it stays.
        window->setPlayFace(PlayerView::PlayFace::Play);
        QVERIFY(!timer->isActive());
        // Not while the pointer rests on it.
        window->setPlayFace(PlayerView::PlayFace::Pause);
        // The fake pointer is in global coordinates, hence the mapping. At 20 pixels inside the
        // bar, a timeout has to leave the bar shown and the timer running, so that it can hide
        // later once the pointer has moved away.
        pointer.at = control(*window, u"fullScreenBar"_s)->mapToGlobal(QPoint(20, 20));
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QVERIFY(window->fullScreenBarShown());
        QVERIFY(timer->isActive());
    }

    // The zoom: Ctrl++, Ctrl+−, Ctrl+0 and Ctrl+1, the wheel about the pointer, and a left drag
    // that moved; only while the frame view shows a frame, not the title picture.
    void zoomKeysWheelAndDrag() {
        auto window = shownWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QList<FrameZoomRequest> requests;
        // The requests are kept as plain structs, which lets the checks below read kind, notches
        // and point directly instead of unpacking a QVariant from a QSignalSpy.
        connect(window.get(), &PlayerWindow::frameZoomRequested,
                [&requests](const FrameZoomRequest& request) { requests.append(request); });
        auto* view = control<PictureBoxWidget>(*window, u"mTITLE"_s);
        // Sends the event straight to the frame view and returns once it is handled. The delta is
        // Qt's angle delta, in eighths of a degree, where 120 is one notch of an ordinary wheel.
        const auto wheel = [view](QPointF at, int delta) {
            QWheelEvent event(at, view->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view, &event);
        };
        QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
        wheel(QPointF(30, 40), 120);
        QVERIFY2(requests.isEmpty(), "the title picture does not zoom");

        // The first drawing turns the view from title to frame. From here the same keys and wheel
        // that were ignored above must produce requests.
        window->frameView().fillBox(QPointF(0, 0), QPointF(50, 50), Qt::red);
        // Both Plus and Equal step in, because on many keyboards plus is the shifted equals key
        // and users press it without Shift.
        const QList<std::pair<QKeyCombination, FrameZoomRequest::Kind>> keys{
            {Qt::ControlModifier | Qt::Key_Plus, FrameZoomRequest::Kind::StepIn},
            {Qt::ControlModifier | Qt::Key_Equal, FrameZoomRequest::Kind::StepIn},
            {Qt::ControlModifier | Qt::Key_Minus, FrameZoomRequest::Kind::StepOut},
            {Qt::ControlModifier | Qt::Key_0, FrameZoomRequest::Kind::Fit},
            {Qt::ControlModifier | Qt::Key_1, FrameZoomRequest::Kind::OneToOne}};
        for (const auto& [key, kind] : keys) {
            // Cleared for each key, so that size 1 means this key gave exactly one request, not
            // two through a shortcut and a key handler together.
            requests.clear();
            QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests[0].kind, kind);
        }

        requests.clear();
        wheel(QPointF(30, 40), -60);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].kind, FrameZoomRequest::Kind::Wheel);
        // Half a notch backwards: -60 / 120 = -0.5. High-resolution wheels send such parts, so the
        // value must not be rounded to whole notches. The point is where the event hit the view,
        // in the view's own coordinates.
        QCOMPARE(requests[0].notches, -0.5);
        QCOMPARE(requests[0].point, QPointF(30, 40));

        // A press and release where it was is a click, no drag; a move past the drag distance
        // moves the picture by what the pointer moved.
        requests.clear();
        sendMouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
        // One pixel is within the drag distance, so the move must be taken as the shake of a hand
        // during a click.
        sendMouse(view, QEvent::MouseMove, {101, 100}, Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, {101, 100}, Qt::LeftButton, Qt::NoButton);
        QVERIFY(requests.isEmpty());
        sendMouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, {130, 90}, Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, {135, 92}, Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, {135, 92}, Qt::LeftButton, Qt::NoButton);
        // Each of the two moves gives one Pan. The sum is checked from press to last move: (135,
        // 92) - (100, 100) = (35, -8). The distance travelled before the drag was recognised must
        // therefore be part of the first request, or the picture would lag behind the pointer.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].kind, FrameZoomRequest::Kind::Pan);
        QCOMPARE(requests[0].point + requests[1].point, QPointF(35, -8));
        // The right button drags nothing.
        requests.clear();
        // 60 pixels is well past what counted as a drag with the left button, so the button alone
        // explains the missing request.
        sendMouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
        sendMouse(view, QEvent::MouseMove, {160, 100}, Qt::NoButton, Qt::RightButton);
        QVERIFY(requests.isEmpty());
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QByteArray>("signal");
        // Fills the columns in their declared order. The menu and action arguments are object
        // names, the two texts are what the user reads, with & marking the access key. An empty
        // key sequence is compared too: that row expects the action to have no shortcut.
        auto row = [](const char* tag, const QString& menu, const QString& menuText,
                      const QString& action, const QString& text, const QKeySequence& key,
                      const char* signal) {
            // SIGNAL() yields a string with a leading code that the string form of QSignalSpy
            // needs, so the test passes it on unchanged as a QByteArray.
            QTest::newRow(tag) << menu << menuText << action << text << key << QByteArray(signal);
        };
        row("open", u"ファイル"_s, u"ファイル(&F)"_s, u"開く"_s, u"フォルダを指定する(&O)"_s, {},
            SIGNAL(openFolderRequested()));
        row("export", u"ファイル"_s, u"ファイル(&F)"_s, u"事故記録書出"_s,
            u"事故記録を書き出す(&E)…"_s, {}, SIGNAL(exportRequested()));
        row("save frame", u"ファイル"_s, u"ファイル(&F)"_s, u"画像保存"_s, u"この画像を保存(&S)…"_s,
            {}, SIGNAL(saveFrameRequested()));
        row("quit", u"ファイル"_s, u"ファイル(&F)"_s, u"終了"_s, u"終了(&C)"_s,
            QKeySequence(Qt::CTRL | Qt::Key_Q), SIGNAL(quitRequested()));
        row("play", u"ツール"_s, u"ツール(&T)"_s, u"動画再生"_s, u"再生/一時停止(&P)"_s,
            QKeySequence(Qt::Key_F1), SIGNAL(playPauseRequested()));
        row("stop", u"ツール"_s, u"ツール(&T)"_s, u"停止"_s, u"停止(&S)"_s,
            QKeySequence(Qt::Key_F2), SIGNAL(stopRequested()));
        row("next", u"ツール"_s, u"ツール(&T)"_s, u"スキップ"_s, u"次の映像へ(&K)"_s,
            QKeySequence(Qt::Key_F3), SIGNAL(nextRequested()));
        row("version", u"menu_HELP"_s, u"ヘルプ(&H)"_s, u"menu_VERSION"_s, u"バージョン情報(&V)"_s,
            {}, SIGNAL(versionRequested()));
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QString, menuText);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QByteArray, signal);
        PlayerWindow window(pointer);
        auto* owner = control<QMenu>(window, menu);
        QCOMPARE(owner->title(), menuText);
        auto* command = window.findChild<QAction*>(action);
        QVERIFY(command != nullptr);
        // Finding the action in the window is not enough: it could hang in another menu. This ties
        // it to the menu named in the row.
        QVERIFY(owner->actions().contains(command));
        QCOMPARE(command->text(), text);
        QCOMPARE(command->shortcut(), shortcut);

        QSignalSpy requested(&window, signal.constData());
        command->trigger();
        QCOMPARE(requested.count(), 1);
        // While the controls are locked the menu's commands, shortcuts included, do nothing.
        window.disableControls();
        // trigger() on a disabled QAction emits nothing, so the count stays at 1. A signal sent in
        // spite of the lock would make it 2.
        command->trigger();
        QCOMPARE(requested.count(), 1);
    }

    // The window's keys reach the logic: F1 plays, Ctrl+Q quits, Esc and Backspace go back to
    // the browser as フォルダを指定する does.
    void shortcutKeyReachesTheLogic_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("F1") << QKeyCombination(Qt::Key_F1)
                            << QByteArray(SIGNAL(playPauseRequested()));
        QTest::newRow("Ctrl+Q") << QKeyCombination(Qt::ControlModifier, Qt::Key_Q)
                                << QByteArray(SIGNAL(quitRequested()));
        QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape)
                             << QByteArray(SIGNAL(openFolderRequested()));
        QTest::newRow("Backspace")
            << QKeyCombination(Qt::Key_Backspace) << QByteArray(SIGNAL(openFolderRequested()));
    }
    void shortcutKeyReachesTheLogic() {
        QFETCH(QKeyCombination, key);
        QFETCH(QByteArray, signal);
        // menus triggers its actions directly and needs no visible window. Here real key events go
        // through Qt's shortcut handling, which needs the window shown and active.
        auto window = shownWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy requested(window.get(), signal.constData());
        QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
        QCOMPARE(requested.count(), 1);
        // While the controls are locked (a load runs) the keys wait.
        window->disableControls();
        QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
        QCOMPARE(requested.count(), 1);
    }

    void controlLockOrder() {
        PlayerWindow window(pointer);
        EnabledRecorder recorder;
        // Menus are tried first, because the name list mixes QMenu objects with ordinary controls
        // and the recorder has to watch the object whose state changes. Watching starts before the
        // lock, so no change is missed.
        for (const QString& name : LockOrder) {
            if (auto* menu = window.findChild<QMenu*>(name))
                recorder.watch(menu);
            else
                recorder.watch(control(window, name));
        }

        window.disableControls();
        // Qt tells a container's children before the container itself, so the buttons inside
        // the transport panel report their change ahead of it; the rest keep the order of the
        // calls.
        const QStringList buttons{u"Picture2"_s, u"Picture3"_s, u"Picture10"_s, u"Picture11"_s,
                                  u"Picture19"_s};
        // Takes its list by value, so removing names leaves the recording and LockOrder untouched.
        // Applied to both sides, it leaves the three menus, then Picture6, Frame3, Frame4,
        // Picture15, Picture9, sPANEL and Picture16 to be compared in order.
        auto withoutButtons = [&buttons](QStringList names) {
            names.removeIf([&buttons](const QString& name) { return buttons.contains(name); });
            return names;
        };
        QCOMPARE(withoutButtons(lockSequence(recorder.names)), withoutButtons(LockOrder));
        // The filtered comparison says nothing about the five buttons, so the final state of every
        // name is checked here, buttons included.
        for (const QString& name : LockOrder)
            QVERIFY2(!controlEnabled(window, name), qPrintable(name));
        // The frame view is not part of the lock and must stay enabled through it.
        QVERIFY(control<PictureBoxWidget>(window, u"mTITLE"_s)->isEnabled());

        // Without this, lockSequence would keep finding the changes from disabling, since it keeps
        // the first mention of a name, and the unlock order would go untested.
        recorder.names.clear();
        window.enableControls();
        // Unlocking is compared in full, with no filter: the panel has to report ahead of its
        // buttons. In Qt a child disabled by its own call stays disabled when its parent is
        // enabled, so such buttons change at their own turn.
        QCOMPARE(lockSequence(recorder.names), LockOrder);
        for (const QString& name : LockOrder)
            QVERIFY2(controlEnabled(window, name), qPrintable(name));
        // The information panel only shows: clicks go through it, and a screen reader reads it
        // as enabled.
        auto* panel = control<PictureBoxWidget>(window, u"Picture7"_s);
        QVERIFY(panel->isEnabled());
        QVERIFY(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void rowClickBusyLocksWindowAndList() {
        PlayerWindow window(pointer);
        // In Qt a child of a disabled widget reports itself disabled as well. The checks after the
        // release therefore carry weight of their own: Frame4 or ListView1 would stay disabled if
        // it had been switched off separately and not switched back.
        window.setRowClickBusy(true);
        QVERIFY(!window.isEnabled());
        QVERIFY(!control(window, u"Frame4"_s)->isEnabled());
        window.setRowClickBusy(false);
        QVERIFY(window.isEnabled());
        QVERIFY(control(window, u"Frame4"_s)->isEnabled());
        QVERIFY(control(window, u"ListView1"_s)->isEnabled());
    }

    void panelTexts() {
        auto window = shownWindow();
        window->setPanelTexts(u"2008/02/07 07:30:25"_s, u"-3.2秒"_s, u"085"_s);
        QCOMPARE(labelText(*window, u"Text1"_s), u"2008/02/07 07:30:25"_s);
        QCOMPARE(labelText(*window, u"Text10"_s), u"-3.2秒"_s);
        QCOMPARE(labelText(*window, u"Text3"_s), u"085"_s);

        // Text2 holds the trigger kind, set by setTriggerKind and not by setPanelTexts, yet it is
        // hidden and shown together with the other three.
        const QStringList texts{u"Text1"_s, u"Text10"_s, u"Text3"_s, u"Text2"_s};
        window->hidePanelTexts();
        for (const QString& name : texts)
            QVERIFY2(!control(*window, name)->isVisible(), qPrintable(name));
        window->showPanelTexts();
        for (const QString& name : texts)
            QVERIFY2(control(*window, name)->isVisible(), qPrintable(name));
    }

    void triggerKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shock");
        // The match is on the whole text: one trailing space makes it something other than a
        // shock, and so does an empty text. Those rows expect the mark for the switch.
        QTest::newRow("shock") << u"衝撃"_s << true;
        QTest::newRow("switch") << u"スイッチ"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("shock with a space") << u"衝撃 "_s << false;
    }
    void triggerKind() {
        QFETCH(QString, kind);
        QFETCH(bool, shock);
        auto window = shownWindow();
        window->setTriggerKind(kind);
        QCOMPARE(labelText(*window, u"Text2"_s), kind);
        // The two marks exclude each other, so exactly one is visible after setTriggerKind.
        // hideTriggerMarks then has to clear both, whichever was shown.
        QCOMPARE(control<PictureBoxWidget>(*window, u"Picture8"_s)->isVisible(), shock);
        QCOMPARE(control<PictureBoxWidget>(*window, u"Picture14"_s)->isVisible(), !shock);

        window->hideTriggerMarks();
        QVERIFY(!control<PictureBoxWidget>(*window, u"Picture8"_s)->isVisible());
        QVERIFY(!control<PictureBoxWidget>(*window, u"Picture14"_s)->isVisible());
    }

    void transportButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TransportButton>("which");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QImage>("normal");
        QTest::addColumn<QImage>("pressed");
        const QSize size(33, 33);
        // Takes one of artwork's face functions and returns the normal picture first and the
        // pressed one second; the bool argument selects between them. The pair is unpacked in that
        // order when the rows are added.
        auto faces = [size](QPixmap (*face)(QSize, bool, qreal)) {
            return std::pair{face(size, false, 1).toImage(), face(size, true, 1).toImage()};
        };
        using enum TransportButton;
        // The play button is left out, as it keeps its pressed face after the release and has
        // playButtonFaces to itself. The tuples must agree in type, or auto cannot deduce the
        // list.
        const auto rows = {
            std::tuple{"stop", u"Picture3"_s, Stop, u"停止"_s, faces(&artwork::stopFace)},
            std::tuple{"one back", u"Picture10"_s, StepBack, u"１つ戻る (←)"_s,
                       faces(&artwork::backFace)},
            std::tuple{"one forward", u"Picture11"_s, StepForward, u"１つ進む (→)"_s,
                       faces(&artwork::forwardFace)},
            std::tuple{"next recording", u"Picture4"_s, NextRecording, u"次の映像へ"_s,
                       faces(&artwork::nextFace)},
            std::tuple{"replay", u"Picture19"_s, Replay, u"直前再生 (Home)"_s,
                       faces(&artwork::replayFace)},
        };
        for (const auto& [tag, name, which, tip, pair] : rows)
            QTest::newRow(tag) << name << which << tip << pair.first << pair.second;
    }
    void transportButtons() {
        QFETCH(QString, name);
        QFETCH(TransportButton, which);
        QFETCH(QString, toolTip);
        QFETCH(QImage, normal);
        QFETCH(QImage, pressed);
        auto window = shownWindow();
        PictureBoxWidget* button = control<PictureBoxWidget>(*window, name);
        // The expected faces were rendered at 33 by 33. A button of another size would fail the
        // picture comparison as well, and this check gives the clearer message.
        QCOMPARE(button->size(), QSize(33, 33));
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(shown(button), normal);

        QSignalSpy pressedSpy(window.get(), &PlayerWindow::transportPressed);
        QSignalSpy releasedSpy(window.get(), &PlayerWindow::transportReleased);
        QSignalSpy clickedSpy(window.get(), &PlayerWindow::transportClicked);
        // QTest presses in the middle of the widget. The press alone must emit transportPressed
        // and swap the face; the release at the same spot then gives both released and clicked and
        // restores the normal face.
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(pressedSpy.count(), 1);
        QCOMPARE(pressedSpy.at(0).at(0).value<TransportButton>(), which);
        QCOMPARE(shown(button), pressed);
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(releasedSpy.count(), 1);
        QCOMPARE(clickedSpy.count(), 1);
        QCOMPARE(releasedSpy.at(0).at(0).value<TransportButton>(), which);
        QCOMPARE(clickedSpy.at(0).at(0).value<TransportButton>(), which);
        QCOMPARE(shown(button), normal);

        // Other buttons and a locked panel are ignored.
        QTest::mouseClick(button, Qt::RightButton);
        window->disableControls();
        QTest::mouseClick(button, Qt::LeftButton);
        // Still 1 after a right click and a left click on the locked window. Picture4 has no entry
        // in LockOrder, so for its row the lock has to reach the button another way, such as
        // through a disabled parent.
        QCOMPARE(pressedSpy.count(), 1);
        QCOMPARE(clickedSpy.count(), 1);
    }

    void playButtonFaces() {
        auto window = shownWindow();
        const artwork::TransportFaces faces = artwork::transportFaces(QSize(33, 33));
        PictureBoxWidget* play = control<PictureBoxWidget>(*window, u"Picture2"_s);
        QCOMPARE(shown(play), faces.play.normal.toImage());
        QCOMPARE(play->toolTip(), u"再生 (Space)"_s);

        QTest::mousePress(play, Qt::LeftButton);
        // Which pressed picture appears depends on the current face: play's here, pause's after
        // setPlayFace(Pause) below.
        QCOMPARE(shown(play), faces.play.pressed.toImage());
        QSignalSpy released(window.get(), &PlayerWindow::transportReleased);
        QTest::mouseRelease(play, Qt::LeftButton);
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.at(0).at(0).value<TransportButton>(), TransportButton::Play);
        // The logic, not the release, decides which face the play button shows next.
        QCOMPARE(shown(play), faces.play.pressed.toImage());

        // One call changes the picture and the tool tip together, and it also ends the pressed
        // look that the release left in place.
        window->setPlayFace(PlayerView::PlayFace::Pause);
        QCOMPARE(window->playFace(), PlayerView::PlayFace::Pause);
        QCOMPARE(shown(play), faces.pause.normal.toImage());
        QCOMPARE(play->toolTip(), u"一時停止 (Space)"_s);
        QTest::mousePress(play, Qt::LeftButton);
        QCOMPARE(shown(play), faces.pause.pressed.toImage());
        QTest::mouseRelease(play, Qt::LeftButton);
        window->setPlayFace(PlayerView::PlayFace::Play);
        QCOMPARE(shown(play), faces.play.normal.toImage());

        PictureBoxWidget* stop = control<PictureBoxWidget>(*window, u"Picture3"_s);
        // The pressed picture is set by hand, because a real release would already have restored
        // the normal one and setStopFaceNormal would have nothing to change.
        stop->setPicture(faces.stop.pressed);
        window->setStopFaceNormal();
        QCOMPARE(shown(stop), faces.stop.normal.toImage());
    }

    void folderButtonOpensFolder() {
        auto window = shownWindow();
        auto* button = control<QAbstractButton>(*window, u"Command1"_s);
        QCOMPARE(button->toolTip(), u"フォルダを指定する"_s);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // The button shares its signal with the menu action 開く and with Esc and Backspace in the
        // normal window, so whoever listens cannot tell which one was used.
        QSignalSpy open(window.get(), &PlayerWindow::openFolderRequested);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(open.count(), 1);
    }

    // The controls sit where the start-up layout puts them for the client area Qt gives.
    void layoutFollowsClientArea() {
        auto window = shownWindow();
        const QWidget* client = window->centralWidget();
        QCOMPARE(client->width(), 859);
        // The client area reaches the bottom edge, so the height lost is exactly its top offset.
        // With an offset of 20, for example, it would be 569 high and go into playerLayout as
        // 8535.
        QCOMPARE(client->y() + client->height(), 589);
        const PlayerLayout expected =
            playerLayout(client->width() * 15.0, client->height() * 15.0, client->y());
        QCOMPARE(control<PictureBoxWidget>(*window, u"mTITLE"_s)->geometry(), expected.frameView);
        QCOMPARE(control<PictureBoxWidget>(*window, u"Picture6"_s)->geometry(),
                 expected.graphStrip);
        QCOMPARE(control<PictureBoxWidget>(*window, u"sPANEL"_s)->geometry(),
                 expected.transportPanel);
        QCOMPARE(control(*window, u"ListView1"_s)->geometry(), expected.playerList);
        QCOMPARE(control<PictureBoxWidget>(*window, u"WORKING"_s)->geometry(),
                 expected.progressBox);

        QCOMPARE(window->frameView().image().size(), expected.frameView.size());
        // The two canvases use different scales. The frame view has one unit to the pixel across,
        // so drawing coordinates are pixels there; the strip has 15 units to the pixel in height
        // and a fixed width of 7240. Coordinates cannot be carried from one to the other.
        QCOMPARE(window->frameView().scaleWidth(), double(expected.frameView.width()));
        QCOMPARE(window->graphStrip().image().size(), expected.graphStrip.size());
        QCOMPARE(window->graphStrip().scaleWidth(), 7240.0);
        QCOMPARE(window->graphStrip().scaleHeight(), expected.graphStrip.height() * 15.0);
        QCOMPARE(window->progressBox().image().size(), expected.progressBox.size());
    }

    void startUpState() {
        auto window = shownWindow();
        for (const QString& hidden :
             {u"WORKING"_s, u"Picture17"_s, u"Picture8"_s, u"Picture14"_s, u"Label8"_s, u"Check1"_s,
              u"Check2"_s, u"Check3"_s, u"Check4"_s})
            QVERIFY2(!control(*window, hidden)->isVisible(), qPrintable(hidden));
        // Check4 is on although it is among the hidden controls above: the checked state does not
        // depend on visibility.
        QVERIFY(control<QCheckBox>(*window, u"Check4"_s)->isChecked());
        for (const QString& off : {u"Check1"_s, u"Check2"_s, u"Check3"_s})
            QVERIFY2(!control<QCheckBox>(*window, off)->isChecked(), qPrintable(off));

        // The expected faces are rendered at the size Image17 really has. Image18 is compared with
        // the same set, so the two toggles must be equally large.
        const QSize toggle = control<PictureBoxWidget>(*window, u"Image17"_s)->size();
        const artwork::ToggleFaces faces = artwork::toggleFaces(toggle);
        QCOMPARE(shown(control<PictureBoxWidget>(*window, u"Image17"_s)),
                 faces.lit[curveIndex(GraphCurve::Composite)].toImage());
        QCOMPARE(shown(control<PictureBoxWidget>(*window, u"Image18"_s)),
                 faces.dark[curveIndex(GraphCurve::UpDown)].toImage());

        window->setProgressVisible(true);
        QVERIFY(control<PictureBoxWidget>(*window, u"WORKING"_s)->isVisible());
        window->setProgressVisible(false);
        QVERIFY(!control<PictureBoxWidget>(*window, u"WORKING"_s)->isVisible());
    }

    void frameViewShowsTitleUntilDrawn() {
        auto window = shownWindow();
        PictureBoxWidget* view = control<PictureBoxWidget>(*window, u"mTITLE"_s);
        QVERIFY(!view->picture().isNull());
        // At start the title is a picture set on the view and not canvas content. That differs
        // from resizedWindowFollowsTheLayout, where showsCanvas() is true after showTitlePicture
        // and a resize.
        QVERIFY(!view->showsCanvas());
        const QImage before = view->grab().toImage();

        window->frameView().fillBox(QPointF(0, 0), QPointF(50, 50), Qt::red);
        QVERIFY(view->showsCanvas());
        // Drawing changes the canvas; the view is refreshed before the grab so that the new
        // content is what gets painted. Pixel (10, 10) lies inside the 50 by 50 box.
        window->refreshFrameView();
        const QImage after = view->grab().toImage();
        QCOMPARE(after.pixelColor(10, 10), QColor(Qt::red));
        // Shows that the red came from the drawing: had the title been red at this spot, the check
        // above would have proved nothing.
        QVERIFY(before.pixelColor(10, 10) != QColor(Qt::red));
    }

    void playerList() {
        auto window = shownWindow();
        QListWidget* list = window->playerList();
        QCOMPARE(list->viewMode(), QListView::IconMode);
        QVERIFY(!list->dragEnabled());
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(window->listRowCount(), 0);
        // Rows are numbered from 1 in the window's methods and 0 stands for no selection, while
        // QListWidget counts from 0. Row 12 is therefore item(11) below.
        QCOMPARE(window->selectedListRow(), 0);

        QPixmap thumb(96, 72);
        thumb.fill(Qt::darkCyan);
        // Twelve rows are enough to overflow the viewport. The scroll checks below rely on the
        // last row being out of sight when the list is at its top.
        for (int i = 1; i <= 12; ++i)
            window->addPlayerListRow(u"row %1"_s.arg(i), thumb);
        QCOMPARE(window->listRowCount(), 12);
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsEditable));

        window->selectListRow(12);
        QCOMPARE(window->selectedListRow(), 12);
        QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(11))));
        QVERIFY(list->hasFocus());
        // Row 0 does not exist. The call is ignored and the selection stays at 12; it does not
        // clear the selection.
        window->selectListRow(0);
        QCOMPARE(window->selectedListRow(), 12);
        list->scrollToTop();
        // focusList gives the focus and leaves the scroll position alone, whereas focusSelectedRow
        // also brings the selected row into view. The list was scrolled to the top first to make
        // the two distinguishable.
        window->focusList();
        QVERIFY(!list->viewport()->rect().intersects(list->visualItemRect(list->item(11))));
        window->focusSelectedRow();
        QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(11))));

        QSignalSpy clicked(window.get(), &PlayerWindow::listRowClicked);
        // The spy is already listening, so the final count of 1 also proves that selecting a row
        // from code does not count as a click.
        window->selectListRow(1);
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);

        window->clearPlayerList();
        QCOMPARE(window->listRowCount(), 0);
        QCOMPARE(window->selectedListRow(), 0);
    }

    void closingAnnouncesQuitOnce() {
        auto window = shownWindow();
        QSignalSpy quit(window.get(), &PlayerWindow::quitRequested);
        // Closing also announces quit, and here close() runs while quitRequested is still being
        // emitted. The window has to notice that quit was already announced, or the count would
        // reach 2.
        connect(window.get(), &PlayerWindow::quitRequested, window.get(), &QWidget::close);
        control<QAction>(*window, u"終了"_s)->trigger();
        QCOMPARE(quit.count(), 1);
        QVERIFY(!window->isVisible());

        auto other = shownWindow();
        QSignalSpy quitByFrame(other.get(), &PlayerWindow::quitRequested);
        // A second window, with nothing connected to its signal, is closed directly. The
        // announcement then has to come from the closing itself, again once.
        QVERIFY(other->close());
        QCOMPARE(quitByFrame.count(), 1);
    }

    void returnToBrowserAsksForBrowser() {
        PlayerWindow window(pointer);
        // browserRequested is a signal of its own, apart from the openFolderRequested that Esc
        // emits. The call works on a window that was never shown.
        QSignalSpy browser(&window, &PlayerWindow::browserRequested);
        window.returnToBrowser();
        QCOMPARE(browser.count(), 1);
    }

    void screenshot() {
        // The picture is meant for looking at, not for comparing, so the test skips itself unless
        // shots are asked for.
        if (!shotsWanted())
            QSKIP("MOVRA_TEST_SHOTS is not set");
        auto window = shownWindow();
        PictureBox& view = window->frameView();
        // The target rectangle is the canvas's whole scale, so the 640 by 480 sample is stretched
        // to fill the view whatever its proportions.
        view.drawPicture(sampleFrame(QSize(640, 480)),
                         QRectF(0, 0, view.scaleWidth(), view.scaleHeight()));
        window->setPanelTexts(u"2008/02/07 07:30:25"_s, u"0.0秒"_s, u"116"_s);
        window->setTriggerKind(u"衝撃"_s);
        for (int i = 1; i <= 5; ++i) {
            // A single arg() replaces both places marked %1, so i = 3 gives "02/03 07:33". This
            // holds for one digit only, which the loop's limit of 5 respects.
            window->addPlayerListRow(u"02/0%1 07:3%1"_s.arg(i),
                                     QPixmap::fromImage(sampleFrame(QSize(96, 72))));
        }
        window->selectListRow(1);
        QVERIFY(saveShot(window->grab(), u"player-window.png"_s));
    }
};

// Supplies main() with the application object the widgets need and runs the slots. The moc output
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestPlayerWindow)
#include "test_player_window.moc"
