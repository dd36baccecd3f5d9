#include "platform/replacement_file.h"

#include "platform/file_system.h"

#include <QRandomGenerator>

namespace movra {

ReplacementFile::ReplacementFile(FileSystem& files, const QString& target)
    : files_(files)
    , target_(target)
    , folder_(folderOfPath(target)) {}

ReplacementFile::~ReplacementFile() {
    file_.reset();
    if (!path_.isEmpty() && !committed_)
        (void)files_.remove(path_);
}

FileError ReplacementFile::create(std::optional<std::uint32_t> permissions) {
    const QString name = target_.mid(folder_.size());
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

FileError ReplacementFile::finish() {
    if (!file_)
        return FileError::Other;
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

} // namespace movra
