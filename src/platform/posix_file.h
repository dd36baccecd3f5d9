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

// Writes all of data, again after an interruption.
FileError writeAll(int fd, const char* data, qsizetype size);

// Replaces a file safely: the new content goes into a new file beside the target, which takes
// the target's name only when it is complete and on the card. Until then the target is
// untouched, and the new file is removed on every way out, so a failure, a crash or a pulled
// card leaves either the old file or the new one, never a half-written one.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file with the given permissions, or the usual ones for a new file.
    FileError create(std::optional<mode_t> permissions);
    FileError write(const char* data, qsizetype size);
    FileError write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // The new file's path, to read back what was written before it takes the target's place.
    QString path() const;

    // Makes the written bytes durable and closes the new file.
    FileError finish();
    // Renames the finished file over the target and makes the rename durable as well.
    FileError moveIntoPlace();
    // finish() and moveIntoPlace().
    FileError commit();

private:
    void syncFolder() const;

    QByteArray target_;
    QByteArray folder_;
    QByteArray name_;
    QByteArray path_;
    Descriptor file_;
    bool committed_ = false;
};

} // namespace movra
