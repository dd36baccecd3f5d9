/*
 * Copies the recordings of a camera card, and its settings file where there is one, into a backup
 * folder and checks the copies by SHA-256. backupCard() finds the recordings, checks the
 * destination and hands each item to one Backup object, which returns a line for the report. An
 * item is first compared with earlier copies; if none matches, it is written under a working name,
 * read back from the medium and then renamed to the first free name. Steps pass failures and
 * cancellation on as a Stop, which failed() turns into a line. The functions at the end turn lines
 * into text for the user.
 */
#include "cardcare/card_backup.h"

#include "cardcare/card_check.h"
#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "recording/sha256_sums.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// Also sets how soon a cancellation takes effect, as hashFile() asks whether to go on after each
// chunk.
constexpr std::int64_t ChunkSize = 4 * 1024 * 1024;
// A recording's list of 999 frames takes about 90 KB; a longer file is not one of ours.
constexpr std::int64_t MaxChecksumFileSize = 1024 * 1024;
// NAME, NAME-2, ... NAME-99: enough for any number of changed copies a user keeps.
constexpr int MaxVariants = 99;
constexpr std::uint32_t FolderPermissions = 0755;
// Put before the final name, inside the backup folder: a copy bound for "A-2" grows as
// ".movra-partial-A-2". An unfinished copy can thus not be taken for a whole one.
const QString WorkPrefix = u".movra-partial-"_s;
const QString SettingsName = card_layout::SettingsFile;

// The texts the result window shows.
class BackupText {
    Q_DECLARE_TR_FUNCTIONS(BackupText)
};

// Why a step stopped: the file, what was being done, and the error; or that the user stopped it.
struct Stop {
    // Empty when the step concerned the folder or the item as a whole; failed() then reports the
    // item's own name as the place where the card was lost.
    QString file;
    BackupStep step = BackupStep::None;
    FileError error = FileError::None;
    bool cancelled = false;
};

// Number 1 is the plain name. Number 3 of a folder "A" is "A-3", while the settings file keeps its
// ending and becomes "setup-3.dat".
QString variantName(const QString& name, int n) {
    if (n == 1)
        return name;
    if (name == SettingsName)
        return u"setup-"_s + QString::number(n) + u".dat"_s;
    return name + u'-' + QString::number(n);
}

QByteArray sumsText(const Sha256Sums& sums) {
    QByteArray text;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        text += sha256SumsLine(it.key(), it.value());
    return text;
}

// Made absolute and cleaned first, so "/media/card/A/" gives "A" rather than an empty text, and
// "." gives the current folder's name.
QString lastPartOf(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath()).section(QLatin1Char('/'), -1);
}

// The files a recording folder holds, apart from its links (which are never read through).
struct RecordingFiles {
    QStringList names; // in listing order
    QStringList links;
};

// The link test comes first, so a link that shows as a file still ends up among the links. Entries
// that are neither links nor files go into neither list. Sorting makes the order of copying
// independent of how the file system lists the folder.
RecordingFiles recordingFilesOf(const QList<FolderEntry>& entries) {
    RecordingFiles files;
    for (const FolderEntry& entry : entries) {
        if (entry.isLink)
            files.links.append(entry.name);
        else if (entry.kind == EntryKind::File)
            files.names.append(entry.name);
    }
    std::sort(files.names.begin(), files.names.end(), listingLess);
    std::sort(files.links.begin(), files.links.end(), listingLess);
    return files;
}

// A recording folder on the card as its copy needs it; sums holds the card's files' SHA-256 only
// where an earlier copy is to be compared.
struct CardRecording {
    QString folder;
    RecordingFiles files;
    QString checksumName;
    std::int64_t modifiedNs = 0;
    Sha256Sums sums;
};

// The result of comparing an earlier copy with the card: it matches, it does not (and why), or
// the comparison was stopped.
struct Comparison {
    // With both members empty the copy matches, which is what a plain {} returns.
    std::optional<CopyMismatch> mismatch;
    std::optional<Stop> stop;
};

// Makes the report's lines one after another. cancelled_ and cardLostAt_ last for the whole backup
// and are read by backupCard() after each item, while frames_ and inspected_ belong to one
// recording and are cleared at its start. The file system and the observer are held by reference
// and must outlive the object.
class Backup {
public:
    Backup(FileSystem& files, const QString& cardFolder, QString destination,
           const BackupObserver& observer)
        : files_(files)
        , card_(files, cardFolder)
        , destination_(std::move(destination))
        , observer_(observer) {}

    bool cancelled() const { return cancelled_; }
    // The card went away: the path whose operation failed then, else empty.
    const QString& cardLostAt() const { return cardLostAt_; }

    // listing: the folder's listing when the record folder's scan made one (read afresh if not).
    BackupLine recording(const QString& cardFolder, const QString& name,
                         const std::optional<ListedFolder>& listing);
    BackupLine settings(const QString& cardPath);

private:
    // A cancellation is final: once keepGoing has returned false it is not asked again, and later
    // calls return false at once. Without a keepGoing callback the backup simply runs on.
    bool goOn() {
        if (!cancelled_ && observer_.keepGoing && !observer_.keepGoing())
            cancelled_ = true;
        return !cancelled_;
    }

