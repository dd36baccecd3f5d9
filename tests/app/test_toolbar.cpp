/*
 * Presses the toolbar buttons of a complete viewer and checks what the user would then see: rows
 * in the browser, messages, open dialogs and which windows are enabled. Each test builds its own
 * fixture, prepares folders and fakes, calls start(), and then emits the browser's signals.
 * Results are read back through the viewer's state, its windows and the list of messages the fake
 * recorded. Files that a test wants found by the start-up scan have to be written before start().
 */
#include "app/viewer.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"
#include "windows/settings_dialog.h"
#include "windows/version_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The whole program over fakes: a desktop folder and a card, each a temporary folder.
struct ToolbarFixture {
    // The members are destroyed from the last to the first, so the viewer goes before the fakes it
    // was built over and before the temporary folder is deleted.
    QTemporaryDir dir;
    FakePlatform fakes;
    std::unique_ptr<Viewer> viewer;
    QString desktop;
    QString card;

    ToolbarFixture() {
        desktop = dir.filePath(u"desktop"_s);
        QDir().mkpath(desktop);
        fakes.specialFolders.desktopPath = desktop;
        fakes.specialFolders.programPath = dir.filePath(u"program"_s);
        // The closing slash matters: the tests append "VX350/..." straight to this path. Only the
        // desktop folder is created here; the card's folder appears once a test writes into it.
        card = dir.filePath(u"card"_s) + u'/';
        // The flag marks a removable drive, so a card search has just the second entry to
        // consider.
        fakes.drives.drives = {{dir.path() + u'/', false}, {card, true}};
        viewer = std::make_unique<Viewer>(fakes.platform());
    }

    void addCardRecording(const QString& name) {
        RecordingSpec spec;
        spec.frameCount = 3;
        writeRecording(card + u"VX350/record/"_s + name, spec);
    }

    // Emits the window's own signal instead of clicking, and the tests check the outcome directly
    // after it returns.
    void press(ToolbarCommand command) { Q_EMIT viewer->browserWindow().toolbarCommand(command); }

    int rows() const { return viewer->browserWindow().recordingRowCount(); }
};

} // namespace

