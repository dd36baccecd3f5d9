/*
 * Runs a complete Viewer over fake platform services and emits the signals its windows send, then
 * checks the listed rows, the message boxes and which windows are enabled. Each test builds its
 * own ToolbarFixture, puts recordings on the desktop or the card, calls start() and only then
 * presses a button by its key. Desktop recordings are listed by start() itself, while those on the
 * card appear once t_SD has searched for it.
 */
#include "app/viewer.h"
#include "card/form3.h"
#include "settings/form6.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The whole program over fakes: a desktop folder and a card, each a temporary folder.
struct ToolbarFixture {
    QTemporaryDir dir;
    FakePlatform fakes;
    // Declared after dir and fakes, so it is destroyed before them: the viewer is built on their
    // platform() and works in that folder.
    std::unique_ptr<Viewer> viewer;
    QString desktop;
    QString card;

    // The paths and drives are filled in before the Viewer is built, so it starts on a finished
    // machine. The card is only named as a removable drive here; its folder comes into being when
    // a test puts something in it.
    ToolbarFixture() {
        desktop = dir.filePath(u"desktop"_s);
        QDir().mkpath(desktop);
        fakes.specialFolders.desktopPath = desktop;
        fakes.specialFolders.programPath = dir.filePath(u"program"_s);
        card = dir.filePath(u"card"_s) + u'/';
        fakes.drives.drives = {{dir.path() + u'/', false}, {card, true}};
        viewer = std::make_unique<Viewer>(fakes.platform());
    }

    void addCardRecording(const QString& name) {
        RecordingSpec spec;
        spec.frameCount = 3;
        writeRecording(card + u"VX350/record/"_s + name, spec);
    }

    void press(const char* key) { Q_EMIT viewer->form5().toolbarButtonClicked(QLatin1String(key)); }

    int rows() const { return viewer->form5().recordingRowCount(); }
};

} // namespace

class TestToolbar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cardSearchListsTheCard() {
        ToolbarFixture f;
        f.addCardRecording(u"20080207_073025"_s);
        f.addCardRecording(u"20071103_162240"_s);
        QVERIFY(f.viewer->start());
        QCOMPARE(f.rows(), 0);
        f.press("t_SD");
        QVERIFY(f.fakes.messages.shown.isEmpty());
        QCOMPARE(f.rows(), 2);
        // The recording added second is the older one by its name, so the order of adding does not
        // decide what comes first.
        QVERIFY(f.viewer->state().recordings.framePaths[0].contains(u"20071103_162240"_s));
        QVERIFY(f.viewer->form5().isEnabled());
        QVERIFY(f.viewer->playerWindow().isEnabled());
    }

    void cardSearchWithoutACard() {
        ToolbarFixture f;
        QVERIFY(f.viewer->start());
        // A path is planted first, so the check below shows that a failed search clears it.
        f.viewer->state().recordings.lastScannedPath = u"/somewhere/"_s;
        f.press("t_SD");
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].title, u"Error 4"_s);
        QCOMPARE(f.viewer->state().recordings.lastScannedPath, QString());
        // t_TOOL without a card: the search's message, no dialog, windows enabled.
        f.press("t_TOOL");
        QCOMPARE(f.fakes.messages.shown.size(), 2);
        QVERIFY(f.viewer->form5().isEnabled());
    }

    void settingsDialogOpensOnTheCard() {
        ToolbarFixture f;
        f.addCardRecording(u"20080207_073025"_s);
        // The test makes only the folder; setup.dat has to be there once the dialog has opened.
        QDir().mkpath(f.card + u"VX350/setup"_s);
        QVERIFY(f.viewer->start());
        f.press("t_TOOL");
        QVERIFY(f.viewer->settingsDialog().isVisible());
        QVERIFY(QFileInfo::exists(f.card + u"VX350/setup/setup.dat"_s));
        QVERIFY(!f.viewer->form5().isEnabled());
        f.viewer->settingsDialog().close();
        QVERIFY(f.viewer->form5().isEnabled());
    }

    void desktopButtonScansTheDesktopAgain() {
        ToolbarFixture f;
        RecordingSpec spec;
        spec.frameCount = 3;
        writeRecording(f.desktop + u"/20080207_073025"_s, spec);
        QVERIFY(f.viewer->start());
        QCOMPARE(f.rows(), 1);
        // Written after start(), so the count can go from 1 to 2 only if the button reads the
        // folder anew.
        writeRecording(f.desktop + u"/20080208_080000"_s, spec);
        f.press("t_DESK");
        QCOMPARE(f.rows(), 2);
    }

    void versionBoxFromBothWindows() {
        ToolbarFixture f;
        QVERIFY(f.viewer->start());
        Q_EMIT f.viewer->form5().versionRequested();
        // The box may open only after the signal returns, so this polls while events run. The list
        // can also hold hidden widgets and the viewer's own windows, hence the check for type and
        // visibility below.
        QTRY_VERIFY(!QApplication::topLevelWidgets().isEmpty());
        Form3* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Form3*>(w); found && found->isVisible())
                box = found;
        }
        QVERIFY(box != nullptr);
        QVERIFY(!f.viewer->form5().isEnabled());
        box->close();
        QTRY_VERIFY(f.viewer->form5().isEnabled());
    }

    void driveWithoutAMedium() {
        ToolbarFixture f;
        QVERIFY(f.viewer->start());
        // Injected after start(), so that only the drive change meets the error.
        f.fakes.fileErrors.inject(FileOperation::List, f.card, FileError::DeviceUnavailable);
        Q_EMIT f.viewer->form5().driveChanged(f.card);
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown[0].text, u"デバイスが準備されていません。"_s);
        QCOMPARE(f.fakes.messages.shown[0].title, u"Error 5"_s);
        QCOMPARE(f.fakes.messages.shown[0].icon, MessageIcon::Error);
        QCOMPARE(f.rows(), 0);
    }
};

QTEST_MAIN(TestToolbar)
#include "test_toolbar.moc"
