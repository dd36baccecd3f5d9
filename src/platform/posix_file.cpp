#include "platform/posix_file.h"

#include "platform/file_system.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

FileError lastFileError() {
    const FileError error = fileErrorFromErrno(errno);
    return error == FileError::None ? FileError::Other : error;
}

void Descriptor::reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

FileError Descriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0)
        return FileError::None;
    return ::close(fd) == 0 ? FileError::None : lastFileError();
}

int openFile(const QByteArray& path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileError readUpTo(int fd, char* data, qsizetype size, qsizetype& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, static_cast<size_t>(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastFileError();
        if (n == 0)
            break;
        got += n;
    }
    return FileError::None;
}

FileError writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastFileError();
        if (n == 0)
            return FileError::Other;
        data += n;
        size -= n;
    }
    return FileError::None;
}

ReplacementFile::ReplacementFile(const QString& target)
    : target_(nativePath(target))
    , folder_(nativePath(folderOfPath(target)))
    , name_(nativePath(target.mid(folderOfPath(target).size()))) {}

ReplacementFile::~ReplacementFile() {
    file_.reset();
    if (!path_.isEmpty() && !committed_)
        ::unlink(path_.constData());
}

FileError ReplacementFile::create(std::optional<mode_t> permissions) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray candidate =
            folder_ + '.' + name_ + '.' +
            QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
        file_.reset(openFile(candidate, O_WRONLY | O_CREAT | O_EXCL, 0666));
        if (file_.isOpen()) {
            path_ = candidate;
            if (permissions)
                (void)::fchmod(file_.get(), *permissions);
            return FileError::None;
        }
        if (errno != EEXIST)
            return lastFileError();
    }
    return FileError::Other;
}

FileError ReplacementFile::write(const char* data, qsizetype size) {
    return writeAll(file_.get(), data, size);
}

QString ReplacementFile::path() const {
    return QFile::decodeName(path_);
}

FileError ReplacementFile::finish() {
    if (::fsync(file_.get()) != 0)
        return lastFileError();
    return file_.close();
}

FileError ReplacementFile::moveIntoPlace() {
    if (::rename(path_.constData(), target_.constData()) != 0)
        return lastFileError();
    committed_ = true;
    syncFolder();
    return FileError::None;
}

FileError ReplacementFile::commit() {
    if (const FileError error = finish(); error != FileError::None)
        return error;
    return moveIntoPlace();
}

// A file system that cannot sync a folder still renamed.
void ReplacementFile::syncFolder() const {
    const Descriptor folder(
        openFile(folder_.isEmpty() ? QByteArray(".") : folder_, O_RDONLY | O_DIRECTORY));
    if (folder.isOpen())
        (void)::fsync(folder.get());
}

} // namespace movra