    // Reads the file in chunks and hashes it; each chunk also goes to onChunk when given, which
    // may stop the read.
    using ChunkHandler = std::function<std::optional<Stop>(const QByteArray& chunk)>;
    std::optional<Stop> hashFile(const QString& path, const QString& name, QByteArray& sha,
                                 std::int64_t& size, const ChunkHandler& onChunk = {});
    std::optional<Stop> hashFromMedium(const QString& path, const QString& name, QByteArray& sha);
    std::optional<Stop> copyFile(const QString& from, const QString& to, const QString& name,
                                 QByteArray& sha, std::int64_t& size,
                                 const ChunkHandler& onCardChunk);
    std::optional<Stop> copyVerified(const QString& from, const QString& to, const QString& name,
                                     const std::optional<QByteArray>& expected, QByteArray& sha,
                                     std::int64_t& size, const ChunkHandler& onCardChunk = {});
    // The frames of the recording under way are inspected as they are first read from the card,
    // as the check inspects them: a damaged frame is copied as it is, and its line says so.
    bool needsInspection(const QString& name) const {
        return isScannedFrameFileName(name) && !inspected_.contains(name);
    }
    // The handler holds a reference to kept, so kept must live until the read that uses the
    // handler has ended. It never stops the read.
    ChunkHandler keeping(FrameBytes& kept) {
        return [&kept](const QByteArray& chunk) -> std::optional<Stop> {
            kept.add(chunk);
            return std::nullopt;
        };
    }
    // Called once a file has been read through without a stop. Its name in inspected_ keeps
    // needsInspection() from asking again when the same frame is read a second time for the copy.
    void noteInspected(const QString& name, const FrameBytes& kept) {
        inspected_.insert(name);
        frames_.append(CheckedFrame{name, std::nullopt, kept.inspect(inspector_)});
    }
    int damagedFrames(const QString& name, const QStringList& links) const;
    std::optional<Stop> writeVerified(const QString& path, const QString& name,
                                      const QByteArray& bytes);
    std::optional<Stop> modificationTimeOf(const QString& path, const QString& name,
                                           std::int64_t& modifiedNs);
    Comparison compareRecordingCopy(const QString& copy, const RecordingFiles& card,
                                    const Sha256Sums& cardSums, const QString& checksumName);
    Comparison compareSettingsCopy(const QString& copy, const QByteArray& cardSha);
    std::optional<Stop> findNames(const QString& name, QStringList& taken, QString& freeName);
    void removeWorkFolder(const QString& work);
    std::optional<Stop> readCardRecording(const QString& cardFolder,
                                          const std::optional<ListedFolder>& listing,
                                          CardRecording& card);
    std::optional<Stop> hashCardFiles(CardRecording& card);
    std::optional<Stop> prepareWorkFolder(const QString& work);
    // Copies the card's files into work, verified, with their checksum file and the folder's time.
    std::optional<Stop> fillWorkFolder(const CardRecording& card, const QString& work,
                                       BackupLine& line);
    std::optional<Stop> moveIntoPlace(const QString& work, const QString& name);
    BackupLine failed(BackupLine line, const Stop& stop);
    // An earlier copy among taken that matches the card ends the line as already there; a
    // comparison that stops ends it as failed, as does a missing free name. nullopt: a new copy
    // is to be made, under freeName (the line's destination now), and line names the earlier
    // copies that differ.
    std::optional<BackupLine>
    settleOnEarlierCopy(BackupLine& line, const QStringList& taken, const QString& freeName,
                        const std::function<Comparison(const QString&)>& compare);

    FileSystem& files_;
    CardPresence card_;
    QString destination_;
    const BackupObserver& observer_;
    bool cancelled_ = false;
    FrameInspector inspector_;
    QList<CheckedFrame> frames_; // of the recording under way
    QSet<QString> inspected_;
    QString cardLostAt_;
};

// The links are added to a copy of frames_, so the list of inspected frames stays as it is. A link
// with a frame's name counts as a problem because its content was not read.
int Backup::damagedFrames(const QString& name, const QStringList& links) const {
    QList<CheckedFrame> frames = frames_;
    for (const QString& link : links) {
        if (isScannedFrameFileName(link))
            frames.append(CheckedFrame{link, CheckProblemKind::LinkNotFollowed, {}});
    }
    return damagedFrameCount(frameProblemsOf(name, frames));
}

// A file of 10 MiB is read at offsets 0, 4 MiB and 8 MiB when each read returns all it can, and
// the loop ends at offset 10 MiB. An empty file still gets one read and yields the hash of no
// bytes. An empty read ends the loop too, so a file that has shrunk cannot keep it running. sha
// and size are set on success alone, and size counts the bytes read, not the size reported.
std::optional<Stop> Backup::hashFile(const QString& path, const QString& name, QByteArray& sha,
                                     std::int64_t& size, const ChunkHandler& onChunk) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::int64_t offset = 0;
    std::int64_t fileSize = 0;
    QByteArray bytes;
    do {
        if (const FileError error = files_.read(path, offset, ChunkSize, bytes, fileSize);
            error != FileError::None)
            return Stop{name, BackupStep::Read, error};
        if (onChunk) {
            if (auto stop = onChunk(bytes))
                return stop;
        }
        hash.addData(bytes);
        offset += bytes.size();
        if (!goOn())
            return Stop{name, BackupStep::None, FileError::None, true};
    } while (offset < fileSize && !bytes.isEmpty());
    sha = hash.result();
    size = offset;
    return std::nullopt;
}

// The file's hash as its medium holds it, not as the page cache remembers it.
std::optional<Stop> Backup::hashFromMedium(const QString& path, const QString& name,
                                           QByteArray& sha) {
    // Failing to drop the pages is an error of its own: a read answered from memory would prove
    // nothing about what the medium holds.
    if (const FileError error = files_.dropCachedPages(path); error != FileError::None)
        return Stop{name, BackupStep::DropCachedPages, error};
    std::int64_t size = 0;
    return hashFile(path, name, sha, size);
}

std::optional<Stop> Backup::copyFile(const QString& from, const QString& to, const QString& name,
                                     QByteArray& sha, std::int64_t& size,
                                     const ChunkHandler& onCardChunk) {
    std::unique_ptr<WritableFile> file;
    if (const FileError error = files_.createFile(to, std::nullopt, file); error != FileError::None)
        return Stop{name, BackupStep::Create, error};
    // Each chunk is written before the handler sees it. As hashFile() calls this for the chunk it
    // then hashes, sha describes the very bytes handed to the copy, with no second read of the
    // card.
    const auto write = [&](const QByteArray& chunk) -> std::optional<Stop> {
        if (const FileError error = file->write(chunk); error != FileError::None)
            return Stop{name, BackupStep::Write, error};
        return onCardChunk ? onCardChunk(chunk) : std::nullopt;
    };
    if (auto stop = hashFile(from, name, sha, size, write))
        return stop;
    // The bytes have to be on the medium before copyVerified() reads them back. Close is checked
    // as well, since some file systems report a failed write only there.
    if (const FileError error = file->sync(); error != FileError::None)
        return Stop{name, BackupStep::Sync, error};
    if (const FileError error = file->close(); error != FileError::None)
        return Stop{name, BackupStep::Close, error};
    return std::nullopt;
}

