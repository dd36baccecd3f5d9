#include "recording/read_cache.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

namespace {

// A descriptor that is always closed. O_NONBLOCK keeps a named pipe on the card from blocking
// the open; only regular files are read.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : fd_(path.isEmpty() ? -1
                             : ::open(QFile::encodeName(path).constData(),
                                      O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::optional<struct stat> status() const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            return std::nullopt;
        return st;
    }
    // Reads up to length bytes from offset; stops early only at the end of the file.
    std::optional<QByteArray> read(std::int64_t offset, std::int64_t length) const {
        QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
        std::int64_t done = 0;
        while (done < length) {
            const ssize_t got =
                ::pread(fd_, bytes.data() + done, static_cast<size_t>(length - done),
                        static_cast<off_t>(offset + done));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return std::nullopt;
            }
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(static_cast<qsizetype>(done));
        return bytes;
    }

private:
    int fd_;
};

FileProbe probeUnopenable(const QString& path) {
    FileProbe probe;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return probe;
    probe.exists = !S_ISDIR(st.st_mode);
    if (probe.exists)
        probe.size = static_cast<std::int64_t>(st.st_size);
    return probe;
}

} // namespace

FileProbe probeFile(const QString& path) {
    const ReadOnlyFile file(path);
    if (!file.isOpen())
        return probeUnopenable(path);
    // The common case costs one read: a head shorter than asked for ends at the end of the file,
    // so its length is the file's size. Folders and devices refuse the read and are looked at.
    auto head = file.read(0, HeadBytes);
    if (!head) {
        FileProbe probe;
        const auto st = file.status();
        if (!st || S_ISDIR(st->st_mode))
            return probe;
        probe.exists = true;
        probe.size = static_cast<std::int64_t>(st->st_size);
        return probe;
    }
    FileProbe probe;
    probe.exists = true;
    probe.size = head->size();
    probe.sizeIsExact = head->size() < HeadBytes;
    probe.head = std::move(head);
    return probe;
}

std::optional<QByteArray> readFileRange(const QString& path, std::int64_t offset,
                                        std::int64_t length) {
    if (offset < 0 || length < 0)
        return std::nullopt;
    const ReadOnlyFile file(path);
    if (!file.isOpen())
        return std::nullopt;
    const auto st = file.status();
    if (!st || !S_ISREG(st->st_mode) || offset + length > st->st_size)
        return std::nullopt;
    auto bytes = file.read(offset, length);
    if (!bytes || bytes->size() != length)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readFileStart(const QString& path, std::int64_t maxBytes) {
    const ReadOnlyFile file(path);
    if (!file.isOpen())
        return std::nullopt;
    const auto st = file.status();
    if (!st || !S_ISREG(st->st_mode))
        return std::nullopt;
    return file.read(0, std::min<std::int64_t>(st->st_size, maxBytes));
}

const FileProbe& ReadCache::probe(const QString& path) {
    auto it = probes_.find(path);
    if (it == probes_.end())
        it = probes_.insert(path, probeFile(path));
    return *it;
}

const std::optional<QByteArray>& ReadCache::text(const QString& path) {
    auto it = texts_.find(path);
    if (it == texts_.end())
        it = texts_.insert(path, readFileStart(path, TextBytes));
    return *it;
}

FileProbe probeFile(const QString& path, ReadCache* cache) {
    return cache != nullptr ? cache->probe(path) : probeFile(path);
}

std::optional<QByteArray> readTextFile(const QString& path, ReadCache* cache) {
    return cache != nullptr ? cache->text(path) : readFileStart(path, TextBytes);
}

} // namespace movra
