#pragma once

#include "cardcare/card_levels.h"
#include "platform/drives.h"
#include "platform/file_service.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace movra {

// Why an earlier copy under a recording's (or setup.dat's) name is not the card's.
struct CopyMismatch {
    enum class Kind {
        Missing,       // a file of the card is not in the copy
        Differs,       // a file reads back other bytes than the card's
        Extra,         // the copy holds a file the card does not
        Unreadable,    // a file of the copy cannot be read
        Manifest,      // the copy's checksum list does not list the card's files
        NotTheSameKind // a file where a folder belongs, or the other way round
    };
    QString copy; // the name under the backup folder
    Kind kind = Kind::Differs;
    QString file; // the file concerned; empty for the copy as a whole
    FileError error = FileError::None;
};

// What the backup was doing when it failed; the line's text names it.
enum class BackupStep {
    None, // nothing failed, or the recording is a link and was never read
    Read,
    DropCachedPages, // before a verifying read
    Create,
    Write,
    Sync,
    Close,
    VerifyAgainstCard, // the card's file read back other bytes than were copied
    VerifyCopy,        // the copy read back other bytes than were written
    KeepModificationTime,
    LookAt,
    List,
    FindFreeName,
    LookAtWorkingFolder,
    CreateWorkingFolder,
    Rename,
    LookAtWorkingFile,
};

// What the backup did with one recording (or with setup.dat).
struct BackupLine {
    enum class Status { Copied, AlreadyThere, Failed };
    QString name; // the recording's folder name on the card, or "setup.dat"
    Status status = Status::Failed;
    QString destination; // the name under the backup folder (a suffix when the name was taken)
    QString failedFile;  // the file whose operation failed; empty for the folder itself
    BackupStep failedStep = BackupStep::None;
    FileError error = FileError::None;
    int files = 0;
    std::int64_t bytes = 0;
    // Files of the recording that are symbolic links: never read through, never copied.
    QStringList links;
    // Frames of the card's recording that are missing, empty, cut short or do not decode, as the
    // check counts them (damagedFrameCount): copied as they are.
    int damagedFrames = 0;
    // The earlier copies under the recording's names that no longer match the card (set when a
    // fresh copy went beside them).
    QList<CopyMismatch> mismatches;

    // Whether the line asks for the user's attention: a failure, a link left out, an earlier copy
    // that does not match the card, or damaged frames.
    bool isProblem() const;
};

// The folder a backup copies, and what it is.
struct BackupSource {
    QString folder; // as given
    CardLevel level = CardLevel::Unrecognised;
    // The card the folder lies on ("" when it lies on none): nothing is written below it.
    QString cardRoot;
    FileError error = FileError::None; // why the folder could not be looked at
};

// Looks at folder: its level, and the card it lies on (drives, when given, tells a removable
// drive's mount).
BackupSource findBackupSource(FileSystem& files, const Drives* drives, const QString& folder);

// Why a destination folder cannot take a backup of source.
struct DestinationCheck {
    enum class Refusal {
        None,
        OnTheCard, // at or below the card's root (or the folder copied), links resolved
        NotAFolder,
        Unusable // it cannot be looked at or made: error says why
    };
    Refusal refusal = Refusal::None;
    FileError error = FileError::None;
    bool missing = false; // the folder is not there yet: the backup makes it, and those above it
    // The folder as the system opens it, links and ".." resolved: what was checked, and where the
    // backup writes.
    QString resolved;
};
DestinationCheck checkBackupDestination(FileSystem& files, const BackupSource& source,
                                        const QString& destination);

struct BackupReport {
    enum class Outcome {
        Done,
        CardUnreadable,      // the folder given (or its record folder) cannot be listed
        NotACard,            // the folder is no card, record folder or recording
        NoRecordings,        // a card or record folder without a recording
        DestinationUnusable, // see destination
        Cancelled,
        CardLost // the card went away part-way (failedPath): stopped there, nothing half made
    };
    Outcome outcome = Outcome::Done;
    FileError error = FileError::None;
    QString failedPath; // the card's file that could not be read when the card was lost
    DestinationCheck destination;
    // Whether the card's setup.dat is among the lines, or why not.
    enum class Settings {
        Included,
        NotAsked,   // one recording was backed up
        NoCard,     // the record folder lies on no card
        CardHasNone // the card holds no setup.dat
    };
    Settings settings = Settings::NotAsked;
    QList<BackupLine> lines;

    int count(BackupLine::Status status) const;
    // Whether every recording (and setup.dat) is in the backup whole: nothing failed and no link
    // was left out.
    bool complete() const;
};

struct BackupObserver {
    // Once the recordings to copy are known, and after each of them.
    std::function<void(int done, int total)> progress;
    // Asked after every file read or written; false stops the backup, leaving no trace of the
    // recording under way.
    std::function<bool()> keepGoing;
    std::function<void(const BackupLine&)> lineDone;
};

// The list file written into each copied recording, in the format sha256sum -c reads. A
// recording that holds a file of that name itself (a copy being copied again) gets
// SHA256SUMS-2 (or the next free name) instead.
inline constexpr QLatin1StringView ChecksumFileName{"SHA256SUMS"};
QString checksumFileNameFor(const QStringList& recordingFiles);

// Copies the recordings of source (every one of a card or record folder, or the one given) and,
// for a card or a record folder on one, the card's setup.dat into destination, all through
// files. A recording is copied into a hidden working folder beside its final place; each file is
// synced, its cached pages and those of the card's file dropped, and both read back from their
// media and compared by SHA-256 with what was copied; the card's modification times are kept;
// its SHA256SUMS is written, and only then is it renamed to its final name. A recording that
// destination already holds (every file read back and compared with the card's) is left alone;
// one whose name is taken by other content is written beside it as NAME-2, NAME-3, ... Nothing
// on the card is written. A card that goes away stops the backup (CardLost); the recording under
// way leaves no line and no trace.
BackupReport backupCard(FileSystem& files, const BackupSource& source, const QString& destination,
                        const BackupObserver& observer = {});
// The same for a folder looked at without the machine's drives.
BackupReport backupCard(FileSystem& files, const QString& folder, const QString& destination,
                        const BackupObserver& observer = {});

// The line as movra-cli prints it after "name: ", and as the viewer's result window shows it.
QString backupLineText(const BackupLine& line);
// The step as a noun ("読み込み"), for the line's text.
QString backupStepText(BackupStep step);

// "カード", "記録フォルダ", "記録" (and "フォルダ" for one that is none), for messages.
QString cardLevelText(CardLevel level);

} // namespace movra