// Copies a card file, then reads the card's file and the copy again from their media: all three
// must give the same bytes (and those the card gave before, when expected is set). The copy
// gets the card file's modification time.
std::optional<Stop> Backup::copyVerified(const QString& from, const QString& to,
                                         const QString& name,
                                         const std::optional<QByteArray>& expected, QByteArray& sha,
                                         std::int64_t& size, const ChunkHandler& onCardChunk) {
    // Taken before the copy is made, and given to it at the very end, because writing would move
    // the time again.
    std::int64_t modifiedNs = 0;
    if (auto stop = modificationTimeOf(from, name, modifiedNs))
        return stop;
    if (auto stop = copyFile(from, to, name, sha, size, onCardChunk))
        return stop;
    // expected is set when the card was already hashed for a comparison with earlier copies. The
    // file is then read from the card three times in all: for that hash, for the copy and for the
    // check below.
    if (expected && *expected != sha)
        return Stop{name, BackupStep::VerifyAgainstCard, FileError::Other};
    // The card is checked before the copy, so a card that gives different bytes on each read is
    // reported as VerifyAgainstCard and not blamed on the destination.
    QByteArray again;
    if (auto stop = hashFromMedium(from, name, again))
        return stop;
    if (again != sha)
        return Stop{name, BackupStep::VerifyAgainstCard, FileError::Other};
    if (auto stop = hashFromMedium(to, name, again))
        return stop;
    if (again != sha)
        return Stop{name, BackupStep::VerifyCopy, FileError::Other};
    if (const FileError error = files_.setModificationTime(to, modifiedNs);
        error != FileError::None)
        return Stop{name, BackupStep::KeepModificationTime, error};
    return std::nullopt;
}

// Writes a file of ours and reads it back from the medium.
std::optional<Stop> Backup::writeVerified(const QString& path, const QString& name,
                                          const QByteArray& bytes) {
    std::unique_ptr<WritableFile> file;
    if (const FileError error = files_.createFile(path, std::nullopt, file);
        error != FileError::None)
        return Stop{name, BackupStep::Create, error};
    if (const FileError error = file->write(bytes); error != FileError::None)
        return Stop{name, BackupStep::Write, error};
    if (const FileError error = file->sync(); error != FileError::None)
        return Stop{name, BackupStep::Sync, error};
    if (const FileError error = file->close(); error != FileError::None)
        return Stop{name, BackupStep::Close, error};
    QByteArray sha;
    if (auto stop = hashFromMedium(path, name, sha))
        return stop;
    if (sha != QCryptographicHash::hash(bytes, QCryptographicHash::Sha256))
        return Stop{name, BackupStep::VerifyCopy, FileError::Other};
    return std::nullopt;
}

std::optional<Stop> Backup::modificationTimeOf(const QString& path, const QString& name,
                                               std::int64_t& modifiedNs) {
    FileStatus status;
    if (const FileError error = files_.status(path, status); error != FileError::None)
        return Stop{name, BackupStep::LookAt, error};
    modifiedNs = status.modifiedNs;
    return std::nullopt;
}

// An earlier copy matches when it holds exactly the card's files (and its checksum list, and
// what other systems leave in any folder they show), each read back from its medium with the
// card's bytes, and a checksum list that lists them.
Comparison Backup::compareRecordingCopy(const QString& copy, const RecordingFiles& card,
                                        const Sha256Sums& cardSums, const QString& checksumName) {
    const QString folder = joinPath(destination_, copy);
    // Trouble with the earlier copy is returned as a mismatch rather than as a stop: the copy is
    // passed over, the next one is tried, and a new one is made if none matches.
    const auto mismatch = [&](CopyMismatch::Kind kind, const QString& file = {},
                              FileError error = FileError::None) {
        return Comparison{CopyMismatch{copy, kind, file, error}, std::nullopt};
    };
    FileStatus status;
    if (const FileError error = files_.status(folder, status); error != FileError::None)
        return mismatch(CopyMismatch::Kind::Unreadable, {}, error);
    if (status.kind != EntryKind::Folder)
        return mismatch(CopyMismatch::Kind::NotTheSameKind);
    QList<FolderEntry> entries;
    if (const FileError error = files_.list(folder, entries); error != FileError::None)
        return mismatch(CopyMismatch::Kind::Unreadable, {}, error);
    QSet<QString> held;
    for (const FolderEntry& entry : entries)
        held.insert(entry.name);
    // Names are compared before any content, so a copy that lacks a file is rejected without
    // reading the files that are there.
    for (const QString& name : card.names) {
        if (!held.contains(name))
            return mismatch(CopyMismatch::Kind::Missing, name);
    }
    QStringList extra;
    for (const FolderEntry& entry : entries) {
        // cardSums serves here as the set of the card's file names, so hashCardFiles() must have
        // filled it before. A folder or a link under an expected name is refused even if its
        // content would match.
        const bool expected = entry.name == checksumName || cardSums.contains(entry.name);
        if (expected && (entry.kind != EntryKind::File || entry.isLink))
            return mismatch(CopyMismatch::Kind::NotTheSameKind, entry.name);
        if (!expected && !isLeftByOtherSystem(entry.name))
            extra.append(entry.name);
    }
    // Sorted so that the file named in the message does not depend on the order of the listing.
    if (!extra.isEmpty()) {
        std::sort(extra.begin(), extra.end(), listingLess);
        return mismatch(CopyMismatch::Kind::Extra, extra.first());
    }
    for (const QString& name : card.names) {
        QByteArray sha;
        // A cancellation has to end the whole comparison. Any other stop just means that this copy
        // cannot be relied on.
        if (auto stop = hashFromMedium(joinPath(folder, name), name, sha)) {
            if (stop->cancelled)
                return Comparison{std::nullopt, stop};
            return mismatch(CopyMismatch::Kind::Unreadable, name, stop->error);
        }
        if (sha != cardSums.value(name))
            return mismatch(CopyMismatch::Kind::Differs, name);
    }
    // The list is checked after the files, so a file that differs is named itself instead of being
    // reported as a fault of the list.
    if (!held.contains(checksumName))
        return mismatch(CopyMismatch::Kind::Manifest, checksumName);
    QByteArray text;
    std::int64_t size = 0;
    if (const FileError error =
            files_.read(joinPath(folder, checksumName), 0, MaxChecksumFileSize, text, size);
        error != FileError::None)
        return mismatch(CopyMismatch::Kind::Unreadable, checksumName, error);
    // At most 1 MiB is read, but size tells the length of the whole file: one of 2 MiB is refused
    // although text holds only its first half. The parsed list must equal the card's sums
    // entirely, so a line too many fails as surely as a missing one.
    if (size > MaxChecksumFileSize || parseSha256Sums(text) != cardSums)
        return mismatch(CopyMismatch::Kind::Manifest, checksumName);
    return {};
}

