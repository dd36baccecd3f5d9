#include "browser/open_recordings.h"
#include "platform/file_system.h"
#include "support/fake_browser_view.h"
#include "support/player_harness.h"

#include <QTest>
#include <algorithm>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The two main windows as the hand-over sees them: the browser's rows with their selection and
// the player's parts that it resets, each call remembered in order.
class FakeWindows final : public HandOverView {
public:
    explicit FakeWindows(FakePlayerView& player)
        : player_(player) {}

    QStringList calls;
    QList<bool> selection; // one per row of the browser's list
    QList<ThumbnailRow> playerRows;
    bool browserShown = true;
    bool playerShown = false;
    bool graphAndPanelEnabled = true;

    int browserRowCount() const override { return static_cast<int>(selection.size()); }
    bool browserRowSelected(int row) const override { return selection.value(row); }
    void selectBrowserRow(int row) override { selection[row] = true; }
    void hideBrowser() override {
        record(u"hideBrowser"_s);
        browserShown = false;
    }
    void showPlayer() override {
        record(u"showPlayer"_s);
        playerShown = true;
    }
    void setGraphAndPanelEnabled(bool enabled) override {
        record(enabled ? u"graphPanelOn"_s : u"graphPanelOff"_s);
        graphAndPanelEnabled = enabled;
    }
    void showTitlePicture() override { record(u"title"_s); }
    void clearPanelTexts() override { record(u"clearTexts"_s); }
    void clearPlayerList() override {
        record(u"clearPlayerList"_s);
        playerRows.clear();
        player_.rows = 0;
        player_.selected = 0;
    }
    void showPlayerRows(const QList<ThumbnailRow>& rows, int) override {
        record(u"playerRows"_s);
        playerRows = rows;
        player_.rows = static_cast<int>(rows.size());
    }

    QStringList playerRowTexts() const {
        QStringList texts;
        for (const ThumbnailRow& row : playerRows)
            texts.append(row.text);
        return texts;
    }

private:
    void record(const QString& call) { calls.append(call); }

    FakePlayerView& player_;
};

// A scanned folder of recordings in the browser, and the hand-over over fakes.
struct HandOverFixture {
    PlayerHarness h;
    FakeBrowserView browser;
    FakeWindows windows{h.view};
    OpenRecordings open{h.state, h.fakes.platform(), h.player, browser, windows};
    QList<QString> frames;

    // count recordings named rec01, rec02, … as the scan leaves them, one browser row each.
    explicit HandOverFixture(int count) {
        Recordings& list = h.state.recordings;
        RecordingSpec spec;
        spec.frameCount = 3;
        spec.paramIni = ParamIni{2, "shock", 1.2, 0.05, 0.0, "\r\n"};
        for (int i = 0; i < count; ++i) {
            const QString name = u"rec%1"_s.arg(i + 1, count > 99 ? 3 : 2, 10, QLatin1Char('0'));
            const QString first = writeRecording(h.dir.filePath(name), spec);
            frames.append(first);
            Recording recording = recordingOfFirstFrame(first);
            recording.peakG = 1 + i / 100.0;
            recording.triggerKind = i % 2 == 0 ? TriggerKind::Shock : TriggerKind::Switch;
            list.append(recording);
        }
        windows.selection = QList<bool>(std::min(count, 50), false);
    }

    // Entry i of the playlist; an empty recording past its end.
    Recording played(qsizetype i) const { return h.state.playlist.value(i); }
};

} // namespace

