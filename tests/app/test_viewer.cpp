#include "app/viewer.h"
#include "platform/file_system.h"
#include "platform/picture_box_widget.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"
#include "support/screenshots.h"
#include "support/started_viewer.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

bool sameColour(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

} // namespace

class TestViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondInstanceIsRefused() {
        FakePlatform fakes;
        fakes.instance.another = true;
        Viewer viewer(fakes.platform());
        QVERIFY(!viewer.start());
        QCOMPARE(fakes.messages.shown.size(), 1);
        QCOMPARE(fakes.messages.shown[0].text, u"すでに動作中です"_s);
        QCOMPARE(fakes.messages.shown[0].title, u"多重起動禁止"_s);
        QVERIFY(fakes.messages.shown[0].systemModal);
        QVERIFY(!viewer.playerWindow().isVisible());
        QVERIFY(!viewer.browserWindow().isVisible());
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
        QCOMPARE(state.sortOrder, 1);
        QCOMPARE(state.recordings.playlistPaths.size(), 51);
        QCOMPARE(state.recordings.lastScannedPath, s.desktop.path() + u'/');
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
        QCOMPARE(state.recordingFolder, folderOfPath(s.firstFrames[0]));
        QCOMPARE(state.currentFramePath, s.firstFrames[0]);
        QCOMPARE(labelText(s.player, u"Text3"_s), u"001"_s);
        // The browser's toolbar and lists are free again.
        QVERIFY(control(s.browser, u"Toolbar1"_s)->isEnabled());
        QVERIFY(s.browser.isEnabled());

        s.fakes.clock.setTick(100000);
        s.player.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.player));
        QTest::keyClick(&s.player, Qt::Key_F1);
        QTRY_COMPARE(state.playStep, 1);
        QVERIFY(
            s.playUntil([&] { return state.recordingFolder == folderOfPath(s.firstFrames[2]); }));
        QCOMPARE(s.player.selectedListRow(), 2);
        QCOMPARE(state.playStep, 1);
        QVERIFY(s.playUntil([&] { return state.playStep == 0; }));
        QCOMPARE(s.player.selectedListRow(), 1);
        QCOMPARE(state.recordingFolder, folderOfPath(s.firstFrames[0]));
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
        QCOMPARE(s.viewer.state().player.recordingFolder, folderOfPath(s.firstFrames[0]));
    }

    // The sort menu reorders the thumbnails and names its order on t_SORT; t_ZOOM brings the
    // same rows back at the other size; t_ALL opens every row.
    void toolbarSortZoomAndOpenAll() {
        StartedViewer s({u"20080101_000001"_s, u"20080101_000002"_s, u"20080101_000003"_s});
        auto texts = [&] {
            QStringList shown;
            for (int i = 0; i < s.browserList()->count(); ++i)
                shown.append(s.browserList()->item(i)->text());
            return shown;
        };
        control<QAction>(s.browser, u"SORT_2"_s)->trigger();
        QCOMPARE(s.viewer.state().sortOrder, 2);
        QCOMPARE(control<QAction>(s.browser, u"t_SORT"_s)->text(), u"ソートＢ"_s);
        const QStringList descending{u"20080101_000003"_s, u"20080101_000002"_s,
                                     u"20080101_000001"_s};
        QCOMPARE(texts(), descending);
        QVERIFY(s.browser.isEnabled());
        QVERIFY(control(s.browser, u"Dir1"_s)->isEnabled());

        control<QAction>(s.browser, u"t_ZOOM"_s)->trigger();
        QCOMPARE(s.viewer.state().thumbSize, 128);
        QCOMPARE(s.browserList()->iconSize(), QSize(128, 128));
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
        QCOMPARE(s.viewer.state().player.frameCount, std::int16_t{12});
        QCOMPARE(labelText(window, u"Text3"_s), u"001"_s);
        QCOMPARE(labelText(window, u"Text1"_s), u"2008/02/07 07:30:25"_s);
        QCOMPARE(labelText(window, u"Text2"_s), u"衝撃"_s);
        QCOMPARE(labelText(window, u"Text4"_s), u"+2.000G"_s);

        s.fakes.clock.setTick(100000);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);
        QTest::qWait(60);
        QCOMPARE(s.viewer.state().player.playStep, 1);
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
        QCOMPARE(s.viewer.state().player.playStep, 0);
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
        QCOMPARE(s.viewer.state().player.playStep, 1);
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
