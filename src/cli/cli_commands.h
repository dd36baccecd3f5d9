#pragma once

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

// The commands in files of their own; each takes the arguments after the command's name.
// movra-cli list FOLDER [--sort A..G] (cmd_list.cpp).
int runList(const QStringList& arguments, QTextStream& out, QTextStream& err);
// movra-cli firmware FILE (cmd_firmware.cpp).
int runFirmware(const QStringList& arguments, QTextStream& out, QTextStream& err);
// movra-cli settings CARD_ROOT [key=value ...] (cmd_settings.cpp).
int runSettings(const QStringList& arguments, QTextStream& out, QTextStream& err);
// movra-cli export RECORDING_FOLDER OUT_DIR (cmd_export.cpp).
int runExport(const QStringList& arguments, QTextStream& out, QTextStream& err);
// movra-cli check FOLDER (cmd_check.cpp): 0 nothing found, 1 problems found, 2 unreadable.
int runCheck(const QStringList& arguments, QTextStream& out, QTextStream& err);
// movra-cli backup CARD_ROOT DEST_DIR (cmd_backup.cpp): 0 all there, 1 a recording failed, 2 the
// card or the destination cannot be used.
int runBackup(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Runs the command named by the first argument; a usage text and ExitUsage for anything else.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace movra::cli
