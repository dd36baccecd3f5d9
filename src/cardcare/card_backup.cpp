#include "cardcare/card_backup.h"

#include "card/card_search.h"
#include "cardcare/card_check.h"
#include "platform/file_system.h"
#include "settings/settings_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

constexpr std::int64_t ChunkSize = 4 * 1024 * 1024;
// NAME, NAME-2, ... NAME-99: enough for any number of changed copies a user keeps.
constexpr int MaxVariants = 99;
constexpr std::uint32_t FolderPermissions = 0755;
const QString WorkPrefix = u".movra-partial-"_s;
const QString SettingsName = u"setup.dat"_s;

using Sums = QMap<QString, QByteArray>; // file name → SHA-256 (raw bytes)

// Why a step stopped: the file, what was being done, and the error; or that the user stopped it.
struct Stop {
    QString file;
    QString step;
    FileError error = FileError::None;
    bool cancelled = false;
};

QString variantName(const QString& name, int n) {
    if (n == 1)
        return name;
    if (name == SettingsName)
        return u"setup-%1.dat"_s.arg(n);
    return u"%1-%2"_s.arg(name).arg(n);
}

// sha256sum's escaping: a line whose name holds a backslash or a line break starts with '\'.
QByteArray sumsLine(const QString& name, const QByteArray& sha) {
    QByteArray encoded = name.toUtf8();
    const bool escape = encoded.contains('\\') || encoded.contains('\n') || encoded.contains('\r');
    if (escape) {
        encoded.replace("\\", "\\\\");
        encoded.replace("\n", "\\n");
        encoded.replace("\r", "\\r");
    }
    return (escape ? "\\" : "") + sha.toHex() + "  " + encoded + '\n';
}

QByteArray sumsText(const Sums& sums) {
    QByteArray text;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        text += sumsLine(it.key(), it.value());
    return text;
}

std::optional<Sums> parseSums(const QByteArray& text) {
    Sums sums;
    for (QByteArray line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        const bool escaped = line.startsWith('\\');
        if (escaped)
            line.remove(0, 1);
        if (line.size() < 67 || (line.mid(64, 2) != "  " && line.mid(64, 2) != " *"))
            return std::nullopt;
        const QByteArray sha = QByteArray::fromHex(line.left(64));
        if (sha.size() != 32)
            return std::nullopt;
        QByteArray name = line.mid(66);
        if (escaped) {
            QByteArray plain;
            for (qsizetype i = 0; i < name.size(); ++i) {
                if (name[i] == '\\' && i + 1 < name.size()) {
                    const char c = name[++i];
                    plain += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
                } else {
                    plain += name[i];
                }
            }
            name = plain;
        }
        sums.insert(QString::fromUtf8(name), sha);
    }
    return sums;
}

QString cleanAbsolute(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool liesUnder(const QString& path, const QString& folder) {
    const QString p = cleanAbsolute(path);
    const QString f = cleanAbsolute(folder);
    return p == f || p.startsWith(f == u"/"_s ? f : f + QLatin1Char('/'));
}

class Backup {
public:
    Backup(FileSystem& files, QString destination, const BackupObserver& observer)
        : files_(files)
        , destination_(std::move(destination))
        , observer_(observer) {}

    bool cancelled() const { return cancelled_; }

    BackupLine recording(const QString& cardFolder, const QString& name);
    BackupLine settings(const QString& cardPath);

private:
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
    std::optional<Stop> copyFile(const QString& from, const QString& to, const QString& name,
                                 QByteArray& sha, std::int64_t& size);
    std::optional<Stop> writeFile(const QString& path, const QString& name,
                                  const QByteArray& bytes);
    std::optional<Stop> verify(const QString& cardPath, const QString& copyPath,
                               const QString& name, const QByteArray& sha);
    std::optional<Sums> sumsOf(const QString& folder);
    std::optional<Stop> findNames(const QString& name, QStringList& taken, QString& freeName);
    void removeWorkFolder(const QString& work);
    BackupLine failed(BackupLine line, const Stop& stop);

    FileSystem& files_;
    QString destination_;
    const BackupObserver& observer_;
    bool cancelled_ = false;
};

std::optional<Stop> Backup::hashFile(const QString& path, const QString& name, QByteArray& sha,
                                     std::int64_t& size, const ChunkHandler& onChunk) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::int64_t offset = 0;
    std::int64_t fileSize = 0;
    QByteArray bytes;
    do {
        if (const FileError error = files_.read(path, offset, ChunkSize, bytes, fileSize);
            error != FileError::None)
            return Stop{name, u"read"_s, error};
        if (onChunk) {
            if (auto stop = onChunk(bytes))
                return stop;
        }
        hash.addData(bytes);
        offset += bytes.size();
        if (!goOn())
            return Stop{name, {}, FileError::None, true};
    } while (offset < fileSize && !bytes.isEmpty());
    sha = hash.result();
    size = offset;
    return std::nullopt;
}