// Follows the rules of compareRecordingCopy() for a single file: whatever cannot be read is a
// mismatch, and a cancellation alone is a stop. The file fields stay empty because the copy is
// itself the file, which mismatchText() relies on.
Comparison Backup::compareSettingsCopy(const QString& copy, const QByteArray& cardSha) {
    const QString path = joinPath(destination_, copy);
    FileStatus status;
    if (const FileError error = files_.status(path, status); error != FileError::None)
        return Comparison{CopyMismatch{copy, CopyMismatch::Kind::Unreadable, {}, error}, {}};
    if (status.kind != EntryKind::File)
        return Comparison{CopyMismatch{copy, CopyMismatch::Kind::NotTheSameKind, {}, {}}, {}};
    QByteArray sha;
    if (auto stop = hashFromMedium(path, copy, sha)) {
        if (stop->cancelled)
            return Comparison{std::nullopt, stop};
        return Comparison{CopyMismatch{copy, CopyMismatch::Kind::Unreadable, {}, stop->error}, {}};
    }
    if (sha != cardSha)
        return Comparison{CopyMismatch{copy, CopyMismatch::Kind::Differs, {}, {}}, {}};
    return {};
}

// Best effort: a card pulled meanwhile may leave the working folder; it never bears a final name
// and the next run clears it.
void Backup::removeWorkFolder(const QString& work) {
    // One level is enough, as fillWorkFolder() puts plain files into the folder and no
    // sub-folders. A failed removal is ignored, so that the error which led here remains the one
    // reported.
    QList<FolderEntry> entries;
    if (files_.list(work, entries) == FileError::None) {
        for (const FolderEntry& entry : entries)
            (void)files_.remove(joinPath(work, entry.name));
    }
    (void)files_.removeFolder(work);
}

// The names of the variants that the backup folder holds already, and the first free one ("" when
// all are taken).
std::optional<Stop> Backup::findNames(const QString& name, QStringList& taken, QString& freeName) {
    // The search ends at the first gap. With "A", "A-2" and "A-4" present, taken holds "A" and
    // "A-2", freeName is "A-3", and "A-4" is not looked at. An error other than NotFound stops it,
    // since it leaves open whether the name is free.
    for (int n = 1; n <= MaxVariants && freeName.isEmpty(); ++n) {
        const QString candidate = variantName(name, n);
        FileStatus status;
        const FileError error = files_.status(joinPath(destination_, candidate), status);
        if (error == FileError::NotFound)
            freeName = candidate;
        else if (error == FileError::None)
            taken.append(candidate);
        else
            return Stop{candidate, BackupStep::LookAt, error};
    }
    return std::nullopt;
}

// Works on a copy of the line, so links and mismatches gathered so far stay in the result. A
// cancellation does not ask about the card, and the first path at which the card was lost is kept.
BackupLine Backup::failed(BackupLine line, const Stop& stop) {
    // Any failure may be the card going away ("not found" once it is unmounted): the card says.
    if (!stop.cancelled && cardLostAt_.isEmpty() && card_.isGoneAfter(stop.error))
        cardLostAt_ = stop.file.isEmpty() ? line.name : joinPath(line.name, stop.file);
    line.status = BackupLine::Status::Failed;
    line.failedFile = stop.file;
    line.failedStep = stop.step;
    line.error = stop.error;
    return line;
}

std::optional<Stop> Backup::readCardRecording(const QString& cardFolder,
                                              const std::optional<ListedFolder>& listing,
                                              CardRecording& card) {
    card.folder = cardFolder;
    // The scan of the record folder may have failed for this recording alone. Its error is
    // reported here, in the recording's own line, and the other recordings go on.
    if (listing && listing->error != FileError::None)
        return Stop{{}, BackupStep::List, listing->error};
    // The folder's time is read before anything is copied and is put on the working folder in
    // fillWorkFolder().
    if (auto stop = modificationTimeOf(cardFolder, {}, card.modifiedNs))
        return stop;
    QList<FolderEntry> entries;
    if (listing)
        entries = listing->contents;
    else if (const FileError error = files_.list(cardFolder, entries); error != FileError::None)
        return Stop{{}, BackupStep::List, error};
    card.files = recordingFilesOf(entries);
    card.checksumName = checksumFileNameFor(card.files.names);
    return std::nullopt;
}

// Fills sums for the comparison with earlier copies, and is called when there are some. The frames
// are inspected during this read, so the copy that may follow need not inspect them again.
std::optional<Stop> Backup::hashCardFiles(CardRecording& card) {
    for (const QString& file : card.files.names) {
        QByteArray sha;
        std::int64_t size = 0;
        FrameBytes kept;
        const bool inspect = needsInspection(file);
        if (auto stop = hashFile(joinPath(card.folder, file), file, sha, size,
                                 inspect ? keeping(kept) : ChunkHandler()))
            return stop;
        if (inspect)
            noteInspected(file, kept);
        card.sums.insert(file, sha);
    }
    return std::nullopt;
}

// A name that was not found is the normal case. Any other error ends the step, because it is then
// unknown what lies under the working name.
std::optional<Stop> Backup::prepareWorkFolder(const QString& work) {
    FileStatus status;
    // A working folder left by an earlier run that was stopped goes first.
    if (const FileError error = files_.status(work, status); error == FileError::None)
        removeWorkFolder(work);
    else if (error != FileError::NotFound)
        return Stop{{}, BackupStep::LookAtWorkingFolder, error};
    if (const FileError error = files_.createFolder(work, FolderPermissions);
        error != FileError::None)
        return Stop{{}, BackupStep::CreateWorkingFolder, error};
    return std::nullopt;
}

std::optional<Stop> Backup::fillWorkFolder(const CardRecording& card, const QString& work,
                                           BackupLine& line) {
    Sha256Sums written;
    for (const QString& file : card.files.names) {
        QByteArray sha;
        std::int64_t size = 0;
        // A file hashed earlier must give the same bytes now. On a first backup sums is empty, so
        // there is nothing to expect.
        const std::optional<QByteArray> expected =
            card.sums.contains(file) ? std::optional(card.sums.value(file)) : std::nullopt;
        FrameBytes kept;
        const bool inspect = needsInspection(file);
        if (auto stop = copyVerified(joinPath(card.folder, file), joinPath(work, file), file,
                                     expected, sha, size, inspect ? keeping(kept) : ChunkHandler()))
            return stop;
        if (inspect)
            noteInspected(file, kept);
        // The list is built from the hashes of this copy, after each has been checked on both
        // media, so it describes what the folder holds.
        written.insert(file, sha);
        // Counts the card's files alone: a recording of 20 files is reported as 20, though its
        // copy holds the checksum file as well.
        ++line.files;
        line.bytes += size;
    }
    if (auto stop =
            writeVerified(joinPath(work, card.checksumName), card.checksumName, sumsText(written)))
        return stop;
    // Last, as every file written into the folder changed its time.
    if (const FileError error = files_.setModificationTime(work, card.modifiedNs);
        error != FileError::None)
        return Stop{{}, BackupStep::KeepModificationTime, error};
    return std::nullopt;
}

