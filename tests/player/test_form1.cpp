/*
 * Drives the player window through its public methods and simulated input, and judges it by the
 * signals it emits and by the state and pictures of its controls. Controls are looked up by object
 * name through small helpers that abort the run if one is missing, so the tests use the pointers
 * unchecked. Tests that need visibility, focus or real input start from an exposed window; the
 * others use a Form1 that was not shown. Expected pictures and rectangles are computed with the
 * same artwork and layout functions the program has, not read from stored images. For the lock
 * order, an event recorder notes which controls change and in what sequence.
 */
#include "platform/picture_box_widget.h"
#include "player/form1.h"
#include "player/player_layout.h"
#include "ui/artwork.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

// The window on screen, as the user meets it.
std::unique_ptr<Form1> shownForm() {
    auto form = std::make_unique<Form1>();
    form->show();
    // The QVERIFY macros return without a value and so cannot be used in a function that returns
    // one; qFatal ends the run instead.
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the player window was not exposed");
    return form;
}

// The search covers all descendants, not only direct children. A control of another type than T
// counts as missing, so the call also checks the type.
template <typename T = QWidget> T* control(const Form1& form, const QString& name) {
    T* found = form.findChild<T*>(name);
    if (found == nullptr)
        qFatal("missing control");
    return found;
}

PictureBoxWidget* box(const Form1& form, const QString& name) {
    return control<PictureBoxWidget>(form, name);
}

QString labelText(const Form1& form, const QString& name) {
    return control<QLabel>(form, name)->text();
}

// Gives the picture assigned to the box, not what is painted on screen; for that the tests use
// grab(). Converting to QImage allows a comparison pixel by pixel.
QImage shown(const PictureBoxWidget* widget) {
    return widget->picture().toImage();
}

// Records, in order, the names whose enabled state changes.
class EnabledRecorder : public QObject {
public:
    QStringList names;

    // Widgets are observed through an event filter. A QMenu goes to the overload below, which
    // listens to its menu action, because that action carries the enabled state of the entry in
    // the menu bar.
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    void watch(QMenu* menu) {
        // QAction::changed fires for other property changes too, so a menu may be recorded more
        // than once; lockSequence() keeps only the first entry. With this as context the
        // connection ends together with the recorder.
        connect(menu->menuAction(), &QAction::changed, this,
                [this, menu] { names.append(menu->objectName()); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            names.append(watched->objectName());
        // Returning false passes the event on, so that watching does not alter how the control
        // behaves.
        return false;
    }
};

// The order in which unlocking must reach the controls, and locking too, apart from the buttons in
// sPANEL. The first three names are menus and the rest are widgets. A control newly added to the
// lock belongs here at the position of its call.
const QStringList LockOrder{u"ファイル"_s,  u"ツール"_s,    u"menu_HELP"_s, u"Picture6"_s,
                            u"Frame3"_s,    u"Frame4"_s,    u"Picture15"_s, u"Picture9"_s,
                            u"sPANEL"_s,    u"Picture2"_s,  u"Picture3"_s,  u"Picture10"_s,
                            u"Picture11"_s, u"Picture19"_s, u"Picture16"_s};

// The first change of each locked control, in order.
QStringList lockSequence(const QStringList& recorded) {
    QStringList sequence;
    for (const QString& name : recorded) {
        // Names outside LockOrder and repeated names are dropped: a record of Frame3, Frame4,
        // Frame3 becomes Frame3, Frame4.
        if (LockOrder.contains(name) && !sequence.contains(name))
            sequence.append(name);
    }
    return sequence;
}

bool lockedControlEnabled(const Form1& form, const QString& name) {
    // A QMenu is a QWidget as well, so the menu lookup has to come first. Otherwise control()
    // would find the menu and report the widget's state instead of that of its action.
    if (auto* menu = form.findChild<QMenu*>(name))
        return menu->menuAction()->isEnabled();
    return control(form, name)->isEnabled();
}

// Sky over a road, enough to judge the frame view and the thumbnails by eye.
QImage sampleFrame(QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    const int horizon = size.height() / 2;
    QPainter painter(&frame);
    painter.fillRect(0, 0, size.width(), horizon, QColor(0x7f, 0xae, 0xdc));
    // The lower part takes the remaining height instead of a second half, so an odd height leaves
    // no unpainted row: 75 splits into 37 and 38. The image starts with undefined pixels, so the
    // two fills must cover it all.
    painter.fillRect(0, horizon, size.width(), size.height() - horizon, QColor(0x55, 0x5a, 0x60));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3a, 0x3c, 0x40));
    painter.setPen(Qt::NoPen);
    // The corners run around the outline, which keeps the polygon from crossing itself. At a width
    // of 640 the road spans 294.4 to 345.6 at the horizon and 32 to 608 at the bottom.
    const QPointF road[] = {{size.width() * 0.46, double(horizon)},
                            {size.width() * 0.54, double(horizon)},
                            {size.width() * 0.95, double(size.height())},
                            {size.width() * 0.05, double(size.height())}};
    painter.drawPolygon(road, 4);
    return frame;
}

} // namespace