std::optional<Stop> Backup::copyFile(const QString& from, const QString& to, const QString& name,
                                     QByteArray& sha, std::int64_t& size) {
    std::unique_ptr<WritableFile> file;
    if (const FileError error = files_.createFile(to, std::nullopt, file); error != FileError::None)
        return Stop{name, u"create"_s, error};
    const auto write = [&](const QByteArray& chunk) -> std::optional<Stop> {
        if (const FileError error = file->write(chunk); error != FileError::None)
            return Stop{name, u"write"_s, error};
        return std::nullopt;
    };
    if (auto stop = hashFile(from, name, sha, size, write))
        return stop;
    if (const FileError error = file->sync(); error != FileError::None)
        return Stop{name, u"sync"_s, error};
    if (const FileError error = file->close(); error != FileError::None)
        return Stop{name, u"close"_s, error};
    return std::nullopt;
}

std::optional<Stop> Backup::writeFile(const QString& path, const QString& name,
                                      const QByteArray& bytes) {
    std::unique_ptr<WritableFile> file;
    if (const FileError error = files_.createFile(path, std::nullopt, file);
        error != FileError::None)
        return Stop{name, u"create"_s, error};
    if (const FileError error = file->write(bytes); error != FileError::None)
        return Stop{name, u"write"_s, error};
    if (const FileError error = file->sync(); error != FileError::None)
        return Stop{name, u"sync"_s, error};
    if (const FileError error = file->close(); error != FileError::None)
        return Stop{name, u"close"_s, error};
    return std::nullopt;
}

// The copy and a fresh read of the card must both give the bytes that were written.
std::optional<Stop> Backup::verify(const QString& cardPath, const QString& copyPath,
                                   const QString& name, const QByteArray& sha) {
    QByteArray again;
    std::int64_t size = 0;
    if (auto stop = hashFile(cardPath, name, again, size))
        return stop;
    if (again != sha)
        return Stop{name, u"verify against the card"_s, FileError::Other};
    if (auto stop = hashFile(copyPath, name, again, size))
        return stop;
    if (again != sha)
        return Stop{name, u"verify the copy"_s, FileError::Other};
    return std::nullopt;
}

std::optional<Sums> Backup::sumsOf(const QString& folder) {
    QByteArray text;
    std::int64_t size = 0;
    if (files_.read(joinPath(folder, ChecksumFileName), 0, 1024 * 1024, text, size) !=
        FileError::None)
        return std::nullopt;
    return parseSums(text);
}

// Best effort: a card pulled meanwhile may leave the working folder; it never bears a final name
// and the next run clears it.
void Backup::removeWorkFolder(const QString& work) {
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
    for (int n = 1; n <= MaxVariants && freeName.isEmpty(); ++n) {
        const QString candidate = variantName(name, n);
        FileStatus status;
        const FileError error = files_.status(joinPath(destination_, candidate), status);
        if (error == FileError::NotFound)
            freeName = candidate;
        else if (error == FileError::None)
            taken.append(candidate);
        else
            return Stop{candidate, u"look at"_s, error};
    }
    return std::nullopt;
}

