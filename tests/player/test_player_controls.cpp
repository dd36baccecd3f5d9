#include "app/viewer.h"
#include "platform/qt_events.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/mouse.h"
#include "support/pixels.h"
#include "support/recording_builder.h"
#include "support/screenshots.h"
#include "widgets/artwork.h"
#include "widgets/picture_box_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <chrono>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Twelve frames in one colour each, the trigger on frame 6, readings that grow with the frame.
RecordingSpec twelveFrames() {
    RecordingSpec recording;
    recording.frameCount = 12;
    recording.pictureOfFrame = [](int k) {
        return testPicture(160, 120, qRgb(60 + 8 * k, 110, 150));
    };
    recording.exifOfFrame = [](int k) {
        ExifOptions options;
        options.gReadings = gReadingBytes(0.1 * k, -0.25, 0.5);
        return options;
    };
    recording.paramIni = ParamIni{6, "shock", 1.2, 0.05, 0.0, "\r\n"};
    return recording;
}

void press(QWidget* widget, QPointF position) {
    sendMouse(widget, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
}
void dragTo(QWidget* widget, QPointF position) {
    sendMouse(widget, QEvent::MouseMove, position, Qt::NoButton, Qt::LeftButton);
}
void release(QWidget* widget, QPointF position) {
    sendMouse(widget, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
}

// The share of the picture's pixels in exactly this colour.
double colourShare(const QImage& picture, QRgb colour) {
    return double(pixelsOfColour(picture, colour)) / (double(picture.width()) * picture.height());
}

// The window with the tool tip that shows over it painted in, as the user sees both.
QPixmap withToolTip(QWidget& window) {
    QPixmap shot = window.grab();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            QPainter painter(&shot);
            painter.drawPixmap(window.mapFromGlobal(top->mapToGlobal(QPoint(0, 0))), top->grab());
        }
    }
    return shot;
}

// A double click as the window system delivers it to a control: press, release, double click (in
// place of the second press), release. QTest's sends the double click event alone.
void doubleClick(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    sendMouse(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    sendMouse(widget, QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
}

// A mouse event stamped now by the window system's clock, as the user's own input is.
void sendNow(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button,
             Qt::MouseButtons held) {
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    event.setTimestamp(static_cast<quint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now().time_since_epoch())
                                                .count()));
    QCoreApplication::sendEvent(widget, &event);
}

// The fakes, but pending events and dropped input as the machine's: the real thing or a fake.
struct Services {
    FakePlatform fakes;
    QtEvents machineEvents;
    Platform platform(bool realEvents) {
        if (!realEvents)
            return fakes.platform();
        return Platform{fakes.drives,  fakes.files,    fakes.messages, fakes.clock,
                        fakes.pointer, machineEvents,  fakes.instance, fakes.specialFolders,
                        fakes.theme,   fakes.settings, fakes.udisks,   fakes.screens};
    }
};

struct ShownRecording {
    Services services;
    FakePlatform& fakes = services.fakes;
    Viewer viewer;
    PlayerWindow& window = viewer.playerWindow();
    ViewerState& state = viewer.state();

    // One recording, or that many, all handed over to the player; the first one is loaded.
    // realEvents: pending events run, and pointer input is dropped, as on the machine.
    explicit ShownRecording(const QTemporaryDir& dir, int recordings = 1, bool realEvents = false)
        : viewer(services.platform(realEvents)) {
        if (recordings == 1)
            writeRecording(dir.filePath(u"20080207_073025"_s), twelveFrames());
        for (int i = 1; recordings > 1 && i <= recordings; ++i)
            writeRecording(dir.filePath(u"20080207_0730%1"_s.arg(i, 2, 10, QLatin1Char('0'))),
                           twelveFrames());
        fakes.specialFolders.desktopPath = dir.path();
        if (!viewer.start())
            qFatal("the viewer did not start");
        for (int row = 0; row < recordings; ++row)
            viewer.browserWindow().selectRecordingRow(row);
        viewer.handOver().openSelectedRecordings();
    }

    QListWidget* list() { return window.playerList(); }
    QPoint rowCentre(int row) { return list()->visualItemRect(list()->item(row - 1)).center(); }
    QString folderOfRow(int row) { return playlistRecording(state, row).folder; }
    bool rowInView(int row) {
        return list()->viewport()->rect().intersects(list()->visualItemRect(list()->item(row - 1)));
    }

