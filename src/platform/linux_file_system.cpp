/*
 * Carries out file operations with POSIX calls and turns their failures into FileError values.
 * Paths pass through nativePath on the way to the system, and names that come back pass through
 * nameFromNative. Reads share the readAt loop, while a created file is handed to the caller as a
 * PosixWritableFile that holds the open descriptor. Most failures are read from errno through
 * lastFileError, so that call has to come before anything else that may change errno.
 */
#include "platform/file_service.h"
#include "platform/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

namespace {

// An empty folder means the working folder here; opendir and open would refuse an empty path.
QByteArray nativeFolder(const QString& folder) {
    return nativePath(folder.isEmpty() ? QStringLiteral(".") : folder);
}

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

// The type that readdir supplies spares a stat call for plain files and folders. Links need one to
// learn the target's kind, and some file systems answer DT_UNKNOWN for everything. Pipes, sockets
// and devices stay Other.
FolderEntry entryOf(int folderFd, const dirent& entry) {
    FolderEntry result{nameFromNative(QByteArray(entry.d_name)), EntryKind::Other, false};
    switch (entry.d_type) {
    case DT_REG:
        result.kind = EntryKind::File;
        break;
    case DT_DIR:
        result.kind = EntryKind::Folder;
        break;
    case DT_UNKNOWN:
    case DT_LNK: {
        struct stat own {};
        // The first call looks at the entry itself, the second follows a link. A link to a folder
        // thus gives kind Folder with isLink set; a dangling one stays Other with isLink set.
        if (::fstatat(folderFd, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0)
            break; // gone meanwhile
        result.isLink = S_ISLNK(own.st_mode);
        struct stat st {};
        if (::fstatat(folderFd, entry.d_name, &st, 0) == 0)
            result.kind = kindOf(st.st_mode); // else a dangling link
        break;
    }
    default:
        break;
    }
    return result;
}

// Times before 1970 work too: half a second before is tv_sec -1 and tv_nsec 500'000'000, which
// gives -500'000'000.
std::int64_t nanosecondsOf(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

class PosixWritableFile final : public WritableFile {
public:
    explicit PosixWritableFile(int fd)
        : file_(fd) {}

    using WritableFile::write;
    FileError write(const char* data, qsizetype size) override {
        return writeAll(file_.get(), data, size);
    }
    FileError writeAt(std::int64_t offset, const char* data, qsizetype size) override {
        return writeAll(file_.get(), data, size, offset);
    }
    FileError sync() override {
        return ::fsync(file_.get()) == 0 ? FileError::None : lastFileError();
    }
    FileError close() override { return file_.close(); }

private:
    Descriptor file_;
};

// Reads length bytes from offset into bytes; fewer only at the end of the file.
FileError readAt(int fd, std::int64_t offset, qsizetype length, QByteArray& bytes) {
    // The full length is allocated before the first read, however short the file is, and cut to
    // what arrived at the end.
    bytes.resize(length);
    qsizetype done = 0;
    while (done < length) {
        // pread may return less than asked: for 10 bytes it can give 6, and the next pass asks for
        // 4 at offset + 6.
        const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<size_t>(length - done),
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // An error part-way drops what was read, so a caller gets no partial data along with
            // an error.
            bytes.clear();
            return lastFileError();
        }
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return FileError::None;
}

} // namespace

FileError LinuxFileSystem::list(const QString& folder, QList<FolderEntry>& entries) {
    entries.clear();
    DIR* dir = ::opendir(nativeFolder(folder).constData());
    if (dir == nullptr)
        return lastFileError();
    // This descriptor belongs to dir and is closed by closedir; it must not be closed on its own.
    const int folderFd = ::dirfd(dir);
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.append(entryOf(folderFd, *entry));
        // entryOf can leave errno set, for example by a dangling link. Without this reset, the end
        // of the folder would then look like a read error.
        errno = 0;
    }
    // readdir answers nullptr at the end and on an error; only an error sets errno. The entries
    // read before an error are kept: a damaged folder still shows what could be read.
    const FileError error = errno != 0 ? lastFileError() : FileError::None;
    ::closedir(dir);
    // The error was taken before closedir, which may change errno itself.
    return error;
}

FileError LinuxFileSystem::status(const QString& path, FileStatus& status) {
    status = FileStatus{};
    if (path.isEmpty())
        return FileError::NotFound;
    const QByteArray native = nativePath(path);
    struct stat own {};
    if (::lstat(native.constData(), &own) != 0)
        return lastFileError();
    // own describes the path itself and serves only isLink; the other fields come from st, which
    // for a link is its target. A dangling link therefore returns an error.
    struct stat st = own;
    if (S_ISLNK(own.st_mode) && ::stat(native.constData(), &st) != 0)
        return lastFileError();
    status.kind = kindOf(st.st_mode);
    status.size = static_cast<std::int64_t>(st.st_size);
    // Drops the file type bits: 0100644 becomes 0644.
    status.permissions = static_cast<std::uint32_t>(st.st_mode & 07777);
    status.isLink = S_ISLNK(own.st_mode);
    status.modifiedNs = nanosecondsOf(st.st_mtim);
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.inode = static_cast<std::uint64_t>(st.st_ino);
    return FileError::None;
}

FileError LinuxFileSystem::read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                                QByteArray& bytes, std::int64_t& fileSize) {
    bytes.clear();
    fileSize = 0;
    if (path.isEmpty())
        return FileError::NotFound;
    if (offset < 0 || maxBytes < 0)
        return FileError::Other;
    // O_NONBLOCK keeps a named pipe in a frame's place from stalling the open; O_NOFOLLOW refuses
    // a link (ELOOP, a path access error).
    const Descriptor file(openFile(nativePath(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.isOpen())
        return lastFileError();
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return lastFileError();
    // O_NONBLOCK lets a pipe or device get as far as this check, which turns it away before any
    // read.
    if (!S_ISREG(st.st_mode))
        return FileError::PathAccess;
    fileSize = static_cast<std::int64_t>(st.st_size);
    // With a size of 1000, offset 900 and maxBytes 200 this gives 100. An offset at or past the
    // end gives 0: no bytes and no error, with fileSize still reported.
    const std::int64_t length = std::clamp<std::int64_t>(fileSize - offset, 0, maxBytes);
    return readAt(file.get(), offset, static_cast<qsizetype>(length), bytes);
}

FileError LinuxFileSystem::readStart(const QString& path, std::int64_t maxBytes, QByteArray& bytes,
                                     bool& wholeFile) {
    bytes.clear();
    wholeFile = false;
    if (path.isEmpty())
        return FileError::NotFound;
    // The upper limit leaves room for the one extra byte asked for below.
    if (maxBytes < 0 || maxBytes >= std::numeric_limits<qsizetype>::max())
        return FileError::Other;
    const Descriptor file(openFile(nativePath(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.isOpen())
        return lastFileError();
    // One byte more than asked tells whether the file goes on. A folder (EISDIR) and a pipe
    // (ESPIPE) fail here, without a status call before the read.
    if (const FileError error = readAt(file.get(), 0, static_cast<qsizetype>(maxBytes + 1), bytes);
        error != FileError::None)
        return error;
    // With maxBytes 100, a file of 100 bytes yields 100 and is whole; a longer one yields 101, is
    // not whole, and the extra byte is cut off.
    wholeFile = bytes.size() <= maxBytes;
    bytes.truncate(static_cast<qsizetype>(maxBytes));
    return FileError::None;
}

FileError LinuxFileSystem::createFolder(const QString& path, std::uint32_t permissions) {
    // Makes one level only, and the process's umask is taken off permissions: 0777 under umask 022
    // becomes 0755.
    if (::mkdir(nativePath(path).constData(), static_cast<mode_t>(permissions)) != 0)
        return lastFileError();
    return FileError::None;
}

FileError LinuxFileSystem::createFile(const QString& path, std::optional<std::uint32_t> permissions,
                                      std::unique_ptr<WritableFile>& file) {
    file.reset();
    // O_EXCL makes this fail when the name exists, even as a link, so no existing file is
    // overwritten.
    const int fd = openFile(nativePath(path), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return lastFileError();
    // open's mode is cut by the umask, so exact permissions need this second call. Its failure is
    // ignored: the file is usable without them.
    if (permissions)
        (void)::fchmod(fd, static_cast<mode_t>(*permissions));
    // From here the writable file holds the descriptor.
    file = std::make_unique<PosixWritableFile>(fd);
    return FileError::None;
}

FileError LinuxFileSystem::rename(const QString& from, const QString& to) {
    // An existing file at the new path is replaced in one step. Both paths must lie on the same
    // file system.
    if (::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        return lastFileError();
    return FileError::None;
}

FileError LinuxFileSystem::remove(const QString& path) {
    // Removes a link itself, not its target.
    if (::unlink(nativePath(path).constData()) != 0)
        return lastFileError();
    return FileError::None;
}

FileError LinuxFileSystem::removeFolder(const QString& path) {
    // Succeeds only on an empty folder.
    if (::rmdir(nativePath(path).constData()) != 0)
        return lastFileError();
    return FileError::None;
}

FileError LinuxFileSystem::syncFolder(const QString& folder) {
    // A new or renamed entry is part of its folder, so syncing the file alone need not make the
    // name survive a power cut. O_DIRECTORY refuses anything but a folder.
    const Descriptor handle(openFile(nativeFolder(folder), O_RDONLY | O_DIRECTORY));
    if (!handle.isOpen())
        return lastFileError();
    return ::fsync(handle.get()) == 0 ? FileError::None : lastFileError();
}

FileError LinuxFileSystem::dropCachedPages(const QString& path) {
    const Descriptor file(openFile(nativePath(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.isOpen())
        return lastFileError();
    // Offset 0 and length 0 cover the whole file. Pages not yet written to disk are not dropped,
    // so sync the file first. The call returns its error instead of setting errno, hence
    // fileErrorFromErrno.
    const int error = ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_DONTNEED);
    return error == 0 ? FileError::None : fileErrorFromErrno(error);
}

FileError LinuxFileSystem::setModificationTime(const QString& path, std::int64_t modifiedNs) {
    struct timespec times[2]{};
    // Leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(modifiedNs / 1'000'000'000);
    times[1].tv_nsec = static_cast<long>(modifiedNs % 1'000'000'000);
    // Division rounds towards zero, but tv_nsec must not be negative. For -1 the division gives 0
    // s and -1 ns, which becomes -1 s and 999'999'999 ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1'000'000'000;
    }
    if (::utimensat(AT_FDCWD, nativePath(path).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return lastFileError();
    return FileError::None;
}

FileError LinuxFileSystem::resolvePath(const QString& path, QString& resolved) {
    resolved.clear();
    if (path.isEmpty())
        return FileError::NotFound;
    // realpath fails unless the whole path exists; resolvedPathOf relies on that to step up to the
    // next folder. Given nullptr, it allocates the buffer, which is copied and then freed below.
    char* real = ::realpath(nativePath(path).constData(), nullptr);
    if (real == nullptr)
        return lastFileError();
    resolved = nameFromNative(QByteArray(real));
    std::free(real); // NOLINT(cppcoreguidelines-no-malloc): realpath's buffer
    return FileError::None;
}

} // namespace movra