BackupLine Backup::failed(BackupLine line, const Stop& stop) {
    line.status = BackupLine::Status::Failed;
    line.failedFile = stop.file;
    line.failedStep = stop.step;
    line.error = stop.error;
    return line;
}

BackupLine Backup::recording(const QString& cardFolder, const QString& name) {
    BackupLine line;
    line.name = name;
    QList<FolderEntry> entries;
    if (const FileError error = files_.list(cardFolder, entries); error != FileError::None)
        return failed(line, Stop{{}, u"list"_s, error});
    QStringList names;
    for (const FolderEntry& entry : entries) {
        if (entry.kind == EntryKind::File)
            names.append(entry.name);
    }
    std::sort(names.begin(), names.end(), listingLess);

    // The names already taken under the backup folder, and the first free one.
    QStringList taken;
    QString freeName;
    if (auto stop = findNames(name, taken, freeName))
        return failed(line, *stop);

    Sums cardSums;
    if (!taken.isEmpty()) {
        for (const QString& file : names) {
            QByteArray sha;
            std::int64_t size = 0;
            if (auto stop = hashFile(joinPath(cardFolder, file), file, sha, size))
                return failed(line, *stop);
            cardSums.insert(file, sha);
        }
        for (const QString& candidate : taken) {
            if (const auto sums = sumsOf(joinPath(destination_, candidate)); sums == cardSums) {
                line.status = BackupLine::Status::AlreadyThere;
                line.destination = candidate;
                return line;
            }
        }
    }
    if (freeName.isEmpty())
        return failed(line, Stop{{}, u"find a free name"_s, FileError::AlreadyExists});
    line.destination = freeName;

    const QString work = joinPath(destination_, WorkPrefix + freeName);
    FileStatus status;
    // A working folder left by an earlier run that was stopped goes first.
    if (const FileError error = files_.status(work, status); error == FileError::None)
        removeWorkFolder(work);
    else if (error != FileError::NotFound)
        return failed(line, Stop{{}, u"look at the working folder"_s, error});
    if (const FileError error = files_.createFolder(work, FolderPermissions);
        error != FileError::None)
        return failed(line, Stop{{}, u"create the working folder"_s, error});

    auto fail = [&](const Stop& stop) {
        removeWorkFolder(work);
        return failed(line, stop);
    };
    Sums written;
    for (const QString& file : names) {
        QByteArray sha;
        std::int64_t size = 0;
        if (auto stop = copyFile(joinPath(cardFolder, file), joinPath(work, file), file, sha, size))
            return fail(*stop);
        if (cardSums.contains(file) && cardSums.value(file) != sha)
            return fail(Stop{file, u"verify against the card"_s, FileError::Other});
        written.insert(file, sha);
        ++line.files;
        line.bytes += size;
    }
    for (const QString& file : names) {
        if (auto stop =
                verify(joinPath(cardFolder, file), joinPath(work, file), file, written.value(file)))
            return fail(*stop);
    }
    if (auto stop =
            writeFile(joinPath(work, ChecksumFileName), ChecksumFileName, sumsText(written)))
        return fail(*stop);
    if (const FileError error = files_.syncFolder(work); error != FileError::None)
        return fail(Stop{{}, u"sync"_s, error});
    if (const FileError error = files_.rename(work, joinPath(destination_, freeName));
        error != FileError::None)
        return fail(Stop{{}, u"rename"_s, error});
    // Whole under its name, but the name itself may not survive a power cut yet.
    if (const FileError error = files_.syncFolder(destination_); error != FileError::None)
        return failed(line, Stop{{}, u"sync"_s, error});
    line.status = BackupLine::Status::Copied;
    return line;
}