    QRgb framePixel() { return window.frameView().image().pixel(100, 100); }
    // The middle of timeline slot s on the strip, in pixels.
    QPointF slotOnStrip(int slot) {
        return {(state.params.triggerOffset.value_or(0) + slot) * SlotWidth *
                    control<PictureBoxWidget>(window, u"Picture6"_s)->width() / GraphScaleWidth,
                20.0};
    }
};

} // namespace

class TestPlayerControls : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

private Q_SLOTS:
    // Dragging the brightness knob to the right brightens the paused frame at once.
    void draggingTheBrightnessKnob() {
        ShownRecording r(dir);
        auto* knob = control<PictureBoxWidget>(r.window, u"sSLID"_s);
        auto* track = control<PictureBoxWidget>(r.window, u"sWIDTH"_s);
        const QRgb before = r.framePixel();
        const int knobBefore = knob->x();
        const QPointF grip(knob->width() / 2.0, knob->height() / 2.0);
        press(knob, grip);
        QCOMPARE(r.state.player.brightLevel, 0);
        const double trackX = (knob->x() - track->x() + grip.x() + 40) * TwipsPerPixel;
        dragTo(knob, grip + QPointF(40, 0));
        release(knob, grip + QPointF(40, 0));
        QCOMPARE(r.state.player.brightLevel, brightLevelAt(trackX, track->width() * TwipsPerPixel));
        QVERIFY(r.state.player.brightLevel > 10);
        QCOMPARE(knob->x(), knobBefore + 40);
        QVERIFY(qRed(r.framePixel()) > qRed(before) + 10);
        QCOMPARE(r.state.player.playback.refreshOn(), 1);
    }

    void pressingTheSpeedTrackShowsTheReadout() {
        ShownRecording r(dir);
        auto* track = control<PictureBoxWidget>(r.window, u"pWIDTH"_s);
        auto* knob = control<PictureBoxWidget>(r.window, u"pSLID"_s);
        auto* readout = control<QLabel>(r.window, u"Label8"_s);
        const QPointF leftEnd(0, track->height() / 2.0);
        press(track, leftEnd);
        QCOMPARE(r.state.player.playSpeed, 1.0);
        QVERIFY(readout->isVisible());
        QCOMPARE(readout->text(), u"1"_s);
        QCOMPARE(knob->x() + knob->width() / 2, track->x());
        // The read-out stands centred over the knob.
        QVERIFY(qAbs(readout->geometry().center().x() - knob->geometry().center().x()) <= 1);
        dragTo(track, QPointF(track->width() * 0.75, leftEnd.y()));
        QCOMPARE(readout->text(), QString::number(int(r.state.player.playSpeed)));
        saveShot(r.window.grab(), u"player-speed-readout.png"_s);
        release(track, QPointF(track->width() * 0.75, leftEnd.y()));
        QVERIFY(!readout->isVisible());
    }

    void clickingSpeedResetsTheSpeed() {
        ShownRecording r(dir);
        auto* track = control<PictureBoxWidget>(r.window, u"pWIDTH"_s);
        auto* knob = control<PictureBoxWidget>(r.window, u"pSLID"_s);
        const int middle = knob->x();
        press(track, QPointF(track->width() - 1, 2));
        release(track, QPointF(track->width() - 1, 2));
        QCOMPARE(r.state.player.playSpeed, 20.0);
        auto* caption = control<QLabel>(r.window, u"Label4"_s);
        QCOMPARE(caption->toolTip(), u"ここをクリックで初期値"_s);
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(r.state.player.playSpeed, 10.0);
        QCOMPARE(knob->x(), middle);
        QVERIFY(!control<QLabel>(r.window, u"Label8"_s)->isVisible());
    }

    void clickingBrightnessResetsTheLevel() {
        ShownRecording r(dir);
        auto* track = control<PictureBoxWidget>(r.window, u"sWIDTH"_s);
        auto* knob = control<PictureBoxWidget>(r.window, u"sSLID"_s);
        const int middle = knob->x();
        const QRgb normal = r.framePixel();
        press(track, QPointF(0, 2));
        QCOMPARE(r.state.player.brightLevel, -45);
        QTest::mouseClick(control<QLabel>(r.window, u"Label1"_s), Qt::LeftButton);
        QCOMPARE(r.state.player.brightLevel, 0);
        QCOMPARE(knob->x(), middle);
        QCOMPARE(r.framePixel(), normal);
    }

    // Each toggle switches its curve, and is lit in the colour the graph draws the curve in.
    void togglesSwitchCurves_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("check");
        QTest::addColumn<GraphCurve>("curve");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("composite") << u"Image17"_s << u"Check4"_s << GraphCurve::Composite
                                   << u"Ｇセンサーの合成値"_s << qRgb(0, 255, 255);
        QTest::newRow("up-down") << u"Image18"_s << u"Check1"_s << GraphCurve::UpDown
                                 << u"ＧセンサーのＸ軸値"_s << qRgb(0, 255, 0);
        QTest::newRow("front-back") << u"Image19"_s << u"Check2"_s << GraphCurve::FrontBack
                                    << u"ＧセンサーのＹ軸値"_s << qRgb(255, 0, 255);
        QTest::newRow("left-right") << u"Image20"_s << u"Check3"_s << GraphCurve::LeftRight
                                    << u"ＧセンサーのＺ軸値"_s << qRgb(255, 128, 0);
    }
    void togglesSwitchCurves() {
        QFETCH(QString, image);
        QFETCH(QString, check);
        QFETCH(GraphCurve, curve);
        QFETCH(QRgb, colour);
        ShownRecording r(dir);
        auto* toggle = control<PictureBoxWidget>(r.window, image);
        auto* box = control<QCheckBox>(r.window, check);
        QTEST(toggle->toolTip(), "toolTip");
        const PictureBox& strip = r.window.graphStrip();
        const artwork::ToggleFaces faces =
            artwork::toggleFaces(toggle->size(), toggle->devicePixelRatioF());
        bool on = curve == GraphCurve::Composite;
        for (int click = 0; click < 2; ++click) {
            const QImage face = toggle->picture().toImage();
            QCOMPARE(box->isChecked(), on);
            QCOMPARE(r.state.graphToggles[curve], on);
            QCOMPARE(hasColour(strip.image(), colour), on);
            QCOMPARE(face, faces.face(curve, on).toImage());
            // A lit face is largely the curve's colour; a dark one has none of it.
            const double share = colourShare(face, colour);
            QVERIFY2(on ? share > 0.1 : share == 0, qPrintable(QString::number(share)));
            QTest::mouseClick(toggle, Qt::LeftButton);
            on = !on;
        }
        QCOMPARE(box->isChecked(), on);
        QCOMPARE(hasColour(strip.image(), colour), on);
    }

    // All four curves on: every toggle shows its own curve's colour and no other's.
    void everyToggleInItsCurvesColour() {
        ShownRecording r(dir);
        const std::array<QString, GraphCurveCount> toggles{u"Image17"_s, u"Image18"_s, u"Image19"_s,
                                                           u"Image20"_s};
        // The composite is on from the start.
        for (std::size_t i = 1; i < toggles.size(); ++i)
            QTest::mouseClick(control<PictureBoxWidget>(r.window, toggles[i]), Qt::LeftButton);
        for (const GraphCurve curve : AllGraphCurves) {
            QVERIFY(r.state.graphToggles[curve]);
            const QImage face = control<PictureBoxWidget>(r.window, toggles[curveIndex(curve)])
                                    ->picture()
                                    .toImage();
            QVERIFY(hasColour(r.window.graphStrip().image(), GraphCurveColours[curveIndex(curve)]));
            for (const GraphCurve other : AllGraphCurves) {
                const double share = colourShare(face, GraphCurveColours[curveIndex(other)]);
                QVERIFY2(
                    other == curve ? share > 0.1 : share == 0,
                    qPrintable(curveName(curve) + u" shows the colour of "_s + curveName(other)));
            }
        }
        saveShot(r.window.grab(), u"player-every-curve.png"_s);
    }

    // The play button plays and pauses on a press and release of any mouse button, wherever
    // the release happens.
    void playButtonTakesAnyButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void playButtonTakesAnyButton() {
        QFETCH(Qt::MouseButton, button);
        ShownRecording r(dir);
        auto* play = control<PictureBoxWidget>(r.window, u"Picture2"_s);
        const artwork::TransportFaces faces = artwork::transportFaces(play->size());
        const QPointF inside(5, 5);
        sendMouse(play, QEvent::MouseButtonPress, inside, button, button);
        QCOMPARE(play->picture().toImage(), faces.play.pressed.toImage());
        sendMouse(play, QEvent::MouseButtonRelease, inside, button, Qt::NoButton);
        QCOMPARE(r.state.player.playback.playStep(), 1);
        QCOMPARE(r.window.playFace(), PlayerView::PlayFace::Pause);

        sendMouse(play, QEvent::MouseButtonPress, inside, button, button);
        QCOMPARE(play->picture().toImage(), faces.pause.pressed.toImage());
        sendMouse(play, QEvent::MouseButtonRelease, QPointF(-40, 90), button, Qt::NoButton);
        QCOMPARE(r.state.player.playback.playStep(), 0);
        QCOMPARE(r.window.playFace(), PlayerView::PlayFace::Play);
    }

    // Play brings the loaded row of the player's list into view when the list was scrolled
    // away from it.
    void playShowsTheLoadedRow() {
        QTemporaryDir several;
        ShownRecording r(several, 12);
        QCOMPARE(r.window.listRowCount(), 12);
        QCOMPARE(r.window.selectedListRow(), 1);
        r.list()->scrollToBottom();
        QVERIFY(!r.rowInView(1));
        control<QAction>(r.window, u"動画再生"_s)->trigger();
        QCOMPARE(r.state.player.playback.playStep(), 1);
        QVERIFY(r.rowInView(1));
    }

    // With no selected row in the player's list (while it is being rebuilt) stop and next, by
    // button or by key, leave the player as it is.
    void stopAndNextWithoutASelectedRow_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("stop button") << u"Picture3"_s;
        QTest::newRow("F2") << u"停止"_s;
        QTest::newRow("next button") << u"Picture4"_s;
        QTest::newRow("F3") << u"スキップ"_s;
    }
    void stopAndNextWithoutASelectedRow() {
        QFETCH(QString, name);
        QTemporaryDir several;
        ShownRecording r(several, 3);
        const QListWidget* browserList = r.viewer.browserWindow().recordingList();
        const int browserRows = browserList->count();
        QCOMPARE(r.window.selectedListRow(), 1);
        const QString shown = r.state.player.currentFramePath;
        r.list()->clearSelection();
        QCOMPARE(r.window.selectedListRow(), 0);

        if (auto* action = r.window.findChild<QAction*>(name))
            action->trigger();
        else
            QTest::mouseClick(control<PictureBoxWidget>(r.window, name), Qt::LeftButton);
        QVERIFY(r.fakes.messages.shown.isEmpty());
        QVERIFY(r.window.isVisible());
        QCOMPARE(browserList->count(), browserRows);
        QCOMPARE(r.state.player.currentFramePath, shown);
        QCOMPARE(r.window.selectedListRow(), 0);
    }

    // The list's selection is the loaded recording. Keys move only the current row; a right or
    // middle press, a press on one row released on another and a Ctrl+click leave the selection
    // and the loaded recording alone, so that next, stop and the end of playback go on from the
    // loaded row.
    void listSelectionStaysOnTheLoadedRow_data() {
        QTest::addColumn<QString>("gesture");
        for (const char* gesture :
             {"Down", "End", "Page Down", "a typed letter", "a right press", "a middle press",
              "a press released on another row", "Ctrl+click on the loaded row"})
            QTest::newRow(gesture) << QString::fromLatin1(gesture);
    }
    void listSelectionStaysOnTheLoadedRow() {
        QFETCH(QString, gesture);
        QTemporaryDir several;
        ShownRecording r(several, 3);
        QWidget* rows = r.list()->viewport();
        r.list()->setFocus();
        QCOMPARE(r.window.selectedListRow(), 1);
        if (gesture == u"Down"_s)
            QTest::keyClick(r.list(), Qt::Key_Down);
        else if (gesture == u"End"_s)
            QTest::keyClick(r.list(), Qt::Key_End);
        else if (gesture == u"Page Down"_s)
            QTest::keyClick(r.list(), Qt::Key_PageDown);
        else if (gesture == u"a typed letter"_s)
            QTest::keyClicks(r.list(), u"2008"_s);
        else if (gesture == u"a right press"_s)
            QTest::mouseClick(rows, Qt::RightButton, {}, r.rowCentre(2));
        else if (gesture == u"a middle press"_s)
            QTest::mouseClick(rows, Qt::MiddleButton, {}, r.rowCentre(3));
        else if (gesture == u"a press released on another row"_s) {
            QTest::mousePress(rows, Qt::LeftButton, {}, r.rowCentre(1));
            QTest::mouseMove(rows, r.rowCentre(2));
            QTest::mouseRelease(rows, Qt::LeftButton, {}, r.rowCentre(2));
        } else {
            QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, r.rowCentre(1));
        }
        QCOMPARE(r.window.selectedListRow(), 1);
        QCOMPARE(r.state.loaded.folder, r.folderOfRow(1));
        // Next goes on from the loaded row.
        control<QAction>(r.window, u"スキップ"_s)->trigger();
        QCOMPARE(r.window.selectedListRow(), 2);
        QCOMPARE(r.state.loaded.folder, r.folderOfRow(2));
    }

    // A left click on a row loads that row and selects it.
    void clickingARowLoadsIt() {
        QTemporaryDir several;
        ShownRecording r(several, 3);
        QTest::mouseClick(r.list()->viewport(), Qt::LeftButton, {}, r.rowCentre(3));
        QCOMPARE(r.window.selectedListRow(), 3);
        QCOMPARE(r.state.loaded.folder, r.folderOfRow(3));
    }

    // A double click on a button that acts on a click, or on a curve toggle, acts once: the
    // second press of a double click is no click of its own.
    void doubleClickActsOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("frame");   // the frame shown afterwards
        QTest::addColumn<bool>("upDown"); // whether the up-down curve is on afterwards
        QTest::newRow("one forward") << u"Picture11"_s << 2 << false;
        QTest::newRow("one back") << u"Picture10"_s << 12 << false;
        QTest::newRow("up-down toggle") << u"Image18"_s << 1 << true;
    }
    void doubleClickActsOnce() {
        QFETCH(QString, name);
        ShownRecording r(dir);
        auto* button = control<PictureBoxWidget>(r.window, name);
        doubleClick(button);
        QTEST(r.state.player.frameIndex, "frame");
        QTEST(r.state.graphToggles[GraphCurve::UpDown], "upDown");
        // A step button shows its normal face again.
        const artwork::TransportFaces faces = artwork::transportFaces(button->size());
        if (name == u"Picture11"_s)
            QCOMPARE(button->picture().toImage(), faces.stepForward.normal.toImage());
        if (name == u"Picture10"_s)
            QCOMPARE(button->picture().toImage(), faces.stepBack.normal.toImage());
        // A click after the double click counts again.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(r.state.player.frameIndex, name == u"Picture11"_s   ? 3
                                            : name == u"Picture10"_s ? 11
                                                                     : 1);
        QCOMPARE(r.state.graphToggles[GraphCurve::UpDown], false);
    }

    // A prompt click on the graph strip after hovering over it seeks: hovering drops only the
    // input made before it, never a click made after it.
    void clickRightAfterHoveringSeeks() {
        ShownRecording r(dir, 1, true);
        auto* strip = control<PictureBoxWidget>(r.window, u"Picture6"_s);
        sendNow(strip, QEvent::MouseMove, r.slotOnStrip(9), Qt::NoButton, Qt::NoButton);
        QCOMPARE(strip->toolTip().section(u' ', 0, 0), u"9"_s);
        sendNow(strip, QEvent::MouseButtonPress, r.slotOnStrip(4), Qt::LeftButton, Qt::LeftButton);
        sendNow(strip, QEvent::MouseButtonRelease, r.slotOnStrip(4), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(r.state.player.frameIndex, 4);
    }

    // A press on the strip seeks, the tool tip reads the frame under the pointer.
    void theStripSeeksAndReads() {
        ShownRecording r(dir);
        auto* strip = control<PictureBoxWidget>(r.window, u"Picture6"_s);
        QVERIFY(strip->hasMouseTracking());
        QTest::mouseClick(strip, Qt::LeftButton, {}, r.slotOnStrip(4).toPoint());
        QCOMPARE(r.state.player.frameIndex, 4);
        QCOMPARE(control<QLabel>(r.window, u"Text3"_s)->text(), u"004"_s);
        QCOMPARE(r.state.player.playback.refreshOn(), 1);

        const QPointF over9 = r.slotOnStrip(9);
        sendMouse(strip, QEvent::MouseMove, over9, Qt::NoButton, Qt::NoButton);
        QCOMPARE(strip->toolTip(),
                 u"9 合成 ： 1.06G,　上下 ： 00.90,　前後 ： -0.25,　左右 ： 00.50"_s);
        QCOMPARE(strip->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(r.state.player.frameIndex, 4);
        // What the window does when the pointer rests.
        QHelpEvent rest(QEvent::ToolTip, over9.toPoint(), strip->mapToGlobal(over9.toPoint()));
        QCoreApplication::sendEvent(strip, &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        saveShot(withToolTip(r.window), u"player-strip-tooltip.png"_s);
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestPlayerControls)
#include "test_player_controls.moc"
