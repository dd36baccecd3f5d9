#pragma once

#include "platform/file_errors.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace movra {

// The path as the system names it.
QByteArray nativePath(const QString& path);

// errno as a FileError. A call that failed without saying why is still a failure.
FileError lastFileError();

// An open file descriptor, closed on every way out.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void reset(int fd = -1);
    // Closes and reports what close said: on some file systems the last write error comes here.
    FileError close();

private:
    int fd_ = -1;
};

// open(2) with O_CLOEXEC, again after an interruption.
int openFile(const QByteArray& path, int flags, mode_t mode = 0);

// Reads up to size bytes; fewer at the end of the file.
FileError readUpTo(int fd, char* data, qsizetype size, qsizetype& got);

// Writes all of data, again after an interruption: at the file position, or at offset when given
// (the file position then stays where it is).
FileError writeAll(int fd, const char* data, qsizetype size,
                   std::optional<std::int64_t> offset = std::nullopt);

} // namespace movra