std::optional<Stop> Backup::moveIntoPlace(const QString& work, const QString& name) {
    // The folder's entries are made durable before the rename; otherwise a power cut could leave
    // the final name on a folder that lacks some of its files.
    if (const FileError error = files_.syncFolder(work); error != FileError::None)
        return Stop{{}, BackupStep::Sync, error};
    if (const FileError error = files_.rename(work, joinPath(destination_, name));
        error != FileError::None)
        return Stop{{}, BackupStep::Rename, error};
    return std::nullopt;
}

// Reads the recording's listing, looks for names already taken, and compares those copies with the
// card. If none matches, it fills a working folder and renames it. The line is returned in every
// case; whether the whole backup must end is seen from cancelled() and cardLostAt().
BackupLine Backup::recording(const QString& cardFolder, const QString& name,
                             const std::optional<ListedFolder>& listing) {
    BackupLine line;
    line.name = name;
    frames_.clear();
    inspected_.clear();
    CardRecording card;
    if (auto stop = readCardRecording(cardFolder, listing, card))
        return failed(line, *stop);
    line.links = card.files.links;

    // The names already taken under the backup folder, and the first free one.
    QStringList taken;
    QString freeName;
    if (auto stop = findNames(name, taken, freeName))
        return failed(line, *stop);
    // Without an earlier copy there is nothing to compare, which saves a first backup one full
    // read of the card.
    if (!taken.isEmpty()) {
        if (auto stop = hashCardFiles(card))
            return failed(line, *stop);
    }
    if (auto settled = settleOnEarlierCopy(line, taken, freeName, [&](const QString& candidate) {
            return compareRecordingCopy(candidate, card.files, card.sums, card.checksumName);
        })) {
        // hashCardFiles() has inspected the frames by now, so damage on the card is reported even
        // though nothing is copied this time.
        if (settled->status == BackupLine::Status::AlreadyThere)
            settled->damagedFrames = damagedFrames(name, card.files.links);
        return *settled;
    }

    // The working folder lies beside its final place, so the rename stays within one folder and
    // moves no data.
    const QString work = joinPath(destination_, WorkPrefix + freeName);
    if (auto stop = prepareWorkFolder(work))
        return failed(line, *stop);
    std::optional<Stop> stop = fillWorkFolder(card, work, line);
    if (!stop)
        stop = moveIntoPlace(work, freeName);
    // Covers a failure while filling and one while renaming. In both the copy is still under its
    // working name and can be cleared without touching earlier copies.
    if (stop) {
        removeWorkFolder(work);
        return failed(line, *stop);
    }
    // Whole under its name, but the name itself may not survive a power cut yet.
    if (const FileError error = files_.syncFolder(destination_); error != FileError::None)
        return failed(line, Stop{{}, BackupStep::Sync, error});
    // Reached only after the backup folder is synced. If that sync fails, the line is a failure
    // but the renamed copy stays; the next run finds it under its name and compares it with the
    // card.
    line.status = BackupLine::Status::Copied;
    line.damagedFrames = damagedFrames(name, card.files.links);
    return line;
}

std::optional<BackupLine>
Backup::settleOnEarlierCopy(BackupLine& line, const QStringList& taken, const QString& freeName,
                            const std::function<Comparison(const QString&)>& compare) {
    // The copies are tried from the plain name upwards and the first match ends the search. If "A"
    // differs and "A-2" matches, the line points to "A-2".
    for (const QString& candidate : taken) {
        const Comparison comparison = compare(candidate);
        if (comparison.stop)
            return failed(line, *comparison.stop);
        // The mismatches collected on the way are dropped, as older copies that differ do not
        // matter once one is known to match.
        if (!comparison.mismatch) {
            line.status = BackupLine::Status::AlreadyThere;
            line.destination = candidate;
            line.mismatches.clear();
            return line;
        }
        line.mismatches.append(*comparison.mismatch);
    }
    // Tested after the comparisons, so a match is still found when all 99 names are taken. It
    // fails only if every one of them differs.
    if (freeName.isEmpty())
        return failed(line, Stop{{}, BackupStep::FindFreeName, FileError::AlreadyExists});
    line.destination = freeName;
    return std::nullopt;
}

// The same course as recording() for a single file: the working copy is a file instead of a
// folder, and no checksum list is written.
BackupLine Backup::settings(const QString& cardPath) {
    BackupLine line;
    line.name = SettingsName;
    QByteArray cardSha;
    std::int64_t size = 0;
    QStringList taken;
    QString freeName;
    if (auto stop = findNames(SettingsName, taken, freeName))
        return failed(line, *stop);
    // The card's file is hashed beforehand only for a comparison. That hash later becomes the
    // expected value for the copy, so the two reads must agree.
    if (!taken.isEmpty()) {
        if (auto stop = hashFile(cardPath, SettingsName, cardSha, size))
            return failed(line, *stop);
    }
    if (auto settled = settleOnEarlierCopy(line, taken, freeName, [&](const QString& candidate) {
            return compareSettingsCopy(candidate, cardSha);
        }))
        return *settled;

    const QString work = joinPath(destination_, WorkPrefix + freeName);
    FileStatus status;
    if (const FileError error = files_.status(work, status); error == FileError::None)
        (void)files_.remove(work);
    else if (error != FileError::NotFound)
        return failed(line, Stop{{}, BackupStep::LookAtWorkingFile, error});
    // For failures from the copy onwards, when a working file may exist. Earlier failures go
    // straight to failed(), as this run has created nothing by then.
    auto fail = [&](const Stop& stop) {
        (void)files_.remove(work);
        return failed(line, stop);
    };
    QByteArray sha;
    const std::optional<QByteArray> expected =
        taken.isEmpty() ? std::nullopt : std::optional(cardSha);
    if (auto stop = copyVerified(cardPath, work, SettingsName, expected, sha, size))
        return fail(*stop);
    if (const FileError error = files_.rename(work, joinPath(destination_, freeName));
        error != FileError::None)
        return fail(Stop{{}, BackupStep::Rename, error});
    // The file bears its final name now, so failed() is used instead of fail: there is no working
    // file left to remove.
    if (const FileError error = files_.syncFolder(destination_); error != FileError::None)
        return failed(line, Stop{{}, BackupStep::Sync, error});
    line.status = BackupLine::Status::Copied;
    line.files = 1;
    line.bytes = size;
    return line;
}

