// The player's ファイル menu items 事故記録を書き出す and この画像を保存, driven through the
// program as the user drives them, with the file dialogs answering for the user.

#include "platform/file_dialogs.h"
#include "platform/qt_file_dialogs.h"
#include "player/export_commands.h"
#include "rendering/frame_display.h"
#include "rendering/picture_decoder.h"
#include "support/controls.h"
#include "support/screenshots.h"
#include "support/started_viewer.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Answers the dialogs as the test says and records what was asked.
class ScriptedDialogs final : public FileDialogs {
public:
    QString folder;
    std::optional<FrameSaveChoice> frameFile;
    QStringList opened;
    // False: no file manager takes the folder.
    bool fileManager = true;
    QStringList suggested;
    QStringList folderStarts;
    std::function<void()> whileAsking;

    QString chooseFolder(const QString&, const QString& start) override {
        folderStarts.append(start);
        if (whileAsking)
            whileAsking();
        return folder;
    }
    std::optional<FrameSaveChoice> chooseFrameFile(const QString&,
                                                   const QString& suggestedPath) override {
        suggested.append(suggestedPath);
        return frameFile;
    }
    QString chooseFile(const QString&, const QString&) override { return {}; }
    bool openFolder(const QString& path) override {
        opened.append(path);
        return fileManager;
    }
};

struct OpenedPlayer : StartedViewer {
    ScriptedDialogs dialogs;
    QTemporaryDir target;

    OpenedPlayer()
        : StartedViewer({u"20080207_073025"_s}) {
        viewer.setFileDialogs(dialogs);
        fakes.specialFolders.picturesPath = target.path();
        browser.selectRecordingRow(0);
        viewer.handOver().openSelectedRecordings();
    }
    void choose(const QString& name) {
        QAction* action = player.findChild<QAction*>(name);
        QVERIFY(action != nullptr);
        action->trigger();
    }
    QString recordingFolder() const { return desktop.filePath(u"20080207_073025"_s); }
};

} // namespace

class TestExportCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The user picks any folder (one that holds other things too); the package goes into a new
    // folder there named after the recording, written with the progress box and the busy
    // pointer, then offered and opened on OK. The next export of the same recording goes beside
    // it.
    void exportFromTheMenu() {
        OpenedPlayer s;
        QVERIFY(writeFile(s.target.filePath(u"keep.txt"_s), "keep"));
        s.dialogs.folder = s.target.path();
        s.fakes.messages.answers = {MessageAnswer::Ok};
        s.fakes.pointer.calls.clear();
        bool progressShown = false;
        s.fakes.events.onProcessPending = [&] {
            progressShown = progressShown || control(s.player, u"WORKING"_s)->isVisible();
            if (progressShown)
                QCOMPARE(labelText(s.player, u"Label7"_s), u"書き出し中"_s);
        };
        s.choose(u"事故記録書出"_s);

        const QString package = s.target.filePath(u"20080207_073025"_s);
        QVERIFY(progressShown);
        QCOMPARE(s.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
        QVERIFY(!control(s.player, u"WORKING"_s)->isVisible());
        QCOMPARE(labelText(s.player, u"Label7"_s), u"読み込み中"_s);
        for (const QString& part :
             {u"recording.avi"_s, u"recording-annotated.mp4"_s, u"g-series.csv"_s,
              u"summary.html"_s, u"SHA256SUMS"_s, u"original/djpeg012.jpg"_s})
            QVERIFY2(QFileInfo::exists(package + u'/' + part), qPrintable(part));
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QCOMPARE(s.fakes.messages.shown[0].buttons, MessageButtons::OkCancel);
        QVERIFY(s.fakes.messages.shown[0].text.contains(u"事故記録を書き出しました"_s));
        QVERIFY(s.fakes.messages.shown[0].text.contains(package));
        QVERIFY(s.fakes.messages.shown[0].text.contains(u"損傷したフレーム"_s));
        QCOMPARE(s.dialogs.opened, QStringList{package});
        QVERIFY(controlEnabled(s.player, u"Picture2"_s));
        saveShot(s.player.grab(), u"player-after-export.png"_s);

        s.fakes.messages.answers = {MessageAnswer::Cancel};
        s.choose(u"事故記録書出"_s);
        QVERIFY(QFileInfo::exists(package + u"-2/summary.html"_s));
        QCOMPARE(
            QDir(s.target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u"20080207_073025"_s, u"20080207_073025-2"_s, u"keep.txt"_s}));
    }

    // Without a file manager to open the written folder, the box says so and names the folder.
    void noFileManagerToOpenTheFolder() {
        OpenedPlayer s;
        s.dialogs.folder = s.target.path();
        s.dialogs.fileManager = false;
        s.fakes.messages.answers = {MessageAnswer::Ok};
        s.choose(u"事故記録書出"_s);
        const QString package = s.target.filePath(u"20080207_073025"_s);
        QCOMPARE(s.dialogs.opened, QStringList{package});
        QCOMPARE(s.fakes.messages.shown.size(), 2);
        QVERIFY2(s.fakes.messages.shown[1].text.startsWith(u"フォルダを開けませんでした"_s),
                 qPrintable(s.fakes.messages.shown[1].text));
        QVERIFY(s.fakes.messages.shown[1].text.contains(package));
        QCOMPARE(s.fakes.messages.shown[1].icon, MessageIcon::Warning);
    }

    // The folder dialogs open on a folder that exists, so that their choose button takes the
    // folder shown at once; a folder that is gone gives the home folder.
    void folderDialogStartsInAFolderThatExists_data() {
        QTest::addColumn<QString>("wanted"); // under a temporary folder; "-" for none given
        QTest::addColumn<bool>("inHome");
        QTest::newRow("existing folder") << u"pictures"_s << false;
        QTest::newRow("folder that is gone") << u"gone"_s << true;
        QTest::newRow("a file, not a folder") << u"file.txt"_s << true;
    }
    void folderDialogStartsInAFolderThatExists() {
        QFETCH(QString, wanted);
        QFETCH(bool, inHome);
        QTemporaryDir temp;
        QVERIFY(QDir(temp.path()).mkdir(u"pictures"_s));
        QVERIFY(writeFile(temp.filePath(u"file.txt"_s), "x"));
        const QString start = temp.filePath(wanted);
        const QString expected = inHome ? QDir::homePath() : start;
        QCOMPARE(dialogStartFolder(start), expected);

        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        setUpFolderDialog(dialog, start);
        dialog.show();
        QCOMPARE(QDir::cleanPath(dialog.directory().absolutePath()), expected);
        auto* buttons = dialog.findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(buttons != nullptr);
        QTRY_VERIFY(buttons->button(QDialogButtonBox::Open)->isEnabled());
        QCOMPARE(dialog.selectedFiles(), QStringList{expected});
    }

    void refusalsAndCancelShowNoPackage_data() {
        QTest::addColumn<QString>("folder"); // "" cancels; "card" is the recording folder
        QTest::addColumn<QString>("boxText");
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("in the recording") << u"card"_s << u"ＳＤカードのフォルダ"_s;
    }
    void refusalsAndCancelShowNoPackage() {
        QFETCH(QString, folder);
        QFETCH(QString, boxText);
        OpenedPlayer s;
        s.dialogs.folder = folder == u"card"_s ? s.recordingFolder() : QString();
        const QStringList before =
            QDir(s.recordingFolder()).entryList(QDir::AllEntries | QDir::Hidden);
        s.choose(u"事故記録書出"_s);
        if (boxText.isEmpty()) {
            QVERIFY(s.fakes.messages.shown.isEmpty());
        } else {
            QCOMPARE(s.fakes.messages.shown.size(), 1);
            QVERIFY(s.fakes.messages.shown[0].text.contains(boxText));
        }
        QVERIFY(s.dialogs.opened.isEmpty());
        QCOMPARE(QDir(s.recordingFolder()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // The frame shown (frame 3, brightness +30): its JPEG unchanged, or as PNG with the shift. A
    // picture whose data ends early is saved as well, and the box says it is not whole.
    void saveTheShownFrame_data() {
        QTest::addColumn<bool>("png");
        QTest::addColumn<bool>("cut");
        QTest::newRow("original JPEG") << false << false;
        QTest::newRow("PNG as shown") << true << false;
        QTest::newRow("a cut picture, as JPEG") << false << true;
        QTest::newRow("a cut picture, as PNG") << true << true;
    }
    void saveTheShownFrame() {
        QFETCH(bool, png);
        QFETCH(bool, cut);
        OpenedPlayer s;
        if (cut) {
            const QString third = s.recordingFolder() + u"/djpeg003.jpg"_s;
            const QByteArray whole = readFile(third);
            const qsizetype start = whole.indexOf("\xFF\xDA"); // the picture data follows
            QVERIFY(writeFile(third, whole.left(start + (whole.size() - start) / 2)));
        }
        s.viewer.transport().stepForward();
        s.viewer.transport().stepForward();
        s.viewer.state().player.brightLevel = 30;
        const QString frame = s.recordingFolder() + u"/djpeg003.jpg"_s;
        QCOMPARE(s.viewer.state().player.currentFramePath, frame);
        const QString path = s.target.filePath(png ? u"shot.png"_s : u"shot.jpg"_s);
        s.dialogs.frameFile = FrameSaveChoice{path, png};
        s.choose(u"画像保存"_s);

        // The save says where it went, and whether the picture is whole.
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QCOMPARE(s.fakes.messages.shown[0].icon,
                 cut ? MessageIcon::Warning : MessageIcon::Information);
        QVERIFY(s.fakes.messages.shown[0].text.contains(path));
        QCOMPARE(s.fakes.messages.shown[0].text.contains(u"一部が欠けています"_s), cut);
        // Offered in the pictures folder.
        QCOMPARE(s.dialogs.suggested, QStringList{s.fakes.specialFolders.picturesPath +
                                                  u"/20080207_073025_djpeg003.jpg"_s});
        if (!png) {
            QCOMPARE(readFile(path), readFile(frame));
            return;
        }
        QImage expected = PictureDecoder().decode(readFile(frame));
        adjustBrightness(expected, 30);
        const QImage saved(path, "PNG");
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        QVERIFY(saved != PictureDecoder().decode(readFile(frame)));
    }

    void savingIntoTheRecordingIsRefused() {
        OpenedPlayer s;
        const QStringList before = QDir(s.recordingFolder()).entryList(QDir::Files);
        s.dialogs.frameFile = FrameSaveChoice{s.recordingFolder() + u"/copy.jpg"_s, false};
        s.choose(u"画像保存"_s);
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QVERIFY(s.fakes.messages.shown[0].text.contains(u"ＳＤカードのフォルダ"_s));
        QCOMPARE(QDir(s.recordingFolder()).entryList(QDir::Files), before);
    }

    // A frame without a picture (its file emptied, damaged or gone since it was loaded) has
    // nothing to save: the user is told so, and no file is asked for or written.
    void nothingToSaveWithoutAPicture_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << u"empty"_s;
        QTest::newRow("not a picture") << u"garbage"_s;
        QTest::newRow("missing") << u"missing"_s;
        QTest::newRow("a gap in the frame numbers") << u"gap"_s;
    }
    void nothingToSaveWithoutAPicture() {
        QFETCH(QString, damage);
        OpenedPlayer s;
        const QString frame = s.viewer.state().player.currentFramePath;
        QVERIFY(!frame.isEmpty());
        if (damage == u"gap"_s) {
            // Frame 2 is missing from the numbers: the frame view shows "no picture" for it while
            // frame 1's file stays the current frame path, and must not be saved under frame 2.
            QVERIFY(QFile::remove(s.viewer.state().loaded.frameFile(2)));
            s.browser.selectRecordingRow(0);
            s.viewer.handOver().openSelectedRecordings();
            QTest::keyClick(&s.player, Qt::Key_Right);
            QCOMPARE(s.viewer.state().player.frameIndex, 2);
        } else if (damage == u"missing"_s)
            QVERIFY(QFile::remove(frame));
        else
            QVERIFY(writeFile(frame, damage == u"empty"_s ? QByteArray() : "no JPEG here"));
        s.dialogs.frameFile = FrameSaveChoice{s.target.filePath(u"shot.png"_s), true};
        s.choose(u"画像保存"_s);
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QVERIFY(s.fakes.messages.shown[0].text.contains(u"保存する画像がありません"_s));
        QVERIFY(s.dialogs.suggested.isEmpty());
        QCOMPARE(QDir(s.target.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The save dialog's default suffix follows the chosen filter, so that the file it asks about
    // replacing is the file written: a name typed without an ending gets the filter's, and the
    // name chosen is never changed afterwards.
    void saveDialogNamesTheFileWritten() {
        QTemporaryDir folder;
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        setUpFrameDialog(dialog, folder.filePath(u"frame.jpg"_s));
        QCOMPARE(dialog.defaultSuffix(), u"jpg"_s);
        auto* filters = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
        QVERIFY(filters != nullptr);
        QCOMPARE(filters->count(), 2);
        filters->setCurrentIndex(1);
        // As the user picks the PNG filter.
        Q_EMIT filters->activated(1);
        Q_EMIT filters->textActivated(filters->itemText(1));
        QCOMPARE(dialog.defaultSuffix(), u"png"_s);
        dialog.selectFile(folder.filePath(u"shot"_s));
        QCOMPARE(dialog.selectedFiles(), QStringList{folder.filePath(u"shot.png"_s)});
        const FrameSaveChoice chosen =
            frameSaveChoiceOf(dialog.selectedFiles().first(), dialog.selectedNameFilter());
        QCOMPARE(chosen.path, folder.filePath(u"shot.png"_s));
        QVERIFY(chosen.png);
    }

    void frameSaveChoiceKeepsTheName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("filter"); // 0 JPEG, 1 PNG
        QTest::addColumn<bool>("png");
        QTest::newRow("png typed under the JPEG filter") << u"/d/a.png"_s << 0 << true;
        QTest::newRow("jpg typed under the PNG filter") << u"/d/a.jpg"_s << 1 << false;
        QTest::newRow("jpeg") << u"/d/a.JPEG"_s << 1 << false;
        QTest::newRow("another ending, PNG filter") << u"/d/a.bmp"_s << 1 << true;
    }
    void frameSaveChoiceKeepsTheName() {
        QFETCH(QString, path);
        QFETCH(int, filter);
        QFETCH(bool, png);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        setUpFrameDialog(dialog, u"/d/frame.jpg"_s);
        const FrameSaveChoice chosen = frameSaveChoiceOf(path, dialog.nameFilters()[filter]);
        QCOMPARE(chosen.path, path);
        QCOMPARE(chosen.png, png);
    }
};

QTEST_MAIN(TestExportCommands)
#include "test_export_commands.moc"
