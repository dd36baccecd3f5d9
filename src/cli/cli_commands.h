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

int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace movra::cli
