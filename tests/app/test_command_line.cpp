// movra-viewer [FOLDER]: the folder the program starts on, and the command-line conventions of
// both programs (--help, --version, a wrong folder).

#include "app/viewer.h"
#include "cardcare/small_card.h"
#include "support/cli_run.h"
#include "support/fake_platform.h"
#include "support/started_viewer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

CliRun runViewer(const QStringList& arguments) {
    QProcess process;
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
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << u"movra "_s << u""_s;
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"FOLDER"_s << u""_s;
        QTest::newRow("no such folder")
            << QStringList{u"/no/such/folder"_s} << 2 << u""_s << u"/no/such/folder"_s;
        QTest::newRow("two folders") << QStringList{u"/"_s, u"/tmp"_s} << 2 << u""_s << u"1"_s;
        QTest::newRow("unknown option")
            << QStringList{u"--frobnicate"_s} << 2 << u""_s << u"frobnicate"_s;
    }
    void viewerArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const CliRun run = runViewer(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }

    void cliVersion() {
        const CliRun run = runCli({u"--version"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(u"movra-cli "_s), qPrintable(run.out));
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
