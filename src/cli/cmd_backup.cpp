// movra-cli backup CARD_ROOT DEST_DIR: the verified backup, one line per recording and a total.

#include "cardcare/card_backup.h"
#include "cli/cli_commands.h"

namespace movra::cli {

int runBackup(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString& card = arguments[0];
    const QString& destination = arguments[1];
    LinuxFileSystem files;
    BackupObserver observer;
    observer.lineDone = [&out](const BackupLine& line) {
        out << line.name << ": " << backupLineText(line) << '\n';
        out.flush();
    };
    const BackupReport report = backupCard(files, card, destination, observer);
    switch (report.outcome) {
    case BackupReport::Outcome::CardUnreadable:
        err << "movra-cli: cannot read the card at " << card << " (" << fileErrorText(report.error)
            << ")\n";
        return ExitUsage;
    case BackupReport::Outcome::DestinationUnusable:
        err << "movra-cli: cannot back up into " << destination << " ("
            << (report.error == FileError::PathAccess ? QStringLiteral("not a folder off the card")
                                                      : fileErrorText(report.error))
            << ")\n";
        return ExitUsage;
    case BackupReport::Outcome::Done:
    case BackupReport::Outcome::Cancelled:
        break;
    }
    const int failed = report.count(BackupLine::Status::Failed);
    out << report.lines.size() << " total: " << report.count(BackupLine::Status::Copied)
        << " copied, " << report.count(BackupLine::Status::AlreadyThere) << " already there, "
        << failed << " failed\n";
    return failed == 0 ? ExitOk : ExitFailure;
}

} // namespace movra::cli