// The units step by 1024: 1536 bytes give "1.5 KB" and 1572864 give "1.5 MB". There is no larger
// unit, so 2 GiB appears as "2048.0 MB".
QString sizeText(std::int64_t bytes) {
    if (bytes < 1024)
        return BackupText::tr("%1 バイト").arg(bytes);
    if (bytes < 1024 * 1024)
        return BackupText::tr("%1 KB").arg(static_cast<double>(bytes) / 1024.0, 0, 'f', 1);
    return BackupText::tr("%1 MB").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

} // namespace

// Wider than a failure: a copy that was made still counts when links were left out, frames are
// damaged or an earlier copy differs. A line that ends as already there has no mismatches left,
// since settleOnEarlierCopy() clears them.
bool BackupLine::isProblem() const {
    return status == Status::Failed || !links.isEmpty() || !mismatches.isEmpty() ||
           damagedFrames > 0;
}

int BackupReport::count(BackupLine::Status status) const {
    return static_cast<int>(
        std::count_if(lines.cbegin(), lines.cend(),
                      [status](const BackupLine& l) { return l.status == status; }));
}

// Asks whether something on the card was left out, so damaged frames and older copies that differ
// do not count. It is also true for a report without lines and covers just the lines reached
// before a stop; outcome has to be read with it.
bool BackupReport::complete() const {
    return std::none_of(lines.cbegin(), lines.cend(), [](const BackupLine& l) {
        return l.status == BackupLine::Status::Failed || !l.links.isEmpty();
    });
}

