// movra-cli backup FOLDER DEST_DIR: the verified backup of a card, a record folder or one
// recording, one line per recording and a total, in the words of the viewer's result window.

#include "cardcare/card_backup.h"
#include "cardcare/card_care.h"
#include "cli/cli_commands.h"
#include "platform/linux_drives.h"

namespace movra::cli {

namespace {

// A folder that is no card, record folder or recording is refused before anything is read.
int refuseSource(const BackupSource& source, const QString& destination, QTextStream& err) {
    BackupReport report;
    report.outcome = source.error != FileError::None ? BackupReport::Outcome::CardUnreadable
                                                     : BackupReport::Outcome::NotACard;
    report.error = source.error;
    return failWith(err, backupSummaryText(report, source, destination), ExitUsage);
}

} // namespace

int runBackup(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    const QString folder = command.positionalArguments().value(0);
    const QString destination = command.positionalArguments().value(1);
    LinuxFileSystem files;
    LinuxDrives drives;
    const BackupSource source = findBackupSource(files, &drives, folder);
    if (source.error != FileError::None || source.level == CardLevel::Unrecognised)
        return refuseSource(source, destination, err);
    out << backupFoldersText(source, destination) << '\n';
    out.flush();
    BackupObserver observer;
    observer.lineDone = [&out](const BackupLine& line) {
        out << line.name << ": " << backupLineText(line) << '\n';
        out.flush();
    };
    const BackupReport report = backupCard(files, source, destination, observer);
    switch (report.outcome) {
    case BackupReport::Outcome::CardUnreadable:
    case BackupReport::Outcome::NotACard:
    case BackupReport::Outcome::NoRecordings:
    case BackupReport::Outcome::DestinationUnusable:
    case BackupReport::Outcome::CardLost:
        out.flush();
        return failWith(err, backupSummaryText(report, source, destination), ExitUsage);
    case BackupReport::Outcome::Done:
    case BackupReport::Outcome::Cancelled:
        break;
    }
    if (const QString note = settingsNoteText(report); !note.isEmpty())
        out << note << '\n';
    out << backupSummaryText(report, source, destination) << '\n';
    return report.complete() ? ExitOk : ExitFailure;
}

} // namespace movra::cli
