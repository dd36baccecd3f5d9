// movra-viewer [FOLDER]: the folder the program starts on, and the command-line conventions of
// both programs (--help, --version, a wrong folder).

#include "app/viewer.h"
#include "cardcare/small_card.h"
#include "support/cli_run.h"
#include "support/fake_platform.h"
#include "support/started_viewer.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The viewer run to its end; withoutDisplay: as over SSH, with no window system to reach.
CliRun runViewer(const QStringList& arguments, bool withoutDisplay = false) {
    QProcess process;
    if (withoutDisplay) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(MOVRA_VIEWER_PATH), arguments);
    process.waitForFinished(20000);
    const bool exited =
        process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    if (!exited)
        process.kill();
    return {exited ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A card's root stands for its record folder; a record folder and a recording are shown as
    // the folder list would show them.
    void startsOnTheFolderGiven_data() {
        QTest::addColumn<QString>("given"); // under the card's folder
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::newRow("card root") << u""_s << u"VX350/record"_s << 3;
        QTest::newRow("record folder") << u"VX350/record"_s << u"VX350/record"_s << 3;
        QTest::newRow("one recording")
            << u"VX350/record/20080207_073001"_s << u"VX350/record/20080207_073001"_s << 1;
    }
    void startsOnTheFolderGiven() {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        QTemporaryDir card;
        QTemporaryDir desktop;
        const QString record = writeSmallCard(card.path(), 3);
        // A recording with a peak and enough frames for the browser to list it when it is the
        // folder shown.
        QDir(record + u"/20080207_073001"_s).removeRecursively();
        writeRecording(record + u"/20080207_073001"_s, colourfulRecording(70));
        fakes::FakePlatform fakes;
        fakes.specialFolders.desktopPath = desktop.path();
        fakes.drives.drives = {{u"/"_s, false}};
        Viewer viewer(fakes.platform());
        viewer.setStartFolder(QDir(card.path()).filePath(given));
        QVERIFY(viewer.start());
        QCOMPARE(QDir::cleanPath(viewer.browserWindow().folderListPath()),
                 QDir(card.path()).filePath(shown));
        QCOMPARE(viewer.browserWindow().recordingRowCount(), rows);
    }

    void viewerArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("withoutDisplay");
        // The one version of the program, the version box's too.
        const QString version = u"movra " MOVRA_VERSION "\n"_s;
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version << u""_s << false;
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"FOLDER"_s << u""_s << false;
        QTest::newRow("--version without a display")
            << QStringList{u"--version"_s} << 0 << version << u""_s << true;
        QTest::newRow("-h without a display")
            << QStringList{u"-h"_s} << 0 << u"FOLDER"_s << u""_s << true;
        QTest::newRow("--help beside a Qt option")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--help"_s} << 0 << u"FOLDER"_s << u""_s
            << true;
        QTest::newRow("no such folder")
            << QStringList{u"/no/such/folder"_s} << 2 << u""_s << u"/no/such/folder"_s << false;
        QTest::newRow("two folders")
            << QStringList{u"/"_s, u"/tmp"_s} << 2 << u""_s << u"1"_s << false;
        QTest::newRow("unknown option")
            << QStringList{u"--frobnicate"_s} << 2 << u""_s << u"frobnicate"_s << false;
    }
    void viewerArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(bool, withoutDisplay);
        const CliRun run = runViewer(arguments, withoutDisplay);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }

    // A second start hands its folder to the copy that runs and ends quietly; only a running copy
    // that cannot be reached is reported.
    void secondStartHandsOverItsFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("answers");
        QTest::newRow("folder taken") << u"/media/card"_s << true;
        QTest::newRow("no folder, taken") << QString() << true;
        QTest::newRow("running copy unreachable") << u"/media/card"_s << false;
    }
    void secondStartHandsOverItsFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, answers);
        fakes::FakePlatform fakes;
        fakes.instance.another = true;
        fakes.instance.answers = answers;
        Viewer viewer(fakes.platform());
        viewer.setStartFolder(folder);
        QVERIFY(!viewer.start());
        QCOMPARE(fakes.instance.handedOver, QStringList{folder});
        QCOMPARE(fakes.messages.shown.size(), answers ? 0 : 1);
        if (!answers)
            QCOMPARE(fakes.messages.shown[0].title, u"多重起動禁止"_s);
        QVERIFY(!viewer.browserWindow().isVisible());
        QVERIFY(fakes.instance.listener == nullptr);
    }

    // The running copy shows the folder a later start names, as its own start-up would, with the
    // browser in front; during an operation the folder waits for it to end.
    void runningCopyShowsTheFolderHandedOver_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("browser idle") << u"idle"_s;
        QTest::newRow("player in front") << u"player"_s;
        QTest::newRow("during an operation") << u"busy"_s;
    }
    void runningCopyShowsTheFolderHandedOver() {
        QFETCH(QString, situation);
        StartedViewer s({u"20080207_073025"_s});
        QTemporaryDir card;
        writeSmallCard(card.path(), 3);
        QVERIFY(s.fakes.instance.listener != nullptr);
        if (situation == u"player"_s) {
            s.browser.selectRecordingRow(0);
            s.viewer.handOver().openSelectedRecordings();
            QVERIFY(s.player.isVisible());
        }
        if (situation == u"busy"_s) {
            s.viewer.gate().run("test", [&] {
                s.fakes.instance.listener(card.path());
                QCOMPARE(s.browser.recordingRowCount(), 1);
            });
        } else {
            s.fakes.instance.listener(card.path());
        }
        QCOMPARE(s.browser.folderListPath(), card.path() + u"/VX350/record"_s);
        QCOMPARE(s.browser.recordingRowCount(), 3);
        QVERIFY(s.browser.isVisible());
        QVERIFY(!s.player.isVisible());
        QVERIFY(!s.viewer.gate().busy());
    }

    // Two real programs: the second start hands its folder over through the local socket beside
    // the lock and ends by itself, with no box waiting for an answer.
    void secondProgramEndsQuietly() {
        QTemporaryDir runtime;
        QTemporaryDir home;
        QTemporaryDir first;
        QTemporaryDir second;
        writeSmallCard(first.path(), 2);
        writeSmallCard(second.path(), 3);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess running;
        running.setProcessEnvironment(environment);
        running.start(QStringLiteral(MOVRA_VIEWER_PATH), {first.path()});
        QVERIFY(running.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runtime.filePath(u"movra.socket"_s)), 20000);

        QProcess later;
        later.setProcessEnvironment(environment);
        later.start(QStringLiteral(MOVRA_VIEWER_PATH), {second.path()});
        const bool ended = later.waitForFinished(20000);
        if (!ended)
            later.kill();
        QVERIFY(ended);
        QCOMPARE(later.exitCode(), 0);
        QCOMPARE(running.state(), QProcess::Running);
        running.terminate();
        if (!running.waitForFinished(10000))
            running.kill();
    }

    void cliVersion() {
        const CliRun run = runCli({u"--version"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"movra-cli " MOVRA_VERSION "\n"_s);
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
