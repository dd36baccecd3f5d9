#pragma once

// Runs movra-cli for a test; the test's target defines MOVRA_CLI_PATH (movra_add_cli_test).

#include <QProcess>
#include <QString>
#include <QStringList>

namespace movra::fixtures {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;

    // The streams as lines, empty lines left out.
    QStringList outLines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
};

inline CliRun runCli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(MOVRA_CLI_PATH), arguments);
    process.waitForFinished(20000);
    // A movra-cli that crashed, hung or was stopped by a sanitizer has no exit code to compare.
    const bool exited =
        process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace movra::fixtures
