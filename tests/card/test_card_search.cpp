#include "browser/browser.h"
#include "card/card_search.h"
#include "player/viewer_state.h"
#include "support/fake_browser_view.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

class FakeCardSearchView final : public CardSearchView {
public:
    QStringList calls;
    void clearRecordingRows() override { calls << u"clearRows"_s; }
    void selectDriveWithoutScan(const QString& root) override { calls << u"drive:"_s + root; }
    void showRecordFolder(const QString& folder) override { calls << u"folder:"_s + folder; }
};

// A machine with drives made of temporary folders.
struct CardFixture {
    QTemporaryDir dir;
    FakePlatform fakes;
    ViewerState state;
    FakeBrowserView browserView;
    FakeCardSearchView view;
    Browser browser{state, fakes.platform(), browserView};
    CardSearch search{state, fakes.platform(), browser, view};
    QStringList firmwareRuns;
    FirmwareUpdateResult firmwareResult;

    CardFixture() {
        state.recordings.recreate(50);
        search.setFirmwareStep([this](const QString& root) {
            firmwareRuns << root;
            return firmwareResult;
        });
    }

    QString addDrive(const QString& name, bool removable) {
        const QString root = dir.filePath(name) + u'/';
        QDir().mkpath(root);
        fakes.drives.drives.append({root, removable});
        return root;
    }

    void addRecording(const QString& root, const QString& folder, int frames = 3) {
        RecordingSpec spec;
        spec.frameCount = frames;
        writeRecording(root + u"VX350/record/"_s + folder, spec);
    }

    QStringList titles() const {
        QStringList result;
        for (const MessageBoxSpec& box : fakes.messages.shown)
            result << box.title + u": "_s + box.text;
        return result;
    }
};

} // namespace

class TestCardSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRemovableDrive() {
        CardFixture f;
        const QString disk = f.addDrive(u"disk"_s, false);
        f.addRecording(disk, u"20080207_073025"_s); // a hard disk is never taken for the card
        f.state.recordings.RecordingCount = 7;
        QVERIFY(!f.search.FindMemoryCard());
        QCOMPARE(f.titles(), QStringList{u"Error 5: デバイスが準備されていません"_s});
        QCOMPARE(f.fakes.messages.shown[0].icon, MessageIcon::Stop);
        QCOMPARE(f.state.recordings.RecordingCount, 0);
        QVERIFY(f.view.calls.isEmpty());
        QCOMPARE(f.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
    }

    void removableDriveWithoutTheFolder() {
        CardFixture f;
        f.addDrive(u"stick"_s, true);
        QVERIFY(!f.search.FindMemoryCard());
        QCOMPARE(f.titles(), QStringList{u"Error 4: ＳＤカードを認識できません"_s});
        QCOMPARE(f.fakes.messages.shown[0].icon, MessageIcon::Warning);
        QVERIFY(f.firmwareRuns.isEmpty());
    }

    void firstCardOnly() {
        CardFixture f;
        f.addDrive(u"a-stick"_s, true);
        const QString first = f.addDrive(u"b-card"_s, true);
        const QString second = f.addDrive(u"c-card"_s, true);
        f.addRecording(first, u"20080207_073025"_s);
        f.addRecording(first, u"20071103_162240"_s);
        f.addRecording(second, u"20090101_000000"_s);
        QVERIFY(f.search.FindMemoryCard());
        QVERIFY(f.fakes.messages.shown.isEmpty());
        QCOMPARE(f.view.calls, (QStringList{u"clearRows"_s, u"drive:"_s + first,
                                            u"folder:"_s + first + u"VX350/record/"_s}));
        // Listed in order A, SortOrder untouched, and remembered as the saved list.
        QVERIFY(f.state.recordings.FramePaths[0].contains(u"20071103_162240"_s));
        QVERIFY(f.state.recordings.FramePaths[1].contains(u"20080207_073025"_s));
        QVERIFY(f.state.recordings.FramePaths[2].isEmpty());
        QCOMPARE(f.state.recordings.SavedFramePaths, f.state.recordings.FramePaths);
        QCOMPARE(f.firmwareRuns, QStringList{first});
    }

    void sortOrderIsKept() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        f.addRecording(card, u"20080207_073025"_s);
        f.state.SortOrder = 4;
        QVERIFY(f.search.FindMemoryCard());
        QCOMPARE(f.state.SortOrder, 4);
    }

    void emptyRecordFolder() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        QDir().mkpath(card + u"VX350/record"_s);
        QVERIFY(f.search.FindMemoryCard());
        QCOMPARE(f.view.calls, (QStringList{u"clearRows"_s, u"drive:"_s + card}));
        QCOMPARE(f.firmwareRuns, QStringList{card});
    }

    // A first recording without a usable frame leaves entry 0 empty: no folder, no sort.
    void firstRecordingWithoutAUsableFrame() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        QDir().mkpath(card + u"VX350/record/20000101_000000"_s);
        f.addRecording(card, u"20080207_073025"_s);
        QVERIFY(f.search.FindMemoryCard());
        QVERIFY(f.state.recordings.FramePaths[0].isEmpty());
        QVERIFY(!f.state.recordings.FramePaths[1].isEmpty());
        QCOMPARE(f.view.calls, (QStringList{u"clearRows"_s, u"drive:"_s + card}));
    }

    void firmwareFailureEndsTheSearch() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        f.addRecording(card, u"20080207_073025"_s);
        f.firmwareResult.step = FirmwareUpdateResult::Step::Failed;
        f.firmwareResult.copying = true;
        f.firmwareResult.error = FileError::DiskFull;
        QVERIFY(!f.search.FindMemoryCard());
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].text, u"ディスクがいっぱいです"_s);
        QCOMPARE(f.fakes.pointer.calls.last(), u"normal"_s);
    }

    void deviceGoneWhileSearching() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        f.addRecording(card, u"20080207_073025"_s);
        f.fakes.fileErrors.inject(FileOperation::List, QString(), FileError::DeviceUnavailable);
        QVERIFY(!f.search.FindMemoryCard());
        QCOMPARE(f.titles().value(0), u"Error 5: デバイスが準備されていません"_s);
        QVERIFY(f.firmwareRuns.isEmpty());
    }
};

QTEST_MAIN(TestCardSearch)
#include "test_card_search.moc"