class TestOpenRecordings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows 2 and 4 of five: the player gets those two, in that order, packed from entry 0.
    void selectedRowsAreHandedOver() {
        HandOverFixture f(5);
        f.windows.selection = {false, true, false, true, false};
        f.open.openSelectedRecordings();

        QCOMPARE(f.h.state.playlist.size(), 2);
        QCOMPARE(f.played(0).firstFramePath, f.frames[1]);
        QCOMPARE(f.played(1).firstFramePath, f.frames[3]);
        QCOMPARE(f.played(0).folder, folderOfPath(f.frames[1]));
        QCOMPARE(f.played(0).peakG, 1.01);
        QCOMPARE(f.played(1).peakG, 1.03);
        QCOMPARE(f.played(0).triggerKind, TriggerKind::Switch);
        QCOMPARE(f.windows.playerRowTexts(), QStringList({u"rec02"_s, u"rec04"_s}));

        // The first of them is loaded and shown, idle, with row 1 selected.
        QCOMPARE(f.h.state.loaded.folder, folderOfPath(f.frames[1]));
        QCOMPARE(f.h.state.player.currentFramePath, f.frames[1]);
        QCOMPARE(f.h.state.player.playback.playStep(), 0);
        QCOMPARE(f.h.view.selected, 1);
        QVERIFY(!f.windows.browserShown);
        QVERIFY(f.windows.playerShown);
        QVERIFY(f.windows.graphAndPanelEnabled);
        QCOMPARE(f.h.fakes.pointer.calls, QStringList({u"busy"_s, u"normal"_s}));
    }

    // The player is put back to its idle look before anything is loaded, and its graph strip
    // and panel stay disabled until the hand-over is done.
    void handOverRunsInOrder() {
        HandOverFixture f(3);
        f.windows.selection = {true, false, false};
        f.h.view.face = PlayerView::PlayFace::Pause;
        f.open.openSelectedRecordings();
        QCOMPARE(f.windows.calls, QStringList({u"graphPanelOff"_s, u"clearPlayerList"_s, u"title"_s,
                                               u"clearTexts"_s, u"hideBrowser"_s, u"showPlayer"_s,
                                               u"playerRows"_s, u"graphPanelOn"_s}));
        QCOMPARE(f.h.view.face, PlayerView::PlayFace::Play);
    }

    // Nothing selected: the player is reset, but nothing is loaded and the browser stays.
    void nothingSelected() {
        HandOverFixture f(3);
        Recording old = recordingOfFirstFrame(u"old"_s);
        old.peakG = 2.5;
        f.h.state.playlist = {old};
        f.h.view.rows = 2;
        f.open.openSelectedRecordings();

        QCOMPARE(f.windows.calls, QStringList({u"graphPanelOff"_s, u"clearPlayerList"_s, u"title"_s,
                                               u"clearTexts"_s, u"graphPanelOn"_s}));
        QVERIFY(f.windows.browserShown);
        QVERIFY(!f.windows.playerShown);
        QVERIFY(f.h.state.playlist.isEmpty());
        QCOMPARE(f.h.view.rows, 0);
        QVERIFY(f.h.state.loaded.folder.isEmpty());
        QCOMPARE(f.h.fakes.pointer.calls, QStringList({u"busy"_s, u"normal"_s}));
    }

    // An entry that a scan left empty in the middle moves behind the recordings first, so that
    // the browser's rows and the entries line up again.
    void emptyEntriesMoveBehindBeforeRowsAreRead() {
        HandOverFixture f(3);
        f.h.state.recordings.insert(1, Recording{});
        f.windows.selection = {false, true, false};
        f.open.openSelectedRecordings();
        QCOMPARE(f.played(0).firstFramePath, f.frames[1]);
        QCOMPARE(f.windows.playerRowTexts(), QStringList({u"rec02"_s}));
    }

    void openAllOnAnEmptyListDoesNothing() {
        HandOverFixture f(0);
        const Recordings kept{recordingOfFirstFrame(u"kept"_s)};
        f.h.state.playlist = kept;
        f.open.openAllRecordings();
        QVERIFY(f.windows.calls.isEmpty());
        QVERIFY(f.h.fakes.pointer.calls.isEmpty());
        QCOMPARE(f.h.state.playlist, kept);
    }

    // A folder of 60 recordings shows 50 rows: the player's list has those 50, while the
    // playlist's paths hold all 60.
    void openAllOfFiftyRowsFromSixty() {
        HandOverFixture f(60);
        f.open.openAllRecordings();

        QCOMPARE(f.windows.playerRows.size(), 50);
        QCOMPARE(f.windows.playerRows.last().text, u"rec50"_s);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(f.played(i).firstFramePath, f.frames[i]);
        QCOMPARE(f.played(49).triggerKind, TriggerKind::Switch);
        QCOMPARE(f.played(50).triggerKind, TriggerKind::None);
        QCOMPARE(f.played(50).peakG, 0.0);
        QCOMPARE(f.played(50).folder, folderOfPath(f.frames[50]));
        QVERIFY(!f.windows.selection.contains(false));
        QCOMPARE(f.h.state.loaded.folder, folderOfPath(f.frames[0]));
        QCOMPARE(f.h.view.selected, 1);
        QVERIFY(!f.windows.browserShown);
        QVERIFY(f.windows.graphAndPanelEnabled);
        // The player comes up before the browser goes.
        QCOMPARE(f.windows.calls.mid(0, 3),
                 QStringList({u"graphPanelOff"_s, u"showPlayer"_s, u"clearPlayerList"_s}));
    }

    // On page 3 of 160 recordings the browser's rows are rec101 … rec150: 開く hands over the
    // selected ones of those.
    void openSelectedOnPageThree() {
        HandOverFixture f(160);
        f.h.state.page = 3;
        f.windows.selection[1] = true;
        f.windows.selection[4] = true;
        f.open.openSelectedRecordings();

        QCOMPARE(f.h.state.playlist.size(), 2);
        QCOMPARE(f.played(0).firstFramePath, f.frames[101]);
        QCOMPARE(f.played(1).firstFramePath, f.frames[104]);
        QCOMPARE(f.played(1).peakG, 2.04);
        QCOMPARE(f.windows.playerRowTexts(), QStringList({u"rec102"_s, u"rec105"_s}));
        QCOMPARE(f.h.state.loaded.folder, folderOfPath(f.frames[101]));
    }

    // 全部開く on page 3 hands over the page's 50 rows, and the playlist goes on with the rest of
    // the list after them (rec151 … rec160), never with the pages before.
    void openAllOnPageThree() {
        HandOverFixture f(160);
        f.h.state.page = 3;
        f.open.openAllRecordings();

        QCOMPARE(f.h.state.playlist.size(), 60);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(f.played(i).firstFramePath, f.frames[100 + i]);
        QCOMPARE(f.played(0).peakG, 2.0);
        QCOMPARE(f.played(49).triggerKind, TriggerKind::Switch);
        QCOMPARE(f.played(50).peakG, 0.0);
        QCOMPARE(f.windows.playerRows.size(), 50);
        QCOMPARE(f.windows.playerRows.first().text, u"rec101"_s);
        QCOMPARE(f.windows.playerRows.last().text, u"rec150"_s);
        QCOMPARE(f.h.state.loaded.folder, folderOfPath(f.frames[100]));
        QVERIFY(!f.windows.selection.contains(false));
    }

    // A filter narrows what the page holds: 全部開く on its page 1 hands over the filtered
    // recordings only, in list order.
    void openAllUnderAFilter() {
        HandOverFixture f(8);
        f.h.state.filter.kind = TriggerKind::Switch;
        f.windows.selection = QList<bool>(4, false);
        f.open.openAllRecordings();

        QCOMPARE(f.h.state.playlist.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.played(i).firstFramePath, f.frames[2 * i + 1]);
        QCOMPARE(f.windows.playerRowTexts(),
                 QStringList({u"rec02"_s, u"rec04"_s, u"rec06"_s, u"rec08"_s}));
    }
};

QTEST_MAIN(TestOpenRecordings)
#include "test_open_recordings.moc"
