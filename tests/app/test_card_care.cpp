// The browser's card check and card backup, driven from the ツール menu over platform fakes: the
// result window, the problem marks, the remembered destination, stopping, and the one-operation
// gate. Pictures of both result windows when MOVRA_TEST_SHOTS names a folder.

#include "app/viewer.h"
#include "cardcare/small_card.h"
#include "support/fake_platform.h"
#include "support/screenshots.h"

#include <QAction>
#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(movra::FileError)

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The folder dialogs: each records its start folder and gives the next answer ("" when they run
// out).
class ScriptedFolders final : public FileDialogs {
public:
    ScriptedFolders(QStringList& questions, QStringList& answers)
        : questions_(questions)
        , answers_(answers) {}

    QString chooseFolder(const QString&, const QString& start) override {
        questions_.append(start);
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    }
    std::optional<FrameSaveChoice> chooseFrameFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    QString chooseFile(const QString&, const QString&) override { return {}; }
    bool openFolder(const QString&) override { return true; }

private:
    QStringList& questions_;
    QStringList& answers_;
};

// The program started on a small card whose record folder is its desktop; the second recording
// misses two frames.
struct CardViewer {
    QTemporaryDir card;
    QTemporaryDir home;
    QString record;
    fakes::FakePlatform fakes;
    std::unique_ptr<Viewer> viewer;
    QStringList folderQuestions; // the start folder of every folder dialog
    QStringList folderAnswers;   // what the dialogs answer, in turn ("" when they run out)
    ScriptedFolders folders{folderQuestions, folderAnswers};

    CardViewer() {
        record = writeSmallCard(card.path(), 3);
        RecordingSpec gap = smallRecordingSpec();
        gap.missing = {4, 5};
        QDir(record + u"/20080207_073001"_s).removeRecursively();
        writeRecording(record + u"/20080207_073001"_s, gap);
        fakes.specialFolders.desktopPath = record;
        fakes.specialFolders.homePath = home.path();
        fakes.drives.drives = {{u"/"_s, false}};
        viewer = std::make_unique<Viewer>(fakes.platform());
        viewer->setFileDialogs(folders);
        if (!viewer->start())
            qFatal("the viewer did not start");
    }

    void trigger(const QString& item) {
        auto* action = viewer->browserWindow().findChild<QAction*>(item);
        QVERIFY(action != nullptr);
        action->trigger();
    }
    CardCareWindow& window() { return viewer->cardCareWindow(); }
    QStringList lines() { return window().linesText().split(u'\n', Qt::SkipEmptyParts); }
    QListWidgetItem* row(const QString& folderName) {
        const auto items =
            viewer->browserWindow().recordingList()->findItems(folderName, Qt::MatchExactly);
        return items.isEmpty() ? nullptr : items.first();
    }
};

// Every entry under folder, hidden ones included.
QStringList cardFolders(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

} // namespace

class TestCardCare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Never the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    void checkListsTheProblemsAndMarksTheThumbnail() {
        CardViewer s;
        QCOMPARE(s.viewer->browserWindow().recordingRowCount(), 3);
        s.fakes.pointer.calls.clear();
        s.trigger(u"mCHECK"_s);
        QVERIFY(s.window().isVisible());
        QVERIFY(!s.window().running());
        QCOMPARE(s.lines(),
                 QStringList{u"20080207_073001: djpeg004.jpg 〜 djpeg005.jpg が欠けています"_s});
        QVERIFY2(s.window().summary().contains(u"3 件の記録を点検しました"_s),
                 qPrintable(s.window().summary()));
        QVERIFY(s.window().summary().contains(u"1 件の問題が見つかりました"_s));
        QCOMPARE(s.fakes.pointer.calls, QStringList({u"busy"_s, u"normal"_s}));
        QVERIFY(s.folderQuestions.isEmpty()); // the card was the folder the browser shows

        QCOMPARE(s.row(u"20080207_073001"_s)->toolTip(),
                 u"djpeg004.jpg 〜 djpeg005.jpg が欠けています"_s);
        QCOMPARE(s.row(u"20080207_073000"_s)->toolTip(), QString());
        // The mark stays when the rows are drawn anew (a sort).
        s.viewer->browserWindow().sortChosen(SortOrder::NameDescending);
        QCOMPARE(s.row(u"20080207_073001"_s)->toolTip(),
                 u"djpeg004.jpg 〜 djpeg005.jpg が欠けています"_s);
        QVERIFY(saveShot(s.window().grab(), u"card-check.png"_s));
        QVERIFY(saveShot(s.viewer->browserWindow().grab(), u"card-check-browser.png"_s));
    }

    // A card pulled in the middle of the check stops it with the card's error, however the
    // system reports the pull: no file is called damaged for it and no thumbnail gets a mark.
    void pulledCardStopsTheCheck_data() {
        QTest::addColumn<FileError>("pulled");
        QTest::newRow("slot empty (device unavailable)") << FileError::DeviceUnavailable;
        QTest::newRow("unmounted (not found)") << FileError::NotFound;
        QTest::newRow("device fails (read error)") << FileError::ReadError;
    }
    void pulledCardStopsTheCheck() {
        QFETCH(FileError, pulled);
        CardViewer s;
        s.fakes.files.resetCount();
        s.fakes.files.pullCardAt(22, pulled); // among the frames of the second recording
        s.trigger(u"mCHECK"_s);
        QCOMPARE(s.lines(), QStringList{});
        QVERIFY2(s.window().summary().contains(u"デバイスが準備されていません"_s),
                 qPrintable(s.window().summary()));
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QCOMPARE(s.fakes.messages.shown[0].title, u"Error 5"_s);
        QCOMPARE(s.fakes.messages.shown[0].text, u"デバイスが準備されていません"_s);
        for (const QString& name :
             {u"20080207_073000"_s, u"20080207_073001"_s, u"20080207_073002"_s})
            QCOMPARE(s.row(name)->toolTip(), QString());
        QCOMPARE(s.fakes.pointer.calls.last(), u"normal"_s);
    }

    // A folder without recordings says so.
    void folderWithoutRecordingsSaysSo() {
        CardViewer s;
        QTemporaryDir empty;
        s.viewer->browserWindow().setFolderListPath(empty.path());
        s.folderAnswers = {empty.path()};
        s.trigger(u"mCHECK"_s);
        QCOMPARE(s.window().summary(), u"記録が見つかりません"_s);
    }

    void backupAsksWhereToAndRemembersIt() {
        CardViewer s;
        QTemporaryDir backup;
        s.folderAnswers = {backup.path()};
        s.trigger(u"mBACKUP"_s);
        // First time the home folder: the desktop shows the card here.
        QCOMPARE(s.folderQuestions, QStringList{s.home.path()});
        QCOMPARE(s.lines().size(), 4);
        QVERIFY2(s.window().summary().startsWith(u"コピー 4 件、コピー済み 0 件、失敗 0 件"_s),
                 qPrintable(s.window().summary()));
        // The window names what was backed up and where to.
        QCOMPARE(s.window().findChild<QLabel*>(u"folderLabel"_s)->text(),
                 u"バックアップ元: %1（カード）\nバックアップ先: %2"_s.arg(s.card.path(),
                                                                           backup.path()));
        QVERIFY(QDir(backup.filePath(u"20080207_073001"_s)).exists());
        QVERIFY(QFile::exists(backup.filePath(u"setup.dat"_s)));
        QVERIFY(saveShot(s.window().grab(), u"card-backup.png"_s));
        // すべてコピー takes the two folders along.
        s.window().findChild<QPushButton*>(u"copyButton"_s)->click();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            u"バックアップ元: %1（カード）\nバックアップ先: %2\nコピー 4 件"_s.arg(s.card.path(),
                                                                                   backup.path())));

        s.window().close();
        s.folderAnswers = {backup.path()};
        s.trigger(u"mBACKUP"_s);
        QCOMPARE(s.folderQuestions.last(), backup.path()); // the place chosen last time
        QVERIFY2(s.window().summary().startsWith(u"コピー 0 件、コピー済み 4 件"_s),
                 qPrintable(s.window().summary()));

        // No answer, no backup.
        s.trigger(u"mBACKUP"_s);
        QVERIFY(s.window().summary().startsWith(u"コピー 0 件、コピー済み 4 件"_s));
    }

    // A destination on the card is refused with the reason, and the dialog comes again (at the
    // home folder); a remembered place on the card is never where the dialog starts.
    void backupRefusesTheCardAndAsksAgain_data() {
        QTest::addColumn<QString>("refused"); // under the card's folder
        QTest::newRow("in VX350") << u"VX350/backup"_s;
        QTest::newRow("at the card's top") << u"backup"_s;
        QTest::newRow("the card itself") << u""_s;
    }
    void backupRefusesTheCardAndAsksAgain() {
        QFETCH(QString, refused);
        CardViewer s;
        QTemporaryDir backup;
        QVERIFY(QDir(s.card.path()).mkpath(refused.isEmpty() ? u"."_s : refused));
        const QString onTheCard = QDir(s.card.path()).filePath(refused);
        s.fakes.settings.setValue(u"backup/destination"_s, onTheCard);
        s.folderAnswers = {onTheCard, backup.path()};
        const QStringList before = cardFolders(s.card.path());
        s.trigger(u"mBACKUP"_s);
        QCOMPARE(s.folderQuestions, QStringList({s.home.path(), s.home.path()}));
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QCOMPARE(s.fakes.messages.shown[0].text, u"カードの中には保存できません"_s);
        QVERIFY2(s.window().summary().startsWith(u"コピー 4 件"_s),
                 qPrintable(s.window().summary()));
        QCOMPARE(s.fakes.settings.value(u"backup/destination"_s), backup.path());
        QCOMPARE(cardFolders(s.card.path()), before); // nothing written on the card
    }

    // A folder picked for the backup that is no card, record folder or recording is refused in
    // the result window before any destination is asked for.
    void backupOfAFolderThatIsNoCard() {
        CardViewer s;
        s.viewer->browserWindow().setFolderListPath(s.card.path() + u"/VX350"_s);
        s.folderAnswers = {s.card.path() + u"/VX350"_s};
        s.trigger(u"mBACKUP"_s);
        QCOMPARE(s.folderQuestions.size(), 1);
        QVERIFY2(s.window().summary().contains(u"どれでもありません"_s),
                 qPrintable(s.window().summary()));
        QVERIFY(s.lines().isEmpty());
    }

    // Esc on the result window stops the work; a menu item chosen meanwhile is dropped.
    void escapeStopsAndOtherRequestsAreDropped_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("check") << u"mCHECK"_s;
        QTest::newRow("backup") << u"mBACKUP"_s;
    }
    void escapeStopsAndOtherRequestsAreDropped() {
        QFETCH(QString, item);
        CardViewer s;
        QTemporaryDir backup;
        s.folderAnswers = {backup.path()};
        int calls = 0;
        s.fakes.events.onProcessPending = [&] {
            if (++calls == 8) {
                s.trigger(item == u"mCHECK"_s ? u"mBACKUP"_s : u"mCHECK"_s);
                QTest::keyClick(&s.window(), Qt::Key_Escape);
            }
        };
        s.trigger(item);
        s.fakes.events.onProcessPending = {};
        QVERIFY(s.window().isVisible());
        QVERIFY2(s.window().summary().contains(u"中止しました"_s),
                 qPrintable(s.window().summary()));
        QCOMPARE(s.folderQuestions.size(), item == u"mBACKUP"_s ? 1 : 0);
        // Nothing partly copied under a final name.
        QCOMPARE(
            QDir(backup.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{});
        QCOMPARE(s.fakes.pointer.calls.last(), u"normal"_s);
        // After the stop the window closes on Esc.
        QTest::keyClick(&s.window(), Qt::Key_Escape);
        QVERIFY(!s.window().isVisible());
    }

    void withoutACardTheUserIsAsked() {
        CardViewer s;
        s.viewer->browserWindow().setFolderListPath(s.card.path() + u"/VX350"_s);
        s.trigger(u"mCHECK"_s); // the dialog is cancelled
        QCOMPARE(s.folderQuestions.size(), 1);
        QVERIFY(!s.viewer->cardCareWindow().isVisible());
        s.folderAnswers = {s.record + u"/20080207_073002"_s};
        s.trigger(u"mCHECK"_s);
        QVERIFY2(s.window().summary().contains(u"1 件の記録を点検しました"_s),
                 qPrintable(s.window().summary()));
    }

private:
    QTemporaryDir settingsDir_;
};

QTEST_MAIN(TestCardCare)
#include "test_card_care.moc"
