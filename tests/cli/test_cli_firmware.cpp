/*
 * Checks that the firmware command prints the version found in an image file, prints 0.00 for a
 * file that carries none, and treats a file that does not exist as an error.
 */
#include "firmware_image.h"
#include "support/cli_run.h"
#include "support/frame_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace movra::fixtures;

class TestCliFirmware : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLine() {
        QTemporaryDir dir;
        const QString tagged = dir.filePath(u"MainBoot.bin"_s);
        const QString untagged = dir.filePath(u"notes.txt"_s);
        QVERIFY(writeFile(tagged, movra::samplecard::firmwareImageBytes("1.05", 7, 4096)));
        QVERIFY(writeFile(untagged, "just some words"));

        const CliRun version = runCli({u"firmware"_s, tagged});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, u"1.05\n"_s);
        // A file without a version still gets an answer on the standard output, not an error
        // message.
        QCOMPARE(runCli({u"firmware"_s, untagged}).out, u"0.00\n"_s);

        const CliRun missing = runCli({u"firmware"_s, dir.filePath(u"gone.bin"_s)});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(missing.out.isEmpty());
        // One line break means a one-line message, which also has to name the file.
        QCOMPARE(missing.err.count(u'\n'), 1);
        QVERIFY(missing.err.contains(u"gone.bin"_s));
    }
};

QTEST_GUILESS_MAIN(TestCliFirmware)
#include "test_cli_firmware.moc"
