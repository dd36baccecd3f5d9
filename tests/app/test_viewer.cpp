#include "app/viewer.h"
#include "platform/file_system.h"
#include "platform/qt_messages.h"
#include "platform/qt_pointer.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"
#include "support/screenshots.h"
#include "support/started_viewer.h"
#include "widgets/picture_box_widget.h"
#include "windows/settings_dialog.h"
#include "windows/version_box.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

bool sameColour(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The desktop folder with these recordings, on the one drive "/".
void useDesktop(FakePlatform& fakes, const QTemporaryDir& desktop) {
    fakes.specialFolders.desktopPath = desktop.path();
    fakes.drives.drives = {{u"/"_s, false}};
}

} // namespace

class TestViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A running copy that cannot be reached: the second copy says so and ends.
    void secondInstanceIsRefused() {
        FakePlatform fakes;
        fakes.instance.another = true;
        fakes.instance.answers = false;
        Viewer viewer(fakes.platform());
        QVERIFY(!viewer.start());
        QCOMPARE(fakes.messages.shown.size(), 1);
        QCOMPARE(fakes.messages.shown[0].text, u"すでに動作中です"_s);
        QCOMPARE(fakes.messages.shown[0].title, u"多重起動禁止"_s);
        QVERIFY(fakes.messages.shown[0].systemModal);
        QVERIFY(!viewer.playerWindow().isVisible());
        QVERIFY(!viewer.browserWindow().isVisible());
    }

    // Closing the browser while the start-up scans the desktop folder ends the program: the
    // start-up says so (the program then leaves instead of entering its event loop with no
    // window), no window stays, the scan reads no more, and nothing more is asked.
    void closingDuringTheStartUpScanEndsTheProgram() {
        QTemporaryDir desktop;
        for (int i = 0; i <= ShownRecordingLimit; ++i)
            writeRecording(desktop.filePath(u"20080101_%1"_s.arg(i, 6, 10, QLatin1Char('0'))),
                           colourfulRecording(2));
        FakePlatform fakes;
        useDesktop(fakes, desktop);
        Viewer viewer(fakes.platform());
        int steps = 0;
        int readsWhenClosed = 0;
        fakes.events.onProcessPending = [&] {
            if (++steps != 3)
                return;
            viewer.browserWindow().close();
            readsWhenClosed = fakes.files.operationCount();
        };
        QVERIFY(!viewer.start());
        QVERIFY(!viewer.browserWindow().isVisible());
        QVERIFY(!viewer.playerWindow().isVisible());
        QVERIFY(fakes.messages.shown.isEmpty());
        // The scan read nothing more: it ran out at once instead of going through the folder.
        QCOMPARE(fakes.files.operationCount(), readsWhenClosed);
    }

    // The start-up scan and sort are one operation: a request that arrives while they let window
    // events run is dropped, as during any other operation.
    void startUpScanIsOneOperation() {
        QTemporaryDir desktop;
        for (const QString& name : {u"20080101_000001"_s, u"20080101_000002"_s})
            writeRecording(desktop.filePath(name), colourfulRecording(2));
        FakePlatform fakes;
        useDesktop(fakes, desktop);
        Viewer viewer(fakes.platform());
        QStringList running;
        fakes.events.onProcessPending = [&] {
            running.append(QString::fromLatin1(viewer.gate().running()));
            Q_EMIT viewer.browserWindow().toolbarCommand(ToolbarCommand::NextThumbSize);
        };
        QVERIFY(viewer.start());
        fakes.events.onProcessPending = {};
        QVERIFY(!running.isEmpty());
        QCOMPARE(running.count(u"start-up scan"_s), running.size());
        QCOMPARE(viewer.state().thumbSize, 64);
    }

    // The size chosen last comes back at the next start, marked in the size menu; the menu, the
    // wheel with Ctrl and t_ZOOM (round from the largest to the smallest) change it and it is
    // remembered. The player's narrow list keeps to its own sizes.
    void thumbnailSizeIsRemembered() {
        QTemporaryDir desktop;
        for (const QString& name : {u"20080101_000001"_s, u"20080101_000002"_s})
            writeRecording(desktop.filePath(name), colourfulRecording(2));
        FakePlatform fakes;
        useDesktop(fakes, desktop);
        fakes.settings.setValue(u"browser/thumbnailSize"_s, u"192"_s);
        Viewer viewer(fakes.platform());
        QVERIFY(viewer.start());
        BrowserWindow& browser = viewer.browserWindow();
        QCOMPARE(viewer.state().thumbSize, 192);
        QCOMPARE(browser.recordingList()->iconSize(), QSize(192, 192));
        QVERIFY(control<QAction>(browser, u"ZOOM_192"_s)->isChecked());

        control<QAction>(browser, u"ZOOM_256"_s)->trigger();
        QCOMPARE(browser.recordingList()->iconSize(), QSize(256, 256));
        QCOMPARE(fakes.settings.value(u"browser/thumbnailSize"_s), u"256"_s);
        Q_EMIT browser.thumbSizeStepped(3);
        QCOMPARE(viewer.state().thumbSize, 320);
        QVERIFY(control<QAction>(browser, u"ZOOM_320"_s)->isChecked());
        QCOMPARE(browser.recordingRowCount(), 2);

        control<QAction>(browser, u"t_ALL"_s)->trigger();
        QCOMPARE(viewer.playerWindow().playerList()->iconSize(), QSize(128, 128));
        viewer.playerWindow().hide();
        browser.show();

        control<QAction>(browser, u"mZOOM"_s)->trigger();
        QCOMPARE(viewer.state().thumbSize, 64);
        QCOMPARE(browser.recordingList()->iconSize(), QSize(64, 64));
        QCOMPARE(fakes.settings.value(u"browser/thumbnailSize"_s), u"64"_s);
    }

    // Both windows come back where the last run left them, maximised or full screen as they
    // were, when that place fits on a screen of today; the end of the program remembers them.
    void windowPlacesAreRemembered() {
        QTemporaryDir desktop;
        FakePlatform fakes;
        useDesktop(fakes, desktop);
        fakes.screens.areas = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        fakes.settings.setValue(u"windows/browser"_s, u"2000,40,1100,800,0,0"_s);
        QSize playerSize;
        {
            const PlayerWindow probe(fakes.pointer);
            playerSize = probe.size();
        }
        const QRect playerNormal(QPoint(100, 60), playerSize);
        fakes.settings.setValue(
            u"windows/player"_s,
            u"100,60,%1,%2,1,0"_s.arg(playerSize.width()).arg(playerSize.height()));
        Viewer viewer(fakes.platform());
        QVERIFY(viewer.start());
        BrowserWindow& browser = viewer.browserWindow();
        PlayerWindow& player = viewer.playerWindow();
        QCOMPARE(browser.normalGeometry(), QRect(2000, 40, 1100, 800));
        QCOMPARE(browser.windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(player.normalGeometry(), playerNormal);
        QVERIFY(player.windowState().testFlag(Qt::WindowMaximized));

        browser.setGeometry(300, 200, 900, 600);
        browser.showFullScreen();
        browser.close();
        QCOMPARE(fakes.settings.value(u"windows/browser"_s), u"300,200,900,600,0,1"_s);
        QCOMPARE(fakes.settings.value(u"windows/player"_s),
                 u"100,60,%1,%2,1,0"_s.arg(playerSize.width()).arg(playerSize.height()));
    }

    // A place on a screen that is gone, or none, leaves the windows centred as at the first
    // start.
    void placeOffTheScreensIsNotRestored() {
        QTemporaryDir desktop;
        const auto startedPlace = [&](const QString& saved) {
            FakePlatform fakes;
            useDesktop(fakes, desktop);
            if (!saved.isEmpty())
                fakes.settings.setValue(u"windows/browser"_s, saved);
            Viewer viewer(fakes.platform());
            if (!viewer.start())
                qFatal("the viewer did not start");
            const BrowserWindow& browser = viewer.browserWindow();
            return std::pair(browser.geometry(), browser.windowState());
        };
        const auto firstStart = startedPlace(QString());
        QCOMPARE(firstStart.second, Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(startedPlace(u"2000,40,1100,800,1,0"_s), firstStart);
    }

    // A message box shows the arrow, even while the operation that asks holds the busy pointer:
    // here the "Error 1" box of a recording whose first frame went missing before it was opened.
    void messageBoxShowsTheArrow() {
        QTemporaryDir desktop;
        const QString first =
            writeRecording(desktop.filePath(u"20080207_073025"_s), colourfulRecording(4));
        FakePlatform fakes;
        useDesktop(fakes, desktop);
        QtMessages boxes;
        QtPointer pointer;
        const Platform platform{fakes.drives, fakes.files,    boxes,          fakes.clock,
                                pointer,      fakes.events,   fakes.instance, fakes.specialFolders,
                                fakes.theme,  fakes.settings, fakes.udisks,   fakes.screens};
        Viewer viewer(platform);
        QVERIFY(viewer.start());
        viewer.browserWindow().selectRecordingRow(0);
        QVERIFY(QFile::remove(first));

        QString title;
        std::optional<Qt::CursorShape> pointerOverBox;
        QTimer answer;
        connect(&answer, &QTimer::timeout, &answer, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            title = box->windowTitle();
            const QCursor* shown = QGuiApplication::overrideCursor();
            pointerOverBox = shown != nullptr ? shown->shape() : Qt::ArrowCursor;
            box->accept();
        });
        answer.start(10);
        viewer.handOver().openSelectedRecordings();
        answer.stop();
        QCOMPARE(title, u"Error 1"_s);
        QCOMPARE(pointerOverBox, std::optional(Qt::ArrowCursor));
        // The busy pointer of the hand-over has gone too.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // While one of the program's modal windows is open, the play loop starts no load of its
    // own: the recording that ends meanwhile waits on its last frame, so that a load letting
    // window events run never has that window's own button dropped. Once the window closes, the
    // next recording plays.
    void loadsWaitWhileAModalWindowIsOpen_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("version box") << u"version box"_s;
        QTest::newRow("settings dialog") << u"settings dialog"_s;
        QTest::newRow("message box") << u"message box"_s;
    }
    void loadsWaitWhileAModalWindowIsOpen() {
        QFETCH(QString, window);
        StartedViewer s({u"20080101_000001"_s, u"20080101_000002"_s}, 4);
        control<QAction>(s.browser, u"t_ALL"_s)->trigger();
        PlayerState& state = s.viewer.state().player;
        QCOMPARE(s.viewer.state().loaded.folder, folderOfPath(s.firstFrames[0]));
        s.fakes.clock.setTick(100000);
        Q_EMIT s.player.playPauseRequested();
        QCOMPARE(state.playback.playStep(), 1);

        QDialog box(&s.browser);
        if (window == u"version box"_s) {
            Q_EMIT s.browser.versionRequested();
        } else if (window == u"settings dialog"_s) {
            s.viewer.settingsDialog().show();
        } else {
            box.setModal(true);
            box.show();
        }
        QVERIFY(
            s.playUntil([&] { return state.frameIndex >= s.viewer.state().loaded.frameCount; }));
        for (int frame = 0; frame < 5; ++frame) {
            s.fakes.clock.advance(100);
            QTest::qWait(25);
        }
        QCOMPARE(s.viewer.state().loaded.folder, folderOfPath(s.firstFrames[0]));

        if (auto* versionBox = s.browser.findChild<VersionBox*>())
            versionBox->close();
        s.viewer.settingsDialog().hide();
        box.hide();
        QVERIFY(s.playUntil(
            [&] { return s.viewer.state().loaded.folder == folderOfPath(s.firstFrames[1]); }));
        QCOMPARE(state.playback.playStep(), 1);
    }

    // While the player loads, its progress box is white with the bar in RGB(192, 0, 0); the
    // figure reads black on the white (and white on the red), and the caption stands clear of it.
    void loadingProgressBoxIsRedOnWhite() {
        StartedViewer s({u"20080207_073025"_s}, 12);
        auto* box = control<PictureBoxWidget>(s.player, u"WORKING"_s);
        QImage during;
        s.fakes.events.onProcessPending = [&] {
            // The first step that drew a bar.
            if (box->isVisible() && during.isNull() &&
                box->canvas().image().pixel(0, 0) != qRgb(255, 255, 255))
                during = box->grab().toImage();
        };
        s.browser.selectRecordingRow(0);
        s.viewer.handOver().openSelectedRecordings();
        s.fakes.events.onProcessPending = {};
        QVERIFY(!during.isNull());
        saveShot(during, u"player-loading-box.png"_s);
        const int middle = during.height() / 2;
        QCOMPARE(during.pixel(2, middle) & 0xffffff, qRgb(192, 0, 0) & 0xffffff);
        QCOMPARE(during.pixel(during.width() - 3, middle) & 0xffffff, 0xffffffu);
        int black = 0;
        for (int y = 0; y < during.height(); ++y)
            for (int x = 0; x < during.width(); ++x)
                black += QColor(during.pixel(x, y)).lightness() < 80 ? 1 : 0;
        QVERIFY2(black >= 10, qPrintable(QString::number(black)));
        QVERIFY(!control(s.player, u"Label7"_s)->geometry().intersects(box->geometry()));
    }

    // The program opens on the browser, its lists on the desktop folder and the desktop's
    // recordings shown in order A; the player waits hidden.
    void startUpShowsTheDesktop() {
        StartedViewer s({u"20080207_073025"_s, u"20071103_162240"_s});
        QVERIFY(s.browser.isVisible());
        QVERIFY(!s.player.isVisible());
        QCOMPARE(s.browser.drive(), u"/"_s);
        QCOMPARE(s.browser.folderListPath(), s.desktop.path());
        QCOMPARE(s.browser.selectedFolder(), s.desktop.path());

        const ViewerState& state = s.viewer.state();
        QCOMPARE(state.player.frameIndex, 0);
        QCOMPARE(state.player.playSpeed, 10.0);
        QCOMPARE(state.thumbSize, 64);
        QCOMPARE(state.sortOrder, SortOrder::NameAscending);
        QVERIFY(state.playlist.isEmpty());
        QCOMPARE(state.lastScannedPath, s.desktop.path() + u'/');
        QCOMPARE(control<QAction>(s.browser, u"t_SORT"_s)->text(), u"ソートＡ"_s);

        QListWidget* list = s.browserList();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), u"20071103_162240"_s);
        QCOMPARE(list->item(1)->text(), u"20080207_073025"_s);
        QCOMPARE(list->iconSize(), QSize(64, 64));
        QCOMPARE(s.player.playerList()->count(), 0);
        saveShot(s.browser.grab(), u"browser-start.png"_s);
    }

    // Two rows selected and 開く pressed: the player shows them as its list and plays them one
    // after the other; after the last it goes back to row 1 and stops.
    void openedRecordingsPlayOneAfterTheOther() {
        StartedViewer s({u"20080101_000001"_s, u"20080101_000002"_s, u"20080101_000003"_s}, 4);
        QListWidget* list = s.browserList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(control(s.browser, u"t_OPEN"_s), Qt::LeftButton);

        QVERIFY(!s.browser.isVisible());
        QVERIFY(s.player.isVisible());
        QCOMPARE(s.player.playerList()->count(), 2);
        QCOMPARE(s.player.playerList()->item(1)->text(), u"20080101_000003"_s);
        PlayerState& state = s.viewer.state().player;
        QCOMPARE(s.viewer.state().loaded.folder, folderOfPath(s.firstFrames[0]));
        QCOMPARE(state.currentFramePath, s.firstFrames[0]);
        QCOMPARE(labelText(s.player, u"Text3"_s), u"001"_s);
        // The browser's toolbar and lists are free again.
        QVERIFY(control(s.browser, u"Toolbar1"_s)->isEnabled());
        QVERIFY(s.browser.isEnabled());

        s.fakes.clock.setTick(100000);
        s.player.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QTest::keyClick(&s.player, Qt::Key_F1);
        QTRY_COMPARE(state.playback.playStep(), 1);
        QVERIFY(s.playUntil(
            [&] { return s.viewer.state().loaded.folder == folderOfPath(s.firstFrames[2]); }));
        QCOMPARE(s.player.selectedListRow(), 2);
        QCOMPARE(state.playback.playStep(), 1);
        QVERIFY(s.playUntil([&] { return state.playback.playStep() == 0; }));
        QCOMPARE(s.player.selectedListRow(), 1);
        QCOMPARE(s.viewer.state().loaded.folder, folderOfPath(s.firstFrames[0]));
    }

    // A double click on a thumbnail, its first click being a real one, opens it.
    void doubleClickOpens() {
        StartedViewer s({u"20080207_073025"_s, u"20071103_162240"_s});
        QListWidget* list = s.browserList();
        const QPoint at = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(s.player.isVisible());
        QVERIFY(!s.browser.isVisible());
        QCOMPARE(s.player.playerList()->count(), 1);
        QCOMPARE(s.viewer.state().loaded.folder, folderOfPath(s.firstFrames[0]));
    }

    // The sort menu reorders the thumbnails and names its order on t_SORT; t_ZOOM brings the
    // same rows back at the next size; t_ALL opens every row.
    void toolbarSortZoomAndOpenAll() {
        StartedViewer s({u"20080101_000001"_s, u"20080101_000002"_s, u"20080101_000003"_s});
        auto texts = [&] {
            QStringList shown;
            for (int i = 0; i < s.browserList()->count(); ++i)
                shown.append(s.browserList()->item(i)->text());
            return shown;
        };
        control<QAction>(s.browser, u"SORT_2"_s)->trigger();
        QCOMPARE(s.viewer.state().sortOrder, SortOrder::NameDescending);
        QCOMPARE(control<QAction>(s.browser, u"t_SORT"_s)->text(), u"ソートＢ"_s);
        const QStringList descending{u"20080101_000003"_s, u"20080101_000002"_s,
                                     u"20080101_000001"_s};
        QCOMPARE(texts(), descending);
        QVERIFY(s.browser.isEnabled());
        QVERIFY(control(s.browser, u"Dir1"_s)->isEnabled());

        control<QAction>(s.browser, u"t_ZOOM"_s)->trigger();
        QCOMPARE(s.viewer.state().thumbSize, 96);
        QCOMPARE(s.browserList()->iconSize(), QSize(96, 96));
        QCOMPARE(texts(), descending);

        control<QAction>(s.browser, u"t_ALL"_s)->trigger();
        QVERIFY(s.player.isVisible());
        QCOMPARE(s.player.playerList()->count(), 3);
        QCOMPARE(s.player.playerList()->item(0)->text(), descending[0]);
        QCOMPARE(s.browserList()->selectedItems().size(), 3);
        QVERIFY(control(s.browser, u"Toolbar1"_s)->isEnabled());
    }

    // A recording handed to the player plays at ten frames a second after F1, with the panel
    // following the frames. The clock is the test's: 100 ms on it is one frame.
    void f1PlaysAtTenFramesASecond() {
        StartedViewer s({u"20080207_073025"_s});
        s.browser.selectRecordingRow(0);
        s.viewer.handOver().openSelectedRecordings();
        PlayerWindow& window = s.player;
        QCOMPARE(s.viewer.state().loaded.frameCount, std::int16_t{12});
        QCOMPARE(labelText(window, u"Text3"_s), u"001"_s);
        QCOMPARE(labelText(window, u"Text1"_s), u"2008/02/07 07:30:25"_s);
        QCOMPARE(labelText(window, u"Text2"_s), u"衝撃"_s);
        QCOMPARE(labelText(window, u"Text4"_s), u"+2.000G"_s);

        s.fakes.clock.setTick(100000);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);
        QTest::qWait(60);
        QCOMPARE(s.viewer.state().player.playback.playStep(), 1);
        for (int frame = 2; frame <= 6; ++frame) {
            s.fakes.clock.advance(99);
            QTest::qWait(40);
            QCOMPARE(s.viewer.state().player.frameIndex, frame - 1);
            s.fakes.clock.advance(1);
            QTRY_COMPARE(s.viewer.state().player.frameIndex, frame);
            QTRY_COMPARE(labelText(window, u"Text3"_s),
                         u"%1"_s.arg(frame, 3, 10, QLatin1Char('0')));
        }
        // Frame 6 is the trigger frame.
        QTRY_COMPARE(labelText(window, u"Text10"_s), u"0.0秒"_s);
        saveShot(window.grab(), u"player-playing.png"_s);

        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(s.viewer.state().player.playback.playStep(), 0);
        const int paused = s.viewer.state().player.frameIndex;
        s.fakes.clock.advance(1000);
        QTest::qWait(60);
        QCOMPARE(s.viewer.state().player.frameIndex, paused);
    }

    // The player's folder button goes back to the browser as it was; playback goes on.
    void folderButtonReturnsToTheBrowser() {
        StartedViewer s({u"20080207_073025"_s});
        s.browser.selectRecordingRow(0);
        s.viewer.handOver().openSelectedRecordings();
        s.viewer.transport().togglePlay();
        QTest::mouseClick(control(s.player, u"Command1"_s), Qt::LeftButton);
        QVERIFY(s.browser.isVisible());
        QVERIFY(!s.player.isVisible());
        QCOMPARE(s.browserList()->count(), 1);
        QVERIFY(s.browserList()->item(0)->isSelected());
        QCOMPARE(s.viewer.state().player.playback.playStep(), 1);
    }

    // 開く with nothing selected puts the player back to its idle look: the title picture, empty
    // fields, an empty list. The browser stays.
    void openingNothingResetsThePlayer() {
        StartedViewer s({u"20080207_073025"_s});
        s.browser.selectRecordingRow(0);
        s.viewer.handOver().openSelectedRecordings();
        const QImage& view = s.player.frameView().image();
        const QPoint probe(view.width() / 2, view.height() / 2);
        const QRgb frame = view.pixel(probe);
        QCOMPARE(labelText(s.player, u"Text3"_s), u"001"_s);

        QTest::mouseClick(control(s.player, u"Command1"_s), Qt::LeftButton);
        s.browserList()->clearSelection();
        QTest::mouseClick(control(s.browser, u"t_OPEN"_s), Qt::LeftButton);
        QVERIFY(s.browser.isVisible());
        QVERIFY(!s.player.isVisible());
        QCOMPARE(s.player.playerList()->count(), 0);
        for (const char* field : {"Text1", "Text2", "Text10", "Text3"})
            QVERIFY2(labelText(s.player, QLatin1String(field)).isEmpty(), field);
        const QImage title =
            control<PictureBoxWidget>(s.player, u"Picture17"_s)
                ->picture()
                .toImage()
                .scaled(view.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!sameColour(view.pixel(probe), frame));
        QVERIFY(sameColour(view.pixel(probe), title.pixel(probe)));
    }

    // A first frame that went missing after the scan: Error 1, and back to an empty browser.
    void missingFirstFrameShowsError1() {
        StartedViewer s({u"20080207_073025"_s});
        QVERIFY(QFile::remove(s.firstFrames[0]));
        s.browser.selectRecordingRow(0);
        s.viewer.handOver().openSelectedRecordings();
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QCOMPARE(s.fakes.messages.shown[0].title, u"Error 1"_s);
        QCOMPARE(s.viewer.state().player.currentFramePath, QString());
        QVERIFY(control(s.player, u"sPANEL"_s)->isEnabled());
        QVERIFY(s.browser.isVisible());
        QVERIFY(!s.player.isVisible());
        QCOMPARE(s.browserList()->count(), 0);
    }
};

QTEST_MAIN(TestViewer)
#include "test_viewer.moc"
