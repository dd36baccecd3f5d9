// movra-cli backup FOLDER DEST_DIR: the verified backup of a card, a record folder or one
// recording, one line per recording and a total.

#include "cardcare/card_backup.h"
#include "cli/cli_commands.h"
#include "platform/linux_drives.h"

namespace movra::cli {

namespace {

QString refusalText(const DestinationCheck& check) {
    switch (check.refusal) {
    case DestinationCheck::Refusal::OnTheCard:
        return QStringLiteral("it lies on the card");
    case DestinationCheck::Refusal::NotAFolder:
        return QStringLiteral("not a folder");
    case DestinationCheck::Refusal::Unusable:
    case DestinationCheck::Refusal::None:
        break;
    }
    return fileErrorText(check.error);
}

QString settingsNote(BackupReport::Settings settings) {
    switch (settings) {
    case BackupReport::Settings::NoCard:
        return QStringLiteral("not included (the record folder lies on no card)");
    case BackupReport::Settings::CardHasNone:
        return QStringLiteral("not included (the card has no setup.dat)");
    case BackupReport::Settings::Included:
    case BackupReport::Settings::NotAsked:
        break;
    }
    return {};
}

} // namespace

int runBackup(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString& folder = arguments[0];
    const QString& destination = arguments[1];
    LinuxFileSystem files;
    LinuxDrives drives;
    const BackupSource source = findBackupSource(files, &drives, folder);
    if (source.error != FileError::None) {
        err << "movra-cli: cannot read " << folder << " (" << fileErrorText(source.error) << ")\n";
        return ExitUsage;
    }
    if (source.level == CardLevel::Unrecognised) {
        err << "movra-cli: " << folder
            << " is not a card, a record folder or a recording: give the folder that holds "
               "VX350, its VX350/record folder or one recording folder\n";
        return ExitUsage;
    }
    out << "backup of the " << cardLevelText(source.level) << ' ' << folder << " into "
        << destination << '\n';
    out.flush();
    BackupObserver observer;
    observer.lineDone = [&out](const BackupLine& line) {
        out << line.name << ": " << backupLineText(line) << '\n';
        out.flush();
    };
    const BackupReport report = backupCard(files, source, destination, observer);
    switch (report.outcome) {
    case BackupReport::Outcome::CardUnreadable:
        err << "movra-cli: cannot read " << folder << " (" << fileErrorText(report.error) << ")\n";
        return ExitUsage;
    case BackupReport::Outcome::NotACard:
    case BackupReport::Outcome::NoRecordings:
        err << "movra-cli: no recordings found in " << folder << '\n';
        return ExitUsage;
    case BackupReport::Outcome::DestinationUnusable:
        err << "movra-cli: cannot back up into " << destination << " ("
            << refusalText(report.destination) << ")\n";
        return ExitUsage;
    case BackupReport::Outcome::Done:
    case BackupReport::Outcome::Cancelled:
        break;
    }
    if (const QString note = settingsNote(report.settings); !note.isEmpty())
        out << "setup.dat: " << note << '\n';
    const int failed = report.count(BackupLine::Status::Failed);
    out << report.lines.size() << " total: " << report.count(BackupLine::Status::Copied)
        << " copied, " << report.count(BackupLine::Status::AlreadyThere) << " already there, "
        << failed << " failed\n";
    return report.complete() ? ExitOk : ExitFailure;
}

} // namespace movra::cli
