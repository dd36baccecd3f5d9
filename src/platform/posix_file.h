#pragma once

#include "platform/file_errors.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace movra {

// A name or path as the system gave it, kept byte for byte: valid UTF-8 is decoded, and each byte
// that is no part of valid UTF-8 (a name written by another system in Latin-1, say) becomes the
// lone code unit U+DC80..U+DCFF, which no UTF-8 text decodes to. nativePath gives the very bytes
// back, so a file listed under such a name can be opened again by it.
QString nameFromNative(const QByteArray& bytes);

// The path as the system names it: its UTF-8, and the bytes nameFromNative kept as they were.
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