// Each test builds its own window, so no lock, selection or button face carries over from one to
// the next. The slots ending in _data supply the rows for the test of the same name.
class TestForm1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namedControls_data() {
        QTest::addColumn<QString>("name");
        const QStringList names{
            u"mTITLE"_s,    u"Picture1"_s, u"Picture17"_s, u"WORKING"_s,   u"Label7"_s,
            u"Picture7"_s,  u"Text1"_s,    u"Text10"_s,    u"Text2"_s,     u"Text3"_s,
            u"Frame3"_s,    u"Command1"_s, u"Frame4"_s,    u"ListView1"_s, u"sPANEL"_s,
            u"Picture2"_s,  u"Picture3"_s, u"Picture10"_s, u"Picture11"_s, u"Picture4"_s,
            u"Picture19"_s, u"Picture9"_s, u"Label1"_s,    u"sWIDTH"_s,    u"sSLID"_s,
            u"Label2"_s,    u"Label3"_s,   u"Picture15"_s, u"Label4"_s,    u"pWIDTH"_s,
            u"pSLID"_s,     u"Label6"_s,   u"Label5"_s,    u"Label8"_s,    u"Picture6"_s,
            u"Frame1"_s,    u"Text4"_s,    u"Text5"_s,     u"Text6"_s,     u"Text7"_s,
            u"Text8"_s,     u"Frame2"_s,   u"Picture16"_s, u"Image17"_s,   u"Image18"_s,
            u"Image19"_s,   u"Image20"_s,  u"Check1"_s,    u"Check2"_s,    u"Check3"_s,
            u"Check4"_s,    u"Picture8"_s, u"Picture14"_s, u"Picture12"_s, u"Picture13"_s};
        for (const QString& name : names)
            QTest::newRow(name.toUtf8().constData()) << name;
        // The bound is inclusive: Text9_0 to Text9_20 makes 21 rows.
        for (int i = 0; i <= 20; ++i)
            QTest::addRow("Text9_%d", i) << u"Text9_"_s + QString::number(i);
    }
    void namedControls() {
        QFETCH(QString, name);
        const Form1 form;
        QVERIFY(form.findChild<QWidget*>(name) != nullptr);
    }

    void windowIsFixed() {
        const Form1 form;
        QCOMPARE(form.objectName(), u"Form1"_s);
        QCOMPARE(form.windowTitle(), u"movra ビューワーソフト"_s);
        // Equal minimum and maximum sizes are what keep the user from resizing the window; the
        // missing maximize button closes the other way.
        QCOMPARE(form.minimumSize(), QSize(859, 589));
        QCOMPARE(form.maximumSize(), QSize(859, 589));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QByteArray>("signal");
        // The signal travels as the text made by SIGNAL(), since one data column has to hold
        // signals of different names and QSignalSpy accepts that form. An empty key means the
        // action must have no shortcut.
        auto row = [](const char* tag, const QString& menu, const QString& menuText,
                      const QString& action, const QString& text, const QKeySequence& key,
                      const char* signal) {
            QTest::newRow(tag) << menu << menuText << action << text << key << QByteArray(signal);
        };
        row("open", u"ファイル"_s, u"ファイル(&F)"_s, u"開く"_s, u"フォルダを指定する(&O)"_s, {},
            SIGNAL(openFolderRequested()));
        row("quit", u"ファイル"_s, u"ファイル(&F)"_s, u"終了"_s, u"終了(&C)"_s, {},
            SIGNAL(quitRequested()));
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
        Form1 form;
        auto* owner = control<QMenu>(form, menu);
        QCOMPARE(owner->title(), menuText);
        auto* command = form.findChild<QAction*>(action);
        QVERIFY(command != nullptr);
        QVERIFY(owner->actions().contains(command));
        QCOMPARE(command->text(), text);
        QCOMPARE(command->shortcut(), shortcut);

        QSignalSpy requested(&form, signal.constData());
        command->trigger();
        // The count must be exactly one here and stay there after the second trigger below,
        // because the same spy watches both.
        QCOMPARE(requested.count(), 1);
        // While the controls are locked the menu's commands, shortcuts included, do nothing.
        form.disableControls();
        command->trigger();
        QCOMPARE(requested.count(), 1);
    }

    void shortcutKeyReachesTheLogic() {
        auto form = shownForm();
        form->activateWindow();
        // Qt matches a window shortcut only while its window is active, so without this wait the
        // F1 key could go unanswered.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QSignalSpy play(form.get(), &Form1::playPauseRequested);
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(play.count(), 1);
    }

    void controlLockOrder() {
        Form1 form;
        // Declared after the form and therefore destroyed before it, so changes during the form's
        // destruction are not recorded.
        EnabledRecorder recorder;
        for (const QString& name : LockOrder) {
            if (auto* menu = form.findChild<QMenu*>(name))
                recorder.watch(menu);
            else
                recorder.watch(control(form, name));
        }

        form.disableControls();
        // Qt tells a container's children before the container itself, so the buttons inside
        // sPANEL report their change ahead of it; the rest keep the order of the calls.
        const QStringList buttons{u"Picture2"_s, u"Picture3"_s, u"Picture10"_s, u"Picture11"_s,
                                  u"Picture19"_s};
        // Takes its list by value, so LockOrder and the record stay intact. It is applied to both
        // sides of the comparison, which leaves ten names to compare in order.
        auto withoutButtons = [&buttons](QStringList names) {
            names.removeIf([&buttons](const QString& name) { return buttons.contains(name); });
            return names;
        };
        QCOMPARE(withoutButtons(lockSequence(recorder.names)), withoutButtons(LockOrder));
        for (const QString& name : LockOrder)
            QVERIFY2(!lockedControlEnabled(form, name), qPrintable(name));
        // The frame view is outside the lock and stays enabled.
        QVERIFY(box(form, u"mTITLE"_s)->isEnabled());

        // Only first changes count in lockSequence(), so the entries from locking must go before
        // unlocking is recorded.
        recorder.names.clear();
        form.enableControls();
        // Here the full order holds, buttons included. Enabling a parent does not enable a child
        // that was disabled by its own call, so each button reports only when its own turn comes,
        // after sPANEL.
        QCOMPARE(lockSequence(recorder.names), LockOrder);
        for (const QString& name : LockOrder)
            QVERIFY2(lockedControlEnabled(form, name), qPrintable(name));
        // The information panel is never for the user to act on.
        QVERIFY(!box(form, u"Picture7"_s)->isEnabled());
    }

    void rowClickBusyLocksWindowAndList() {
        Form1 form;
        form.setRowClickBusy(true);
        QVERIFY(!form.isEnabled());
        QVERIFY(!control(form, u"Frame4"_s)->isEnabled());
        form.setRowClickBusy(false);
        // isEnabled() is true only if no ancestor is disabled either, so these checks show that no
        // lock remains on the controls or on anything above them.
        QVERIFY(form.isEnabled());
        QVERIFY(control(form, u"Frame4"_s)->isEnabled());
        QVERIFY(control(form, u"ListView1"_s)->isEnabled());
    }

    void panelTexts() {
        auto form = shownForm();
        form->setPanelTexts(u"2008/02/07 07:30:25"_s, u"-3.2秒"_s, u"085"_s);
        QCOMPARE(labelText(*form, u"Text1"_s), u"2008/02/07 07:30:25"_s);
        QCOMPARE(labelText(*form, u"Text10"_s), u"-3.2秒"_s);
        QCOMPARE(labelText(*form, u"Text3"_s), u"085"_s);

        // Text2 is not set by setPanelTexts() but by setTriggerKind(), yet it is hidden and shown
        // together with the other three.
        const QStringList texts{u"Text1"_s, u"Text10"_s, u"Text3"_s, u"Text2"_s};
        form->hidePanelTexts();
        // isVisible() also requires every parent to be visible, which is why this test needs a
        // window on screen.
        for (const QString& name : texts)
            QVERIFY2(!control(*form, name)->isVisible(), qPrintable(name));
        form->showPanelTexts();
        for (const QString& name : texts)
            QVERIFY2(control(*form, name)->isVisible(), qPrintable(name));
    }

    void triggerKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shock");
        QTest::newRow("shock") << u"衝撃"_s << true;
        QTest::newRow("switch") << u"スイッチ"_s << false;
        QTest::newRow("empty") << QString() << false;
        // The kind is compared as a whole string: a trailing space is enough to make it count as
        // not a shock, and Picture14 appears instead of Picture8.
        QTest::newRow("shock with a space") << u"衝撃 "_s << false;
    }
    void triggerKind() {
        QFETCH(QString, kind);
        QFETCH(bool, shock);
        auto form = shownForm();
        form->setTriggerKind(kind);
        QCOMPARE(labelText(*form, u"Text2"_s), kind);
        // Exactly one of the two marks is visible after a kind is set, an empty kind included.
        // Only hideTriggerMarks() takes both away.
        QCOMPARE(box(*form, u"Picture8"_s)->isVisible(), shock);
        QCOMPARE(box(*form, u"Picture14"_s)->isVisible(), !shock);

        form->hideTriggerMarks();
        QVERIFY(!box(*form, u"Picture8"_s)->isVisible());
        QVERIFY(!box(*form, u"Picture14"_s)->isVisible());
    }

    void transportButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QImage>("normal");
        QTest::addColumn<QImage>("pressed");
        const QSize size(33, 33);
        // Calls a face function twice, with the pressed flag off and then on, so first is the
        // normal picture and second the pressed one. The size must equal that of the button or the
        // images would not compare equal.
        auto faces = [size](QPixmap (*face)(QSize, bool, qreal)) {
            return std::pair{face(size, false, 1).toImage(), face(size, true, 1).toImage()};
        };
        // The tuples must all have the same type for auto to deduce a list. They do, since the
        // names decay to const char* whatever their length. Picture2 is left out because its face
        // depends on the playing state; playButtonFaces() covers it.
        const auto rows = {
            std::tuple{"Picture3", u"停止"_s, faces(&artwork::stopFace)},
            std::tuple{"Picture10", u"１つ戻る"_s, faces(&artwork::backFace)},
            std::tuple{"Picture11", u"１つ進む"_s, faces(&artwork::forwardFace)},
            std::tuple{"Picture4", u"次の映像へ"_s, faces(&artwork::nextFace)},
            std::tuple{"Picture19", u"直前再生"_s, faces(&artwork::replayFace)},
        };
        for (const auto& [name, tip, pair] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << tip << pair.first << pair.second;
    }
    void transportButtons() {
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        QFETCH(QImage, normal);
        QFETCH(QImage, pressed);
        auto form = shownForm();
        PictureBoxWidget* button = box(*form, name);
        QCOMPARE(button->size(), QSize(33, 33));
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(shown(button), normal);

        QSignalSpy pressedSpy(form.get(), &Form1::transportPressed);
        QSignalSpy releasedSpy(form.get(), &Form1::transportReleased);
        QSignalSpy clickedSpy(form.get(), &Form1::transportClicked);
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(pressedSpy.count(), 1);
        QCOMPARE(pressedSpy.at(0).at(0).toString(), name);
        // The pressed face must appear on the press itself, before any click is complete. The
        // release then emits both transportReleased and transportClicked and restores the normal
        // face.
        QCOMPARE(shown(button), pressed);
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(releasedSpy.count(), 1);
        QCOMPARE(clickedSpy.count(), 1);
        QCOMPARE(clickedSpy.at(0).at(0).toString(), name);
        QCOMPARE(shown(button), normal);

        // Other buttons and a locked panel are ignored.
        QTest::mouseClick(button, Qt::RightButton);
        form->disableControls();
        QTest::mouseClick(button, Qt::LeftButton);
        // Still one each, from the left click before: neither the right click nor the click on the
        // disabled button reached the signals.
        QCOMPARE(pressedSpy.count(), 1);
        QCOMPARE(clickedSpy.count(), 1);
    }

    void playButtonFaces() {
        auto form = shownForm();
        // The faces form two pairs: Image2 turns into Image5 when pressed in the Play state, and
        // Image1 into Image6 in the Pause state.
        const artwork::TransportFaces faces = artwork::transportFaces(QSize(33, 33));
        PictureBoxWidget* play = box(*form, u"Picture2"_s);
        QCOMPARE(shown(play), faces.Image2.toImage());
        QCOMPARE(play->toolTip(), u"再生"_s);

        QTest::mousePress(play, Qt::LeftButton);
        QCOMPARE(shown(play), faces.Image5.toImage());
        QSignalSpy released(form.get(), &Form1::transportReleased);
        QTest::mouseRelease(play, Qt::LeftButton);
        QCOMPARE(released.count(), 1);
        // The logic, not the release, decides which face the play button shows next.
        QCOMPARE(shown(play), faces.Image5.toImage());

        // One call changes the stored state, the picture and the tooltip together, so the three
        // cannot disagree.
        form->setPlayFace(PlayerView::PlayFace::Pause);
        QCOMPARE(form->playFace(), PlayerView::PlayFace::Pause);
        QCOMPARE(shown(play), faces.Image1.toImage());
        QCOMPARE(play->toolTip(), u"一時停止"_s);
        QTest::mousePress(play, Qt::LeftButton);
        QCOMPARE(shown(play), faces.Image6.toImage());
        QTest::mouseRelease(play, Qt::LeftButton);
        // Leaves the pressed pause face directly for the normal play face: setPlayFace() does not
        // depend on which picture was showing.
        form->setPlayFace(PlayerView::PlayFace::Play);
        QCOMPARE(shown(play), faces.Image2.toImage());

        PictureBoxWidget* stop = box(*form, u"Picture3"_s);
        // The face is set by hand because a real release already restores the normal one, which
        // would leave setStopFaceNormal() nothing to do.
        stop->setPicture(faces.Image4);
        form->setStopFaceNormal();
        QCOMPARE(shown(stop), faces.Image3.toImage());
    }

    void folderButtonOpensFolder() {
        auto form = shownForm();
        auto* button = control<QAbstractButton>(*form, u"Command1"_s);
        QCOMPARE(button->toolTip(), u"フォルダを指定する"_s);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // The same signal as the menu entry for opening a folder, so whoever listens need not tell
        // the two apart.
        QSignalSpy open(form.get(), &Form1::openFolderRequested);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(open.count(), 1);
    }

    // The controls sit where the start-up layout puts them for the client area Qt gives.
    void layoutFollowsClientArea() {
        auto form = shownForm();
        const QWidget* client = form->centralWidget();
        QCOMPARE(client->width(), 859);
        // The client area starts below the menu bar, whose height depends on style and font.
        // Offset and height together must fill the fixed 589 pixels.
        QCOMPARE(client->y() + client->height(), 589);
        // Width and height are passed times 15, but the offset in plain pixels. With a menu bar of
        // 22 pixels the arguments are 12885, 8505 and 22.
        const PlayerLayout expected =
            playerLayout(client->width() * 15.0, client->height() * 15.0, client->y());
        QCOMPARE(box(*form, u"mTITLE"_s)->geometry(), expected.mTITLE);
        QCOMPARE(box(*form, u"Picture6"_s)->geometry(), expected.Picture6);
        QCOMPARE(box(*form, u"sPANEL"_s)->geometry(), expected.sPANEL);
        QCOMPARE(control(*form, u"ListView1"_s)->geometry(), expected.ListView1);
        QCOMPARE(box(*form, u"WORKING"_s)->geometry(), expected.WORKING);

        QCOMPARE(form->frameView().image().size(), expected.mTITLE.size());
        QCOMPARE(form->frameView().scaleWidth(), double(expected.mTITLE.width()));
        QCOMPARE(form->graphStrip().image().size(), expected.Picture6.size());
        // The strip's horizontal scale is a fixed 7240 units whatever its width in pixels, while
        // its vertical scale is 15 units per pixel. The frame view above has one horizontal unit
        // per pixel.
        QCOMPARE(form->graphStrip().scaleWidth(), 7240.0);
        QCOMPARE(form->graphStrip().scaleHeight(), expected.Picture6.height() * 15.0);
        QCOMPARE(form->workingBox().image().size(), expected.WORKING.size());
    }

    void startUpState() {
        auto form = shownForm();
        for (const QString& hidden : {u"WORKING"_s, u"Picture1"_s, u"Picture17"_s, u"Picture8"_s,
                                      u"Picture14"_s, u"Picture12"_s, u"Picture13"_s, u"Label8"_s,
                                      u"Check1"_s, u"Check2"_s, u"Check3"_s, u"Check4"_s})
            QVERIFY2(!control(*form, hidden)->isVisible(), qPrintable(hidden));
        // Check4 starts ticked although it is hidden; the other three start clear.
        QVERIFY(control<QCheckBox>(*form, u"Check4"_s)->isChecked());
        for (const QString& off : {u"Check1"_s, u"Check2"_s, u"Check3"_s})
            QVERIFY2(!control<QCheckBox>(*form, off)->isChecked(), qPrintable(off));

        // The faces are generated at the size the control really has, so the comparison does not
        // depend on a size written down here.
        const QSize toggle = box(*form, u"Image17"_s)->size();
        const artwork::ToggleFaces faces = artwork::toggleFaces(toggle);
        QCOMPARE(shown(box(*form, u"Image17"_s)), faces.Image25.toImage());
        QCOMPARE(shown(box(*form, u"Image18"_s)), faces.Image22.toImage());

        form->setWorkingVisible(true);
        QVERIFY(box(*form, u"WORKING"_s)->isVisible());
        form->setWorkingVisible(false);
        QVERIFY(!box(*form, u"WORKING"_s)->isVisible());
    }

    void frameViewShowsTitleUntilDrawn() {
        auto form = shownForm();
        PictureBoxWidget* view = box(*form, u"mTITLE"_s);
        QVERIFY(!view->picture().isNull());
        // The box holds two things: a picture, which is the title at first, and a canvas to draw
        // on. The first drawing operation switches the display to the canvas.
        QVERIFY(!view->showsCanvas());
        // grab() renders what the user would see, so it can tell title from canvas, which
        // picture() cannot.
        const QImage before = view->grab().toImage();

        form->frameView().fillBox(QPointF(0, 0), QPointF(50, 50), Qt::red);
        QVERIFY(view->showsCanvas());
        form->refreshFrameView();
        const QImage after = view->grab().toImage();
        QCOMPARE(after.pixelColor(10, 10), QColor(Qt::red));
        // Shows that the red comes from the drawing; a title that was already red at this point
        // would otherwise pass the check above.
        QVERIFY(before.pixelColor(10, 10) != QColor(Qt::red));
    }

    void playerList() {
        auto form = shownForm();
        QListWidget* list = form->playerList();
        QCOMPARE(list->viewMode(), QListView::IconMode);
        QVERIFY(!list->dragEnabled());
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(form->listRowCount(), 0);
        // Rows are counted from 1 in the form's methods and 0 means no selection, while
        // QListWidget counts from 0: row 12 is item(11).
        QCOMPARE(form->selectedListRow(), 0);

        QPixmap thumb(96, 72);
        thumb.fill(Qt::darkCyan);
        // The list must be longer than its viewport, or the last row would still be visible after
        // scrolling to the top and the checks below would not hold.
        for (int i = 1; i <= 12; ++i)
            form->addPlayerListRow(u"row %1"_s.arg(i), thumb);
        QCOMPARE(form->listRowCount(), 12);
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsEditable));

        form->selectListRow(12);
        QCOMPARE(form->selectedListRow(), 12);
        QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(11))));
        QVERIFY(list->hasFocus());
        // Row 0 is ignored, not treated as a request to clear the selection, so row 12 stays
        // selected.
        form->selectListRow(0);
        QCOMPARE(form->selectedListRow(), 12);
        list->scrollToTop();
        // focusList() leaves the scroll position alone, whereas focusSelectedRow() brings the
        // selected row back into view.
        form->focusList();
        QVERIFY(!list->viewport()->rect().intersects(list->visualItemRect(list->item(11))));
        form->focusSelectedRow();
        QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(11))));

        QSignalSpy clicked(form.get(), &Form1::listRowClicked);
        // The spy already listens, so the single count below also shows that selecting by program
        // emits no listRowClicked. Selecting row 1 scrolls it into view, which the mouse click
        // needs to hit it.
        form->selectListRow(1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);

        form->clearPlayerList();
        QCOMPARE(form->listRowCount(), 0);
        QCOMPARE(form->selectedListRow(), 0);
    }

    void closingAnnouncesQuitOnce() {
        auto form = shownForm();
        QSignalSpy quit(form.get(), &Form1::quitRequested);
        // Plays the part of the logic, which closes the window on request. Here close() runs while
        // quitRequested is still being emitted, and the closing must not announce it a second
        // time.
        connect(form.get(), &Form1::quitRequested, form.get(), &QWidget::close);
        control<QAction>(*form, u"終了"_s)->trigger();
        QCOMPARE(quit.count(), 1);
        QVERIFY(!form->isVisible());

        auto other = shownForm();
        QSignalSpy quitByFrame(other.get(), &Form1::quitRequested);
        // Closing without the menu has to emit the signal by itself, as nothing has asked to quit
        // before.
        QVERIFY(other->close());
        QCOMPARE(quitByFrame.count(), 1);
    }

    void returnToBrowserAsksForBrowser() {
        Form1 form;
        QSignalSpy browser(&form, &Form1::browserRequested);
        form.returnToBrowser();
        QCOMPARE(browser.count(), 1);
    }

    void screenshot() {
        const QString folder = qEnvironmentVariable("MOVRA_TEST_SHOTS");
        // Without a target folder the test counts as skipped, not failed, so ordinary runs write
        // no files.
        if (folder.isEmpty())
            QSKIP("MOVRA_TEST_SHOTS is not set");
        auto form = shownForm();
        PictureBox& view = form->frameView();
        // The target rectangle is the view's whole scale, so the 640 by 480 frame is stretched to
        // fill the box whatever its size in pixels.
        view.drawPicture(sampleFrame(QSize(640, 480)),
                         QRectF(0, 0, view.scaleWidth(), view.scaleHeight()));
        form->setPanelTexts(u"2008/02/07 07:30:25"_s, u"0.0秒"_s, u"116"_s);
        form->setTriggerKind(u"衝撃"_s);
        for (int i = 1; i <= 5; ++i) {
            // arg() replaces both places marked %1 with the same number: 3 gives 02/03 07:33. The
            // fixed digits before them suit single digits only.
            form->addPlayerListRow(u"02/0%1 07:3%1"_s.arg(i),
                                   QPixmap::fromImage(sampleFrame(QSize(96, 72))));
        }
        form->selectListRow(1);
        QDir().mkpath(folder);
        // save() returns false if the file cannot be written, so an unusable folder makes the test
        // fail here.
        QVERIFY(form->grab().save(QDir(folder).filePath(u"form1.png"_s)));
    }
};

// Creates a QApplication, which widgets require before the first one is constructed.
QTEST_MAIN(TestForm1)
#include "test_form1.moc"
