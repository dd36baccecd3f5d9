#pragma once

#include "platform/file_service.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace movra {

// What the backup did with one recording (or with setup.dat).
struct BackupLine {
    enum class Status { Copied, AlreadyThere, Failed };
    QString name; // the recording's folder name on the card, or "setup.dat"
    Status status = Status::Failed;
    QString destination; // the name under the backup folder (a suffix when the name was taken)
    QString failedFile;  // the file whose operation failed; empty for the folder itself
    QString failedStep;  // "read", "write", "verify", ... (English, for the line's text)
    FileError error = FileError::None;
    int files = 0;
    std::int64_t bytes = 0;
};

struct BackupReport {
    enum class Outcome {
        Done,
        CardUnreadable,      // the card's record folder cannot be listed
        DestinationUnusable, // the backup folder cannot be made, or lies on the card
        Cancelled
    };
    Outcome outcome = Outcome::Done;
    FileError error = FileError::None;
    QList<BackupLine> lines;

    int count(BackupLine::Status status) const;
};

struct BackupObserver {
    // Once the recordings to copy are known, and after each of them.
    std::function<void(int done, int total)> progress;
    // Asked after every file read or written; false stops the backup, leaving no trace of the
    // recording under way.
    std::function<bool()> keepGoing;
    std::function<void(const BackupLine&)> lineDone;
};

// The list file written into each copied recording, in the format sha256sum -c reads.
inline constexpr QLatin1StringView ChecksumFileName{"SHA256SUMS"};

// Copies every recording folder of the card under cardRoot (the camera's record folder; a record
// folder given itself is taken too) and setup.dat into destination, all through files. A
// recording is copied into a hidden working folder beside its final place, each file read back
// and compared by SHA-256 with a fresh read of the card, its SHA256SUMS written, and only then
// renamed to its final name. A recording that destination already holds with the same content
// is left alone; one whose name is taken by other content is written beside it as NAME-2,
// NAME-3, ... Nothing on the card is written.
BackupReport backupCard(FileSystem& files, const QString& cardRoot, const QString& destination,
                        const BackupObserver& observer = {});

// The line as movra-cli prints it after "name: ", and as the viewer's result window shows it.
QString backupLineText(const BackupLine& line);
QString backupLineTextJapanese(const BackupLine& line);

} // namespace movra