class TestToolbar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cardSearchListsTheCard() {
        ToolbarFixture f;
        f.addCardRecording(u"20080207_073025"_s);
        // Written in the opposite order to their names, so finding the 2007 recording first shows
        // that the list is sorted.
        f.addCardRecording(u"20071103_162240"_s);
        QVERIFY(f.viewer->start());
        QCOMPARE(f.rows(), 0);
        f.press(ToolbarCommand::SearchCard);
        QVERIFY(f.fakes.messages.shown.isEmpty());
        QCOMPARE(f.rows(), 2);
        QVERIFY(
            f.viewer->state().recordings.value(0).firstFramePath.contains(u"20071103_162240"_s));
        QVERIFY(f.viewer->browserWindow().isEnabled());
        QVERIFY(f.viewer->playerWindow().isEnabled());
    }

    void cardSearchWithoutACard() {
        ToolbarFixture f;
        QVERIFY(f.viewer->start());
        // A made-up path, so that the empty value checked below can only come from the failed
        // search clearing it.
        f.viewer->state().lastScannedPath = u"/somewhere/"_s;
        f.press(ToolbarCommand::SearchCard);
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].title, u"Error 4"_s);
        QCOMPARE(f.viewer->state().lastScannedPath, QString());
        // The settings button without a card: the search's message, no dialog, windows enabled.
        f.press(ToolbarCommand::OpenSettings);
        // The fake keeps earlier messages, so 2 means that this press added exactly one.
        QCOMPARE(f.fakes.messages.shown.size(), 2);
        QVERIFY(f.viewer->browserWindow().isEnabled());
    }

    void settingsDialogOpensOnTheCard() {
        ToolbarFixture f;
        f.addCardRecording(u"20080207_073025"_s);
        // Only the folder is made; setup.dat, checked below, is written by opening the settings.
        QDir().mkpath(f.card + u"VX350/setup"_s);
        QVERIFY(f.viewer->start());
        f.press(ToolbarCommand::OpenSettings);
        QVERIFY(f.viewer->settingsDialog().isVisible());
        QVERIFY(QFileInfo::exists(f.card + u"VX350/setup/setup.dat"_s));
        QVERIFY(!f.viewer->browserWindow().isEnabled());
        f.viewer->settingsDialog().close();
        QVERIFY(f.viewer->browserWindow().isEnabled());
    }

    // The browser shows a card that lies on no removable drive (here: the desktop is its record
    // folder): 詳細設定 asks whether to use it, and opens that card's settings once the user
    // agrees; without an answer of yes nothing opens.
    void settingsDialogOnTheCardShown_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void settingsDialogOnTheCardShown() {
        QFETCH(bool, yes);
        ToolbarFixture f;
        const QString copy = f.dir.filePath(u"copy/"_s);
        RecordingSpec spec;
        spec.frameCount = 3;
        writeRecording(copy + u"VX350/record/20080207_073025"_s, spec);
        QDir().mkpath(copy + u"VX350/setup"_s);
        // Replaces the fixture's drives before start(), leaving none that is removable.
        f.fakes.drives.drives = {{f.dir.path() + u'/', false}};
        f.fakes.specialFolders.desktopPath = copy + u"VX350/record"_s;
        QVERIFY(f.viewer->start());
        QCOMPARE(f.rows(), 1);
        // Queued before the press, because the question is asked and answered while the command
        // runs.
        f.fakes.messages.answers = {yes ? MessageAnswer::Ok : MessageAnswer::Cancel};

        f.press(ToolbarCommand::OpenSettings);

        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].buttons, MessageButtons::OkCancel);
        QCOMPARE(f.viewer->settingsDialog().isVisible(), yes);
        // A refusal must also leave the card untouched, without a new setup.dat.
        QCOMPARE(QFileInfo::exists(copy + u"VX350/setup/setup.dat"_s), yes);
        QCOMPARE(f.rows(), 1);
        f.viewer->settingsDialog().close();
        QVERIFY(f.viewer->browserWindow().isEnabled());
    }

    void desktopButtonScansTheDesktopAgain() {
        ToolbarFixture f;
        RecordingSpec spec;
        spec.frameCount = 3;
        writeRecording(f.desktop + u"/20080207_073025"_s, spec);
        QVERIFY(f.viewer->start());
        QCOMPARE(f.rows(), 1);
        // Added after the start-up scan, so the count rises from 1 to 2 only if the button reads
        // the folder again.
        writeRecording(f.desktop + u"/20080208_080000"_s, spec);
        f.press(ToolbarCommand::ShowDesktop);
        QCOMPARE(f.rows(), 2);
    }

    void versionBoxFromBothWindows() {
        ToolbarFixture f;
        QVERIFY(f.viewer->start());
        Q_EMIT f.viewer->browserWindow().versionRequested();
        QTRY_VERIFY(!QApplication::topLevelWidgets().isEmpty());
        VersionBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The top-level widgets include the program's other windows, hidden ones too, hence
            // the test for both type and visibility.
            if (auto* found = qobject_cast<VersionBox*>(w); found && found->isVisible())
                box = found;
        }
        QVERIFY(box != nullptr);
        QVERIFY(!f.viewer->browserWindow().isEnabled());
        box->close();
        QTRY_VERIFY(f.viewer->browserWindow().isEnabled());
    }

    void driveWithoutAMedium() {
        ToolbarFixture f;
        QVERIFY(f.viewer->start());
        // The drive stays in the list, but listing its folder now fails as it would with an empty
        // card reader.
        f.fakes.files.fail(fakes::FileOp::List, f.card, FileError::DeviceUnavailable);
        Q_EMIT f.viewer->browserWindow().driveChanged(f.card);
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].text, u"デバイスが準備されていません。"_s);
        QCOMPARE(f.fakes.messages.shown[0].title, u"Error 5"_s);
        QCOMPARE(f.fakes.messages.shown[0].icon, MessageIcon::Error);
        QCOMPARE(f.rows(), 0);
    }
};

QTEST_MAIN(TestToolbar)
#include "test_toolbar.moc"
