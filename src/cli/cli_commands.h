#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace movra::cli {

// Exit statuses of movra-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// One frame file's metadata as one JSON object.
int infoCommand(const QString& framePath, QTextStream& out, QTextStream& err);
// A recording's G series as CSV, loaded as the player loads it.
int seriesCommand(const QString& recordingFolder, QTextStream& out, QTextStream& err);

// The commands in files of their own; each reads its positional arguments and options from the
// command's parser, which has checked their number.
// movra-cli list FOLDER [--sort A..G] (cmd_list.cpp).
void addListOptions(QCommandLineParser& parser);
int runList(const QCommandLineParser& command, QTextStream& out, QTextStream& err);
// movra-cli firmware FILE (cmd_firmware.cpp).
int runFirmware(const QCommandLineParser& command, QTextStream& out, QTextStream& err);
// movra-cli settings CARD_ROOT [key=value ...] (cmd_settings.cpp).
int runSettings(const QCommandLineParser& command, QTextStream& out, QTextStream& err);
// The keys that settings accepts, for its help text.
QString settingsKeysText();
// movra-cli export RECORDING_FOLDER OUT_DIR (cmd_export.cpp).
int runExport(const QCommandLineParser& command, QTextStream& out, QTextStream& err);
// movra-cli check FOLDER (cmd_check.cpp): 0 nothing found, 1 problems found, 2 unreadable.
int runCheck(const QCommandLineParser& command, QTextStream& out, QTextStream& err);
// movra-cli backup CARD_ROOT DEST_DIR (cmd_backup.cpp): 0 all there, 1 a recording failed, 2 the
// card or the destination cannot be used.
int runBackup(const QCommandLineParser& command, QTextStream& out, QTextStream& err);

// Runs the command named by the first argument (the program's name left out). --help (of the
// program or of a command) and --version print to out and give ExitOk; a wrong command, option
// or number of arguments prints what is wrong and how to call it to err and gives ExitUsage.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The texts of movra-cli; the messages of the commands' core functions come with their own.
class CliText {
    Q_DECLARE_TR_FUNCTIONS(CliText)
};

// Every line movra-cli writes to err starts with this.
inline constexpr QLatin1StringView ErrorPrefix{"movra-cli: "};
// Writes problem to err as one such line and gives exitCode back, for a command to return.
int failWith(QTextStream& err, const QString& problem, int exitCode);

} // namespace movra::cli
