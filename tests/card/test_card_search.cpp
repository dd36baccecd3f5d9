/*
 * Checks how a memory card is found among the drives, what is listed from it and which message
 * explains a failure. CardSearch works on temporary folders through a fake platform, a real
 * Browser and a recording view, all sharing one ViewerState. A test adds its drives and recordings
 * first and then starts a search. It compares the returned result with the view's calls, the boxes
 * shown, the pointer changes and the roots handed to the firmware step. The last tests follow
 * system errors through to the box that reports them.
 */
#include "browser/browser.h"
#include "browser/card_search.h"
#include "platform/file_system.h"
#include "state/viewer_state.h"
#include "support/fake_browser_view.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Writes each call down as text, with the argument after a colon, so that one comparison covers
// which calls came, with what and in which order.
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
    // Members are initialised in the order of declaration: browser needs state, fakes and
    // browserView, and search needs browser and view as well. Moving either one up would use
    // objects that do not exist yet.
    Browser browser{state, fakes.platform(), browserView};
    CardSearch search{state, fakes.platform(), browser, view};
    QStringList firmwareRuns;
    FirmwareUpdateResult firmwareResult;

    CardFixture() {
        // The step reads firmwareResult when it runs, so a test may change it after the fixture is
        // built; the default lets the search succeed. The lambda holds this, so the fixture must
        // stay where it was constructed.
        search.setFirmwareStep([this](const QString& root) {
            firmwareRuns << root;
            return firmwareResult;
        });
    }

    // The root ends in a slash, so callers append relative paths to it directly. Drives join the
    // fake list in the order of the calls.
    QString addDrive(const QString& name, bool removable) {
        QString root = dir.filePath(name) + u'/';
        QDir().mkpath(root);
        fakes.drives.drives.append({root, removable});
        return root;
    }

    void addRecording(const QString& root, const QString& folder, int frames = 3) {
        RecordingSpec spec;
        spec.frameCount = frames;
        writeRecording(root + u"VX350/record/"_s + folder, spec);
    }

    // Joins each box as "title: text", so a single comparison covers the number of boxes, their
    // order and their wording.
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
        QVERIFY(!f.search.searchForCard());
        QCOMPARE(f.titles(), QStringList{u"Error 5: デバイスが準備されていません"_s});
        QCOMPARE(f.fakes.messages.shown[0].icon, MessageIcon::Stop);
        // A failed search leaves the view alone: the rows shown before are not cleared.
        QVERIFY(f.view.calls.isEmpty());
        // The pointer must go back to normal on the failing path too, and exactly once.
        QCOMPARE(f.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
    }

    void removableDriveWithoutTheFolder() {
        CardFixture f;
        f.addDrive(u"stick"_s, true);
        QVERIFY(!f.search.searchForCard());
        // With a removable drive present the answer is Error 4 and a warning; Error 5 and the stop
        // icon belong to a machine without such a drive.
        QCOMPARE(f.titles(), QStringList{u"Error 4: ＳＤカードを認識できません"_s});
        QCOMPARE(f.fakes.messages.shown[0].icon, MessageIcon::Warning);
        QVERIFY(f.firmwareRuns.isEmpty());
    }

    void firstCardOnly() {
        CardFixture f;
        // A removable drive without the record folder is passed over and does not end the search.
        f.addDrive(u"a-stick"_s, true);
        const QString first = f.addDrive(u"b-card"_s, true);
        const QString second = f.addDrive(u"c-card"_s, true);
        f.addRecording(first, u"20080207_073025"_s);
        f.addRecording(first, u"20071103_162240"_s);
        f.addRecording(second, u"20090101_000000"_s);
        QVERIFY(f.search.searchForCard());
        QVERIFY(f.fakes.messages.shown.isEmpty());
        // The exact sequence counts: old rows go first, then the drive is selected without a scan
        // of its own, and the record folder is shown last.
        QCOMPARE(f.view.calls, (QStringList{u"clearRows"_s, u"drive:"_s + first,
                                            u"folder:"_s + first + u"VX350/record/"_s}));
        // Listed in order A, sortOrder untouched, and remembered as the saved list.
        const Recordings& list = f.state.recordings;
        QVERIFY(list.value(0).firstFramePath.contains(u"20071103_162240"_s));
        QVERIFY(list.value(1).firstFramePath.contains(u"20080207_073025"_s));
        // Nothing follows the two recordings of the first card, so the one from 2009 on the second
        // card has not been mixed in.
        QVERIFY(list.value(2).firstFramePath.isEmpty());
        QCOMPARE(f.state.scannedRecordings, list);
        QCOMPARE(f.firmwareRuns, QStringList{first});
    }

    void sortOrderIsKept() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        f.addRecording(card, u"20080207_073025"_s);
        // The search lists in an order of its own; this value would be lost if it wrote that order
        // back to the state.
        f.state.sortOrder = SortOrder::PeakGAscending;
        QVERIFY(f.search.searchForCard());
        QCOMPARE(f.state.sortOrder, SortOrder::PeakGAscending);
    }

    void emptyRecordFolder() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        QDir().mkpath(card + u"VX350/record"_s);
        QVERIFY(f.search.searchForCard());
        // A record folder without recordings still makes the drive a card. The search succeeds and
        // the firmware step runs, but no folder is shown because there is no recording to show.
        QCOMPARE(f.view.calls, (QStringList{u"clearRows"_s, u"drive:"_s + card}));
        QCOMPARE(f.firmwareRuns, QStringList{card});
    }

    // The oldest recording folder may be unusable: the card is still listed from the usable
    // ones, and the unusable entry goes behind them.
    void firstRecordingFolderUnusable_data() {
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("empty folder") << false;
        QTest::newRow("no readable first frame") << true;
    }
    void firstRecordingFolderUnusable() {
        QFETCH(bool, withFiles);
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        // The year 2000 puts this name before both usable recordings, so it is the first one in
        // order of age.
        const QString unusable = card + u"VX350/record/20000101_000000"_s;
        QDir().mkpath(unusable);
        // The second row adds a file with a frame's name but not its content, so finding the name
        // alone is not enough to use the folder.
        if (withFiles)
            QVERIFY(writeFile(unusable + u"/djpeg001.jpg"_s, "not a frame"));
        f.addRecording(card, u"20080207_073025"_s);
        f.addRecording(card, u"20071103_162240"_s);
        QVERIFY(f.search.searchForCard());
        QVERIFY(f.fakes.messages.shown.isEmpty());
        QCOMPARE(f.view.calls, (QStringList{u"clearRows"_s, u"drive:"_s + card,
                                            u"folder:"_s + card + u"VX350/record/"_s}));
        const Recordings& list = f.state.recordings;
        QVERIFY(list.value(0).firstFramePath.contains(u"20071103_162240"_s));
        QVERIFY(list.value(1).firstFramePath.contains(u"20080207_073025"_s));
        QVERIFY(list.value(2).firstFramePath.isEmpty());
        QCOMPARE(f.state.scannedRecordings, list);
        // The view gets rows for the two usable recordings; the unusable entry has none.
        QCOMPARE(f.browserView.rows.size(), 2);
    }

    // The settings button's search: without a card on a removable drive, the card whose record
    // folder the browser shows is offered with a question; Error 5 stays for no card at all.
    void settingsSearchOffersTheShownCard_data() {
        QTest::addColumn<QString>("drives"); // "" none, "stick" a removable drive without a card,
                                             // "card" a removable drive with one
        QTest::addColumn<QString>("shown");  // the browser's folder, below the fixed disk's root
        QTest::addColumn<int>("answer");     // to the question, when it comes
        QTest::addColumn<QString>("used");   // "disk", "card" or "" for none
        QTest::addColumn<QStringList>("boxes"); // titles of the boxes shown
        // The title doubles as a marker: the test recognises the rows that expect the question by
        // comparing their first box title with it.
        const QString question = u"詳細設定"_s;
        // The answers go through the table as plain numbers and become MessageAnswer again in the
        // test.
        const int yes = int(MessageAnswer::Ok);
        const int no = int(MessageAnswer::Cancel);
        QTest::newRow("record folder shown, yes")
            << u""_s << u"VX350/record"_s << yes << u"disk"_s << QStringList{question};
        // A folder below the record folder leads to the same card as the record folder itself.
        QTest::newRow("a recording of it shown, yes") << u""_s << u"VX350/record/20080207_073025"_s
                                                      << yes << u"disk"_s << QStringList{question};
        QTest::newRow("record folder shown, no")
            << u""_s << u"VX350/record"_s << no << u""_s << QStringList{question};
        QTest::newRow("a stick without a card, record folder shown")
            << u"stick"_s << u"VX350/record"_s << yes << u"disk"_s << QStringList{question};
        QTest::newRow("no card at all")
            << u""_s << u"photos"_s << yes << u""_s << QStringList{u"Error 5"_s};
        // The same folder as in the row before, but a removable drive is present, which turns
        // Error 5 into Error 4.
        QTest::newRow("a stick without a card, no card shown")
            << u"stick"_s << u"photos"_s << yes << u""_s << QStringList{u"Error 4"_s};
        // A card on a removable drive is taken without a question, although the folder shown lies
        // on another card.
        QTest::newRow("a card on a removable drive comes first")
            << u"card"_s << u"VX350/record"_s << yes << u"card"_s << QStringList{};
    }
    void settingsSearchOffersTheShownCard() {
        QFETCH(QString, drives);
        QFETCH(QString, shown);
        QFETCH(int, answer);
        QFETCH(QString, used);
        QFETCH(QStringList, boxes);
        CardFixture f;
        const QString disk = f.addDrive(u"disk"_s, false);
        f.addRecording(disk, u"20080207_073025"_s);
        // The folder exists, so the rows that show it fail because it is not a record folder and
        // not because it is missing.
        QDir().mkpath(disk + u"photos"_s);
        QString card;
        if (!drives.isEmpty())
            card = f.addDrive(drives, true);
        if (drives == u"card"_s)
            f.addRecording(card, u"20090101_000000"_s);
        f.fakes.messages.answers = {MessageAnswer(answer)};

        // In the row with a stick and the answer yes, the stick has no record folder, so the
        // question names the disk and its root comes back. With the answer no, the result is an
        // empty string.
        const QString root = f.search.searchForCardOrShown(disk + shown);

        const QString expected = used == u"disk"_s ? disk : used == u"card"_s ? card : QString();
        QCOMPARE(root, expected);
        QStringList titles;
        for (const MessageBoxSpec& box : f.fakes.messages.shown)
            titles << box.title;
        QCOMPARE(titles, boxes);
        if (boxes.value(0) == u"詳細設定"_s) {
            const MessageBoxSpec& question = f.fakes.messages.shown[0];
            // The question has to name the root it offers, and it has to leave a way to decline.
            QVERIFY(question.text.contains(disk));
            QCOMPARE(question.buttons, MessageButtons::OkCancel);
        }
        // The firmware offer reaches the card used; the shown card's list is left as it is.
        QCOMPARE(f.firmwareRuns, expected.isEmpty() ? QStringList{} : QStringList{expected});
        if (used == u"disk"_s)
            QVERIFY(f.view.calls.isEmpty());
        QCOMPARE(f.fakes.pointer.calls.last(), u"normal"_s);
    }

    void cardRootOfAFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("onCard");
        QTest::newRow("the record folder") << u"VX350/record"_s << true;
        QTest::newRow("with a trailing slash") << u"VX350/record/"_s << true;
        QTest::newRow("a recording") << u"VX350/record/20080207_073025"_s << true;
        // The path has to reach the record folder; its parent alone does not count, although it
        // exists on the card.
        QTest::newRow("the card's VX350 folder") << u"VX350"_s << false;
        // This folder does exist, so it is the missing VX350 above it that rules it out.
        QTest::newRow("a folder named like it, elsewhere") << u"photos/record"_s << false;
        // The path has the right ending but was not created, so matching names alone is not
        // enough.
        QTest::newRow("its record folder gone") << u"old/VX350/record"_s << false;
    }
    void cardRootOfAFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, onCard);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(u"VX350/record/20080207_073025"_s));
        QDir().mkpath(dir.filePath(u"photos/record"_s));
        const QString root = dir.path() + u'/';
        // The expected root keeps its trailing slash, the form in which addDrive gives roots as
        // well.
        QCOMPARE(cardRootOfFolder(fakes::machineFiles(), root + folder), onCard ? root : QString());
    }

    void firmwareFailureEndsTheSearch() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        f.addRecording(card, u"20080207_073025"_s);
        f.firmwareResult.step = FirmwareUpdateResult::Step::Failed;
        // Marks the failure as one during the copy, so that it is reported to the user: a failure
        // before the copy can pass without a box.
        f.firmwareResult.copying = true;
        f.firmwareResult.error = FileError::DiskFull;
        // The card itself is good, yet the search as a whole counts as failed when the firmware
        // step fails.
        QVERIFY(!f.search.searchForCard());
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].text, u"ディスクがいっぱいです"_s);
        QCOMPARE(f.fakes.pointer.calls.last(), u"normal"_s);
    }

    void deviceGoneWhileSearching() {
        CardFixture f;
        const QString card = f.addDrive(u"card"_s, true);
        f.addRecording(card, u"20080207_073025"_s);
        // The card is complete, so this injected error alone stops the search. It gives Error 5
        // although a removable drive is present, since the kind of error outweighs the presence of
        // the drive.
        f.fakes.files.fail(fakes::FileOp::List, QString(), FileError::DeviceUnavailable);
        QVERIFY(!f.search.searchForCard());
        QCOMPARE(f.titles().value(0), u"Error 5: デバイスが準備されていません"_s);
        QVERIFY(f.firmwareRuns.isEmpty());
    }

    // A drive whose medium is gone answers with one of these errors when its folder is opened;
    // the card search decides from the error alone, whichever way it came.
    void deviceErrorsSayTheDeviceIsUnavailable_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("shown");
        const QString device = u"Error 5: デバイスが準備されていません"_s;
        const QString noCard = u"Error 4: ＳＤカードを認識できません"_s;
        // ENOMEDIUM is an error number of Linux and not part of POSIX, so this table is tied to
        // systems that define it.
        QTest::newRow("ENOMEDIUM") << ENOMEDIUM << device;
        QTest::newRow("ENODEV") << ENODEV << device;
        QTest::newRow("ENXIO") << ENXIO << device;
        // A damaged sector: the device is there.
        QTest::newRow("EIO") << EIO << noCard;
        // The ordinary case of a drive without the folder: the path is not found, but the drive
        // answers.
        QTest::newRow("ENOENT") << ENOENT << noCard;
        QTest::newRow("EACCES") << EACCES << noCard;
        QTest::newRow("ENOTDIR") << ENOTDIR << noCard;
        QTest::newRow("ENOSPC") << ENOSPC << noCard;
        QTest::newRow("EINVAL") << EINVAL << noCard;
    }
    void deviceErrorsSayTheDeviceIsUnavailable() {
        QFETCH(int, error);
        QFETCH(QString, shown);
        // Two steps are checked together without touching a file: the system's number becomes a
        // FileError, and that error chooses the box. A wrong turn in either one shows up in the
        // text.
        const MessageBoxSpec box = cardSearchFailureBox(fileErrorFromErrno(error));
        QCOMPARE(box.title + u": "_s + box.text, shown);
        QCOMPARE(box.icon,
                 shown.startsWith(u"Error 5"_s) ? MessageIcon::Stop : MessageIcon::Warning);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }

    // Without any injected error the search asks the system: a removable drive whose record
    // folder cannot be reached for another reason is no card.
    void realErrorsOfTheRecordFolder() {
        CardFixture f;
        const QString stick = f.addDrive(u"stick"_s, true);
        QVERIFY(writeFile(stick + u"VX350"_s, "a file where the folder belongs")); // ENOTDIR
        // Checks the error the search will meet before running it: the system's ENOTDIR arrives as
        // PathAccess, which does not count as a missing device and so leads to Error 4.
        QCOMPARE(folderListingError(f.fakes.files, cardRecordFolder(stick)), FileError::PathAccess);
        QVERIFY(!f.search.searchForCard());
        QCOMPARE(f.titles(), QStringList{u"Error 4: ＳＤカードを認識できません"_s});
    }
};

QTEST_MAIN(TestCardSearch)
#include "test_card_search.moc"
