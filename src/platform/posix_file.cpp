#include "platform/posix_file.h"

#include <QFile>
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

FileError writeAll(int fd, const char* data, qsizetype size, std::optional<std::int64_t> offset) {
    while (size > 0) {
        const ssize_t n =
            offset ? ::pwrite(fd, data, static_cast<size_t>(size), static_cast<off_t>(*offset))
                   : ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastFileError();
        if (n == 0)
            return FileError::Other;
        data += n;
        size -= n;
        if (offset)
            *offset += n;
    }
    return FileError::None;
}

} // namespace movra
