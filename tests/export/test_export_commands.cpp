// The player's ファイル menu items 事故記録を書き出す and この画像を保存, driven through the
// program as the user drives them, with the file dialogs answering for the user.

#include "export/export_commands.h"
#include "platform/file_dialogs.h"
#include "rendering/frame_display.h"
#include "rendering/picture_decoder.h"
#include "support/controls.h"
#include "support/screenshots.h"
#include "support/started_viewer.h"

#include <QAction>
#include <QDir>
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
    QStringList suggested;
    std::function<void()> whileAsking;

    QString chooseFolder(const QString&) override {
        if (whileAsking)
            whileAsking();
        return folder;
    }
    std::optional<FrameSaveChoice> chooseFrameFile(const QString&,
                                                   const QString& suggestedName) override {
        suggested.append(suggestedName);
        return frameFile;
    }
    void openFolder(const QString& path) override { opened.append(path); }
};

struct OpenedPlayer : StartedViewer {
    ScriptedDialogs dialogs;
    QTemporaryDir target;

    OpenedPlayer()
        : StartedViewer({u"20080207_073025"_s}) {
        viewer.setFileDialogs(dialogs);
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
    // The package is written with the progress box and the busy pointer, then the folder is
    // offered and opened on OK.
    void exportFromTheMenu() {
        OpenedPlayer s;
        s.dialogs.folder = s.target.filePath(u"incident"_s);
        s.fakes.messages.answers = {MessageAnswer::Ok};
        s.fakes.pointer.calls.clear();
        bool progressShown = false;
        s.fakes.events.onProcessPending = [&] {
            progressShown = progressShown || control(s.player, u"WORKING"_s)->isVisible();
            if (progressShown)
                QCOMPARE(labelText(s.player, u"Label7"_s), u"書き出し中"_s);
        };
        s.choose(u"事故記録書出"_s);

        QVERIFY(progressShown);
        QCOMPARE(s.fakes.pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));
        QVERIFY(!control(s.player, u"WORKING"_s)->isVisible());
        QCOMPARE(labelText(s.player, u"Label7"_s), u"読み込み中"_s);
        for (const QString& part :
             {u"recording.avi"_s, u"recording-annotated.mp4"_s, u"g-series.csv"_s,
              u"summary.html"_s, u"original/SHA256SUMS"_s, u"original/djpeg012.jpg"_s})
            QVERIFY2(QFileInfo::exists(s.dialogs.folder + u'/' + part), qPrintable(part));
        QCOMPARE(s.fakes.messages.shown.size(), 1);
        QCOMPARE(s.fakes.messages.shown[0].buttons, MessageButtons::OkCancel);
        QVERIFY(s.fakes.messages.shown[0].text.contains(u"事故記録を書き出しました"_s));
        QCOMPARE(s.dialogs.opened, QStringList{s.dialogs.folder});
        QVERIFY(controlEnabled(s.player, u"Picture2"_s));
        saveShot(s.player.grab(), u"player-after-export.png"_s);
    }

    void refusalsAndCancelShowNoPackage_data() {
        QTest::addColumn<QString>("folder"); // "" cancels; "card" lies in the recording folder
        QTest::addColumn<QString>("boxText");
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("not empty") << u"busy"_s << u"空ではありません"_s;
        QTest::newRow("in the recording") << u"card"_s << u"ＳＤカードのフォルダ"_s;
    }
    void refusalsAndCancelShowNoPackage() {
        QFETCH(QString, folder);
        QFETCH(QString, boxText);
        OpenedPlayer s;
        QVERIFY(writeFile(s.target.filePath(u"busy/keep.txt"_s), "keep"));
        s.dialogs.folder = folder == u"card"_s ? s.recordingFolder() + u"/export"_s
                           : folder.isEmpty()  ? QString()
                                               : s.target.filePath(folder);
        const QStringList before = QDir(s.recordingFolder()).entryList(QDir::Files);
        s.choose(u"事故記録書出"_s);
        if (boxText.isEmpty()) {
            QVERIFY(s.fakes.messages.shown.isEmpty());
        } else {
            QCOMPARE(s.fakes.messages.shown.size(), 1);
            QVERIFY(s.fakes.messages.shown[0].text.contains(boxText));
        }
        QVERIFY(s.dialogs.opened.isEmpty());
        QCOMPARE(QDir(s.recordingFolder()).entryList(QDir::Files), before);
        QVERIFY(!QFileInfo::exists(s.recordingFolder() + u"/export"_s));
        QCOMPARE(QDir(s.target.filePath(u"busy"_s)).entryList(QDir::Files),
                 QStringList{u"keep.txt"_s});
    }

    // The frame shown (frame 3, brightness +30): its JPEG unchanged, or as PNG with the shift.
    void saveTheShownFrame_data() {
        QTest::addColumn<bool>("png");
        QTest::newRow("original JPEG") << false;
        QTest::newRow("PNG as shown") << true;
    }
    void saveTheShownFrame() {
        QFETCH(bool, png);
        OpenedPlayer s;
        s.viewer.transport().stepForward();
        s.viewer.transport().stepForward();
        s.viewer.state().player.brightLevel = 30;
        const QString frame = s.recordingFolder() + u"/djpeg003.jpg"_s;
        QCOMPARE(s.viewer.state().player.currentFramePath, frame);
        const QString path = s.target.filePath(png ? u"shot.png"_s : u"shot.jpg"_s);
        s.dialogs.frameFile = FrameSaveChoice{path, png};
        s.choose(u"画像保存"_s);

        QVERIFY(s.fakes.messages.shown.isEmpty());
        QCOMPARE(s.dialogs.suggested, QStringList{u"20080207_073025_djpeg003.jpg"_s});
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
};

QTEST_MAIN(TestExportCommands)
#include "test_export_commands.moc"