BackupLine Backup::settings(const QString& cardPath) {
    BackupLine line;
    line.name = SettingsName;
    QByteArray cardSha;
    std::int64_t size = 0;
    QStringList taken;
    QString freeName;
    if (auto stop = findNames(SettingsName, taken, freeName))
        return failed(line, *stop);
    if (!taken.isEmpty()) {
        if (auto stop = hashFile(cardPath, SettingsName, cardSha, size))
            return failed(line, *stop);
        for (const QString& candidate : taken) {
            QByteArray sha;
            std::int64_t ignored = 0;
            if (!hashFile(joinPath(destination_, candidate), candidate, sha, ignored) &&
                sha == cardSha) {
                line.status = BackupLine::Status::AlreadyThere;
                line.destination = candidate;
                return line;
            }
            if (cancelled_)
                return failed(line, Stop{{}, {}, FileError::None, true});
        }
    }
    if (freeName.isEmpty())
        return failed(line, Stop{{}, u"find a free name"_s, FileError::AlreadyExists});
    line.destination = freeName;

    const QString work = joinPath(destination_, WorkPrefix + freeName);
    FileStatus status;
    if (const FileError error = files_.status(work, status); error == FileError::None)
        (void)files_.remove(work);
    else if (error != FileError::NotFound)
        return failed(line, Stop{{}, u"look at the working file"_s, error});
    auto fail = [&](const Stop& stop) {
        (void)files_.remove(work);
        return failed(line, stop);
    };
    QByteArray sha;
    if (auto stop = copyFile(cardPath, work, SettingsName, sha, size))
        return fail(*stop);
    if (!taken.isEmpty() && sha != cardSha)
        return fail(Stop{SettingsName, u"verify against the card"_s, FileError::Other});
    if (auto stop = verify(cardPath, work, SettingsName, sha))
        return fail(*stop);
    if (const FileError error = files_.rename(work, joinPath(destination_, freeName));
        error != FileError::None)
        return fail(Stop{{}, u"rename"_s, error});
    if (const FileError error = files_.syncFolder(destination_); error != FileError::None)
        return failed(line, Stop{{}, u"sync"_s, error});
    line.status = BackupLine::Status::Copied;
    line.files = 1;
    line.bytes = size;
    return line;
}

QString sizeText(std::int64_t bytes) {
    if (bytes < 1024)
        return u"%1 bytes"_s.arg(bytes);
    if (bytes < 1024 * 1024)
        return u"%1 KB"_s.arg(QString::number(static_cast<double>(bytes) / 1024.0, 'f', 1));
    return u"%1 MB"_s.arg(QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1));
}

} // namespace

int BackupReport::count(BackupLine::Status status) const {
    return static_cast<int>(
        std::count_if(lines.cbegin(), lines.cend(),
                      [status](const BackupLine& l) { return l.status == status; }));
}

