/*
 * Writes new content into a dot-named file beside the target and renames it over the target once
 * it is synced and closed. The calls go create, write, finish, moveIntoPlace. path_ is set by a
 * successful create and committed_ by a successful rename, and the destructor reads both to decide
 * whether the new file must go.
 */
#include "platform/replacement_file.h"

#include "platform/file_system.h"

#include <QRandomGenerator>
#include <algorithm>

namespace movra {

ReplacementFile::ReplacementFile(FileSystem& files, const QString& target)
    : files_(files)
    , target_(target)
    , folder_(folderOfPath(target)) {}

ReplacementFile::~ReplacementFile() {
    // The handle goes first, so that the file is not removed while this object still holds it.
    file_.reset();
    if (!path_.isEmpty() && !committed_)
        (void)files_.remove(path_);
}

namespace {

// A new file of an earlier replacement that was never finished: the card was pulled, or the
// program ended, before it could be renamed or removed.
bool isLeftOverReplacement(const QString& entry, const QString& targetName) {
    const QString prefix = QLatin1Char('.') + targetName + QLatin1Char('.');
    // For "a.txt" the entry ".a.txt.1f.tmp" matches. ".a.txt.tmp" does not: its 10 characters are
    // fewer than the 7 of the prefix plus 4, since both tests would share one dot.
    return entry.startsWith(prefix) && entry.endsWith(QStringLiteral(".tmp")) &&
           entry.size() > prefix.size() + 4;
}

} // namespace

void ReplacementFile::removeLeftOvers(const QString& name) {
    QList<FolderEntry> entries;
    // An empty folder_ means a bare file name, so the current folder is listed. A folder that
    // cannot be listed only skips the clean-up.
    if (files_.list(folder_.isEmpty() ? QStringLiteral(".") : folder_, entries) != FileError::None)
        return;
    for (const FolderEntry& entry : entries) {
        if (entry.kind == EntryKind::File && isLeftOverReplacement(entry.name, name))
            (void)files_.remove(folder_ + entry.name);
    }
}

FileError ReplacementFile::create(std::optional<std::uint32_t> permissions) {
    const QString name = target_.mid(folder_.size());
    removeLeftOvers(name);
    // Only a name clash is worth another draw; after 16 clashes the result is Other.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = folder_ + QLatin1Char('.') + name + QLatin1Char('.') +
                                  QString::number(QRandomGenerator::global()->generate(), 16) +
                                  QStringLiteral(".tmp");
        const FileError error = files_.createFile(candidate, permissions, file_);
        if (error == FileError::None) {
            path_ = candidate;
            return FileError::None;
        }
        if (error != FileError::AlreadyExists)
            return error;
    }
    return FileError::Other;
}

FileError ReplacementFile::write(const char* data, qsizetype size) {
    return file_ ? file_->write(data, size) : FileError::Other;
}

FileError ReplacementFile::write(const QByteArray& bytes) {
    // 100000 bytes go out as 65536 and 34464. An empty array succeeds without a write.
    for (qsizetype at = 0; at < bytes.size(); at += Slice) {
        if (const FileError error =
                write(bytes.constData() + at, std::min(Slice, bytes.size() - at));
            error != FileError::None)
            return error;
    }
    return FileError::None;
}

FileError ReplacementFile::finish() {
    if (!file_)
        return FileError::Other;
    // The close runs even after a failed sync, whose error wins. file_ is gone afterwards, so a
    // second finish() gives Other.
    FileError error = file_->sync();
    const FileError closed = file_->close();
    file_.reset();
    if (error == FileError::None)
        error = closed;
    return error;
}

FileError ReplacementFile::moveIntoPlace() {
    if (path_.isEmpty())
        return FileError::Other;
    if (const FileError error = files_.rename(path_, target_); error != FileError::None)
        return error;
    // From here on the destructor leaves path_ alone.
    committed_ = true;
    // A file system that cannot sync a folder still renamed.
    (void)files_.syncFolder(folder_);
    return FileError::None;
}

FileError ReplacementFile::commit() {
    if (const FileError error = finish(); error != FileError::None)
        return error;
    return moveIntoPlace();
}

FileError writeReplacingFile(FileSystem& files, const QString& path, const QByteArray& bytes) {
    ReplacementFile file(files, path);
    if (const FileError error = file.create(std::nullopt); error != FileError::None)
        return error;
    if (const FileError error = file.write(bytes); error != FileError::None)
        return error;
    return file.commit();
}

} // namespace movra