QString checksumFileNameFor(const QStringList& recordingFiles) {
    const QString base = ChecksumFileName.toString();
    // Ends because the list of files is finite: with the plain name present on the card the next
    // try ends in "-2", then "-3".
    for (int n = 1;; ++n) {
        QString name = n == 1 ? base : base + u'-' + QString::number(n);
        // A destination on a card formatted by the camera ignores case.
        if (!recordingFiles.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

// Each step runs only if the one before worked, and error holds the first failure. The card's root
// is looked for last, and a failure there is also put into error, although the level is known by
// then.
BackupSource findBackupSource(FileSystem& files, const Drives* drives, const QString& folder) {
    BackupSource source;
    source.folder = folder;
    QList<FolderEntry> entries;
    FileError error = files.list(folder, entries);
    if (error == FileError::None)
        error = cardLevelOf(files, folder, entries, source.level);
    if (error != FileError::None) {
        source.error = error;
        return source;
    }
    source.error = cardRootAround(files, drives, folder, source.cardRoot);
    return source;
}

namespace {

DestinationCheck refusedDestination(DestinationCheck::Refusal refusal,
                                    FileError error = FileError::None) {
    return {refusal, error, false, {}};
}

} // namespace

DestinationCheck checkBackupDestination(FileSystem& files, const BackupSource& source,
                                        const QString& destination) {
    // Links are resolved before the comparison, so a destination that leads onto the card through
    // a link is judged by where it ends.
    const std::optional<QString> resolved = resolvedPathOf(files, destination);
    if (!resolved)
        return refusedDestination(DestinationCheck::Refusal::Unusable, FileError::NotFound);
    // The root is tested when it is known, as the source may be a single recording and the
    // destination another folder of the same card. Without a root the source folder is all there
    // is to compare with.
    if (liesInside(files, *resolved, source.folder) ||
        (!source.cardRoot.isEmpty() && liesInside(files, *resolved, source.cardRoot)))
        return refusedDestination(DestinationCheck::Refusal::OnTheCard);
    FileStatus status;
    const FileError error = files.status(*resolved, status);
    // A folder that does not exist yet is no refusal. It is marked as missing, and
    // prepareDestination() makes it.
    if (error == FileError::NotFound)
        return {DestinationCheck::Refusal::None, FileError::None, true, *resolved};
    if (error != FileError::None)
        return refusedDestination(DestinationCheck::Refusal::Unusable, error);
    if (status.kind != EntryKind::Folder)
        return refusedDestination(DestinationCheck::Refusal::NotAFolder);
    return {DestinationCheck::Refusal::None, FileError::None, false, *resolved};
}

namespace {

// A recording to copy: its folder, and the record folder's listing of it (none for the one
// recording given).
struct RecordingToCopy {
    QString folder;
    FolderEntry entry;
    std::optional<ListedFolder> listing;
};
using RecordingFolders = QList<RecordingToCopy>;

// The recordings: the folder itself, or the sub-folders of the record folder that hold frames (a
// link among them is reported and never followed).
FileError listRecordings(FileSystem& files, const BackupSource& source,
                         RecordingFolders& recordings) {
    // A single recording brings no listing with it; readCardRecording() reads the folder itself
    // then.
    if (source.level == CardLevel::Recording) {
        FolderEntry entry{lastPartOf(source.folder), EntryKind::Folder, false};
        recordings.append({source.folder, entry, std::nullopt});
        return FileError::None;
    }
    const QString recordFolder =
        source.level == CardLevel::CardRoot ? cardRecordFolder(source.folder) : source.folder;
    QList<FolderEntry> entries;
    if (const FileError error = files.list(recordFolder, entries); error != FileError::None)
        return error;
    for (ListedFolder& listed : recordingFoldersIn(files, recordFolder, entries)) {
        // Copied out first, because listed is moved into the new element on the next line and the
        // name is still needed for the path.
        const FolderEntry entry = listed.entry;
        recordings.append({joinPath(recordFolder, entry.name), entry, std::move(listed)});
    }
    return FileError::None;
}

// The backup never goes onto the card it copies. A missing destination is made; false when
// the destination cannot be used, with the report saying why.
bool prepareDestination(FileSystem& files, const BackupSource& source, const QString& destination,
                        BackupReport& report) {
    // The check is stored in the report, and its resolved path is the one that backupCard() later
    // writes to.
    report.destination = checkBackupDestination(files, source, destination);
    if (report.destination.refusal == DestinationCheck::Refusal::None &&
        report.destination.missing) {
        QString failedAt;
        if (const FileError error =
                makeFolders(files, report.destination.resolved, FolderPermissions, failedAt);
            error != FileError::None)
            report.destination = {DestinationCheck::Refusal::Unusable, error, true, {}};
    }
    // One exit for both cases: a destination refused by the check and one that could not be made,
    // which was turned into a refusal just above.
    if (report.destination.refusal != DestinationCheck::Refusal::None) {
        report.outcome = BackupReport::Outcome::DestinationUnusable;
        report.error = report.destination.error;
        return false;
    }
    return true;
}

// The card's setup.dat goes with a card, and with a record folder that lies on one. One that
// cannot be looked at has a copy that failed: its error is set and the path stays.
void findSettingsFile(FileSystem& files, const BackupSource& source, BackupReport& report,
                      QString& settingsPath, FileError& settingsError) {
    // A single recording meets none of these branches: the path stays empty and the report's
    // settings value is left as it was.
    if (source.level == CardLevel::CardRoot)
        settingsPath = settingsFileOf(source.folder);
    else if (source.level == CardLevel::RecordFolder && !source.cardRoot.isEmpty())
        settingsPath = settingsFileOf(source.cardRoot);
    else if (source.level == CardLevel::RecordFolder)
        report.settings = BackupReport::Settings::NoCard;
    if (settingsPath.isEmpty())
        return;
    FileStatus settingsStatus;
    settingsError = files.status(settingsPath, settingsStatus);
    // A folder under the settings file's name is treated like a missing file. The error is cleared
    // with it, so that backupCard() adds no line for the settings.
    if (settingsError == FileError::NotFound ||
        (settingsError == FileError::None && settingsStatus.kind != EntryKind::File)) {
        settingsError = FileError::None;
        settingsPath.clear();
        report.settings = BackupReport::Settings::CardHasNone;
    } else {
        report.settings = BackupReport::Settings::Included;
    }
}

} // namespace

namespace {

// The recordings of a source that can be backed up; false when there are none, with the report
// saying why.
bool findRecordingsToCopy(FileSystem& files, const BackupSource& source,
                          RecordingFolders& recordings, BackupReport& report) {
    // The error comes first, since the level says something only if the folder could be read. Each
    // later test likewise relies on the one before.
    if (source.error != FileError::None) {
        report.outcome = BackupReport::Outcome::CardUnreadable;
        report.error = source.error;
        return false;
    }
    if (source.level == CardLevel::Unrecognised) {
        report.outcome = BackupReport::Outcome::NotACard;
        return false;
    }
    if (const FileError error = listRecordings(files, source, recordings);
        error != FileError::None) {
        report.outcome = BackupReport::Outcome::CardUnreadable;
        report.error = error;
        return false;
    }
    if (recordings.isEmpty()) {
        report.outcome = BackupReport::Outcome::NoRecordings;
        return false;
    }
    return true;
}

// The line of a setup.dat that could not be looked at.
BackupLine unreadableSettingsLine(FileError error) {
    // Made without Backup, which is not asked to copy a file whose status could not be read. The
    // step is given as Read, so the line's text says that reading failed.
    BackupLine line;
    line.name = SettingsName;
    line.failedStep = BackupStep::Read;
    line.failedFile = SettingsName;
    line.error = error;
    return line;
}

} // namespace

// Runs the recordings in order and the settings file last. The report returned holds the lines
// completed up to then, also after a cancellation or the loss of the card.
BackupReport backupCard(FileSystem& files, const BackupSource& source, const QString& destination,
                        const BackupObserver& observer) {
    BackupReport report;
    RecordingFolders recordings;
    // The order matters: the destination is checked, and made if missing, only after recordings
    // were found. A folder that is no card therefore leaves no empty backup folder behind.
    if (!findRecordingsToCopy(files, source, recordings, report) ||
        !prepareDestination(files, source, destination, report))
        return report;
    QString settingsPath;
    FileError settingsError = FileError::None;
    findSettingsFile(files, source, report, settingsPath, settingsError);

    // Written through the folder as it was checked, never through the path as given again.
    Backup backup(files, source.folder, report.destination.resolved, observer);
    // With 12 recordings and a settings file the total is 13, and progress starts at 0 of 13. A
    // settings file that could not be looked at counts too, because its path stays set.
    const int total = static_cast<int>(recordings.size()) + (settingsPath.isEmpty() ? 0 : 1);
    int done = 0;
    if (observer.progress)
        observer.progress(done, total);
    // Decides after each item whether the backup goes on. The line of an item cut short by a
    // cancellation or by the loss of the card is not added; the outcome stands for it. Other
    // failures are added like any line, and the next item follows.
    auto record = [&](const BackupLine& line) {
        if (backup.cancelled()) {
            report.outcome = BackupReport::Outcome::Cancelled;
            return false;
        }
        if (!backup.cardLostAt().isEmpty()) {
            report.outcome = BackupReport::Outcome::CardLost;
            report.error = FileError::DeviceUnavailable;
            report.failedPath = backup.cardLostAt();
            return false;
        }
        report.lines.append(line);
        if (observer.lineDone)
            observer.lineDone(line);
        if (observer.progress)
            observer.progress(++done, total);
        return true;
    };
    for (const RecordingToCopy& recording : recordings) {
        BackupLine line;
        // A recording that is itself a link is not opened. Its line names it as its own only link,
        // the form by which isLinkOnly() knows it again.
        if (recording.entry.isLink) {
            line.name = recording.entry.name;
            line.links = {recording.entry.name};
        } else {
            line = backup.recording(recording.folder, recording.entry.name, recording.listing);
        }
        if (!record(line))
            return report;
    }
    // The result of record is not needed here, as nothing comes after the settings.
    if (settingsError != FileError::None)
        record(unreadableSettingsLine(settingsError));
    else if (!settingsPath.isEmpty()) {
        record(backup.settings(settingsPath));
    }
    return report;
}

// For a caller that has only a folder: the source is worked out here, without a list of drives.
BackupReport backupCard(FileSystem& files, const QString& folder, const QString& destination,
                        const BackupObserver& observer) {
    return backupCard(files, findBackupSource(files, nullptr, folder), destination, observer);
}

namespace {

// An empty file name means that the copy as a whole is concerned, as with the settings file. The
// texts that can meet this case use the copy's name or leave the name out.
QString mismatchText(const CopyMismatch& m) {
    QString what;
    switch (m.kind) {
    case CopyMismatch::Kind::Missing:
        what = BackupText::tr("%1 がありません").arg(m.file);
        break;
    case CopyMismatch::Kind::Differs:
        what = m.file.isEmpty() ? BackupText::tr("内容が違います")
                                : BackupText::tr("%1 の内容が違います").arg(m.file);
        break;
    case CopyMismatch::Kind::Extra:
        what = BackupText::tr("カードにない %1 があります").arg(m.file);
        break;
    case CopyMismatch::Kind::Unreadable:
        what = BackupText::tr("%1 を読めません（%2）")
                   .arg(m.file.isEmpty() ? m.copy : m.file, fileErrorText(m.error));
        break;
    case CopyMismatch::Kind::Manifest:
        what = BackupText::tr("%1 がカードのファイルと合いません").arg(m.file);
        break;
    case CopyMismatch::Kind::NotTheSameKind:
        what = BackupText::tr("%1 の種類が違います").arg(m.file.isEmpty() ? m.copy : m.file);
        break;
    }
    return BackupText::tr("%1 はカードと一致しません（%2）").arg(m.copy, what);
}

// What goes after the line's own text: links left out, earlier copies that no longer match.
QString notesText(const BackupLine& line) {
    // Each note brings its own separator in front, so the result can be put after any line text
    // and is empty when there is nothing to add.
    QString notes;
    if (!line.links.isEmpty())
        notes += BackupText::tr("；シンボリックリンクのためコピーしていません: %1")
                     .arg(line.links.join(BackupText::tr("、", "between names")));
    for (const CopyMismatch& m : line.mismatches)
        notes += BackupText::tr("；%1", "a note after the line").arg(mismatchText(m));
    return notes;
}

// A recording whose frames are missing or damaged on the card was copied as it is: the line says
// so first, rather than a plain "copied".
QString damageNoted(const BackupLine& line, const QString& text) {
    if (line.damagedFrames == 0)
        return text;
    return BackupText::tr("%n フレームに問題があります — カードを点検してください", nullptr,
                          line.damagedFrames) +
           BackupText::tr("；%1", "a note after the line").arg(text);
}

// Tells a recording that is a link from one that merely contains links. The latter lists names
// from inside its folder, and if it failed it normally has a step as well.
bool isLinkOnly(const BackupLine& line) {
    return line.status == BackupLine::Status::Failed && line.failedStep == BackupStep::None &&
           line.links == QStringList{line.name};
}

} // namespace

QString backupLineText(const BackupLine& line) {
    // Tested before the status, because such a line has no failed step and the general text below
    // would have a gap in its place.
    if (isLinkOnly(line))
        return BackupText::tr("失敗しました: シンボリックリンクのためコピーしていません");
    switch (line.status) {
    case BackupLine::Status::Copied: {
        // The name of the copy is mentioned only where it differs from the recording's: "A" saved
        // as "A-2" says so, "A" saved as "A" does not.
        const QString text =
            line.destination != line.name
                ? BackupText::tr("コピーしました（%1 として） %n ファイル、%2", nullptr, line.files)
                      .arg(line.destination, sizeText(line.bytes))
                : BackupText::tr("コピーしました %n ファイル、%1", nullptr, line.files)
                      .arg(sizeText(line.bytes));
        return damageNoted(line, text) + notesText(line);
    }
    case BackupLine::Status::AlreadyThere:
        return damageNoted(line, line.destination != line.name
                                     ? BackupText::tr("コピー済みです（%1）").arg(line.destination)
                                     : BackupText::tr("コピー済みです")) +
               notesText(line);
    case BackupLine::Status::Failed:
        break;
    }
    // The verify steps carry FileError::Other, which says nothing useful to a user, so the text
    // speaks of differing content instead.
    const bool verifying = line.failedStep == BackupStep::VerifyAgainstCard ||
                           line.failedStep == BackupStep::VerifyCopy;
    const QString why = verifying ? BackupText::tr("内容が違います") : fileErrorText(line.error);
    const QString what =
        line.failedFile.isEmpty()
            ? BackupText::tr("%1ができませんでした").arg(backupStepText(line.failedStep))
            : BackupText::tr("%1 の%2ができませんでした")
                  .arg(line.failedFile, backupStepText(line.failedStep));
    return BackupText::tr("失敗しました: %1（%2）").arg(what, why) + notesText(line);
}

// Returns a noun that backupLineText() puts into its failure sentence, so a new text has to fit
// there. None has no word and gives an empty string.
QString backupStepText(BackupStep step) {
    switch (step) {
    case BackupStep::None:
        break;
    case BackupStep::Read:
        return BackupText::tr("読み込み");
    case BackupStep::DropCachedPages:
        return BackupText::tr("キャッシュの破棄");
    case BackupStep::Create:
        return BackupText::tr("作成");
    case BackupStep::Write:
        return BackupText::tr("書き込み");
    case BackupStep::Sync:
        return BackupText::tr("同期");
    case BackupStep::Close:
        return BackupText::tr("クローズ");
    case BackupStep::VerifyAgainstCard:
        return BackupText::tr("カードとの照合");
    case BackupStep::VerifyCopy:
        return BackupText::tr("コピーの照合");
    case BackupStep::KeepModificationTime:
        return BackupText::tr("更新日時の引き継ぎ");
    case BackupStep::LookAt:
        return BackupText::tr("確認");
    case BackupStep::List:
        return BackupText::tr("一覧の読み込み");
    case BackupStep::FindFreeName:
        return BackupText::tr("空いている名前の決定");
    case BackupStep::LookAtWorkingFolder:
        return BackupText::tr("作業フォルダの確認");
    case BackupStep::CreateWorkingFolder:
        return BackupText::tr("作業フォルダの作成");
    case BackupStep::Rename:
        return BackupText::tr("名前の変更");
    case BackupStep::LookAtWorkingFile:
        return BackupText::tr("作業ファイルの確認");
    }
    return {};
}

// A folder that was not recognised gets the plain word for a folder, from the return after the
// switch.
QString cardLevelText(CardLevel level) {
    switch (level) {
    case CardLevel::CardRoot:
        return BackupText::tr("カード");
    case CardLevel::RecordFolder:
        return BackupText::tr("記録フォルダ");
    case CardLevel::Recording:
        return BackupText::tr("記録");
    case CardLevel::Unrecognised:
        break;
    }
    return BackupText::tr("フォルダ");
}

} // namespace movra