BackupReport backupCard(FileSystem& files, const QString& cardRoot, const QString& destination,
                        const BackupObserver& observer) {
    BackupReport report;
    QList<FolderEntry> entries;
    CardFolderKind kind = CardFolderKind::RecordFolder;
    if (FileError error = files.list(cardRoot, entries);
        error != FileError::None ||
        (error = cardFolderKind(files, cardRoot, entries, kind)) != FileError::None) {
        report.outcome = BackupReport::Outcome::CardUnreadable;
        report.error = error;
        return report;
    }
    QString recordFolder = cardRoot;
    QString settingsPath;
    if (kind == CardFolderKind::CardRoot) {
        recordFolder = cardRecordFolder(cardRoot);
        settingsPath = settingsFileOf(cardRoot);
        if (const FileError error = files.list(recordFolder, entries); error != FileError::None) {
            report.outcome = BackupReport::Outcome::CardUnreadable;
            report.error = error;
            return report;
        }
    }

    // The backup never goes onto the card it copies.
    const QString cardTop = kind == CardFolderKind::CardRoot ? cardRoot : recordFolder;
    if (liesUnder(destination, cardTop)) {
        report.outcome = BackupReport::Outcome::DestinationUnusable;
        report.error = FileError::PathAccess;
        return report;
    }
    FileStatus status;
    FileError error = files.status(destination, status);
    if (error == FileError::NotFound) {
        error = files.createFolder(destination, FolderPermissions);
        status.kind = EntryKind::Folder;
    }
    if (error == FileError::None && status.kind != EntryKind::Folder)
        error = FileError::PathAccess;
    if (error != FileError::None) {
        report.outcome = BackupReport::Outcome::DestinationUnusable;
        report.error = error;
        return report;
    }

    QList<std::pair<QString, QString>> recordings; // folder, name
    if (kind == CardFolderKind::Recording) {
        QString name = cleanAbsolute(cardRoot).section(QLatin1Char('/'), -1);
        recordings.append({cardRoot, name});
    } else {
        std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
            return listingLess(a.name, b.name);
        });
        for (const FolderEntry& entry : entries) {
            if (entry.kind == EntryKind::Folder && !isHiddenName(entry.name))
                recordings.append({joinPath(recordFolder, entry.name), entry.name});
        }
    }
    // A card without setup.dat has nothing to copy; one whose setup.dat cannot be looked at
    // has a copy that failed.
    bool withSettings = false;
    FileError settingsError = FileError::None;
    if (!settingsPath.isEmpty()) {
        FileStatus settingsStatus;
        settingsError = files.status(settingsPath, settingsStatus);
        if (settingsError == FileError::NotFound)
            settingsError = FileError::None;
        withSettings = settingsError != FileError::None || settingsStatus.kind == EntryKind::File;
    }

    Backup backup(files, destination, observer);
    const int total = static_cast<int>(recordings.size()) + (withSettings ? 1 : 0);
    int done = 0;
    if (observer.progress)
        observer.progress(done, total);
    auto record = [&](const BackupLine& line) {
        if (backup.cancelled()) {
            report.outcome = BackupReport::Outcome::Cancelled;
            return false;
        }
        report.lines.append(line);
        if (observer.lineDone)
            observer.lineDone(line);
        if (observer.progress)
            observer.progress(++done, total);
        return true;
    };
    for (const auto& [folder, name] : recordings) {
        if (!record(backup.recording(folder, name)))
            return report;
    }
    if (withSettings && settingsError != FileError::None) {
        BackupLine line;
        line.name = SettingsName;
        line.failedStep = u"read"_s;
        line.failedFile = SettingsName;
        line.error = settingsError;
        record(line);
    } else if (withSettings) {
        record(backup.settings(settingsPath));
    }
    return report;
}

QString backupLineText(const BackupLine& line) {
    switch (line.status) {
    case BackupLine::Status::Copied: {
        const QString as =
            line.destination != line.name ? u" as %1"_s.arg(line.destination) : QString();
        return u"copied%1 (%2 %3, %4)"_s.arg(as)
            .arg(line.files)
            .arg(line.files == 1 ? u"file"_s : u"files"_s, sizeText(line.bytes));
    }
    case BackupLine::Status::AlreadyThere:
        return line.destination != line.name ? u"already there as %1"_s.arg(line.destination)
                                             : u"already there"_s;
    case BackupLine::Status::Failed:
        break;
    }
    const QString what = line.failedFile.isEmpty()
                             ? line.failedStep
                             : u"%1 %2"_s.arg(line.failedStep, line.failedFile);
    const QString why =
        line.failedStep.startsWith(u"verify"_s) ? u"contents differ"_s : fileErrorText(line.error);
    return u"failed: could not %1 (%2)"_s.arg(what, why);
}

QString backupLineTextJapanese(const BackupLine& line) {
    switch (line.status) {
    case BackupLine::Status::Copied: {
        const QString as =
            line.destination != line.name ? u"（%1 として）"_s.arg(line.destination) : QString();
        return u"コピーしました%1 %2 ファイル、%3"_s.arg(as)
            .arg(line.files)
            .arg(sizeText(line.bytes));
    }
    case BackupLine::Status::AlreadyThere:
        return line.destination != line.name ? u"コピー済みです（%1）"_s.arg(line.destination)
                                             : u"コピー済みです"_s;
    case BackupLine::Status::Failed:
        break;
    }
    return u"失敗しました: %1"_s.arg(backupLineText(line).mid(8));
}

} // namespace movra
