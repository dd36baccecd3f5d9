/*
 * Converts file names between the system's bytes and QString without loss, and wraps the POSIX
 * calls for opening, reading, writing and closing. Decoding splits a name into runs of valid UTF-8
 * and single stray bytes, and encoding undoes exactly that split. The I/O functions repeat
 * interrupted calls and carry on after partial transfers; they turn errno into a FileError
 * straight after the failing call, before another call can overwrite it.
 */
#include "platform/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

namespace {

constexpr char16_t FirstKeptByte = 0xDC80; // the code unit that keeps byte 0x80
constexpr char16_t LastKeptByte = 0xDCFF;

// The length of the valid UTF-8 sequence at bytes[at], 0 when there is none (a stray continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
qsizetype utf8SequenceLength(const QByteArray& bytes, qsizetype at) {
    // Plain char may be signed, so without the cast a byte such as 0xE3 could compare as negative
    // and pass for ASCII.
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (qsizetype i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    // Some leads narrow the range of the second byte: E0 80..9F and F0 80..8F would be overlong,
    // ED A0..BF a surrogate, and F4 90 already U+110000.
    const unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80, and its
// second unit must not be taken for the kept byte 0x80.
bool isKeptByte(const QString& text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    return unit >= FirstKeptByte && unit <= LastKeptByte &&
           (at == 0 || !text[at - 1].isHighSurrogate());
}

} // namespace

QString nameFromNative(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // For the bytes 61 E9 62 this adds "a", the next line adds U+DCE9, and the new run starts
        // at index 2 with "b".
        text += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
        text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    text += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
    return text;
}

QByteArray nativePath(const QString& path) {
    QByteArray native;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!isKeptByte(path, at))
            continue;
        native += QStringView(path).mid(runStart, at - runStart).toUtf8();
        native += static_cast<char>(path[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    // Still 0 only when no kept byte was found, since each one moves runStart to at least 1.
    if (runStart == 0)
        return path.toUtf8();
    native += QStringView(path).mid(runStart).toUtf8();
    return native;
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

// The descriptor is forgotten before closing, so the destructor can't close the same number again,
// even when this close fails.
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
    // One read may return less than was asked for, so only a result of 0 counts as the end. On an
    // error, got still tells how many bytes arrived before it.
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
        // A write that takes nothing sets no error, and trying again could loop forever.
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
