#pragma once

#include "platform/file_errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace movra {

// What a name in a folder stands for, links followed.
enum class EntryKind { File, Folder, Other };

struct FolderEntry {
    QString name;
    EntryKind kind = EntryKind::Other;
    bool isLink = false; // the name is a symbolic link (kind is what it points to)
};

struct FileStatus {
    EntryKind kind = EntryKind::Other;
    std::int64_t size = 0;
    std::uint32_t permissions = 0; // the mode's permission bits (07777)
    bool isLink = false;           // the path itself is a symbolic link
    std::int64_t modifiedNs = 0;   // modification time, nanoseconds since 1970-01-01 UTC
    // Which file it is: the device that holds it and its number there (0 when not known). A
    // folder that a card was mounted on is another one once the card is unmounted.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// A file being written; closed (without error report) when dropped.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual FileError write(const char* data, qsizetype size) = 0;
    FileError write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Writes at offset, the file growing as needed, without moving where write() goes on: for
    // writers that come back to fill in a header (the videos of the export).
    virtual FileError writeAt(std::int64_t offset, const char* data, qsizetype size) = 0;
    // Makes what was written durable.
    virtual FileError sync() = 0;
    // Closes and reports what the close said: on some file systems the last write error comes
    // here.
    virtual FileError close() = 0;
};

// Every file and folder operation the program makes on a card (and on any other folder it reads
// or writes) goes through this service, so that a test can make any of them fail the way a
// damaged or pulled card does. Errors are the kinds of FileError; anything else is Other.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The names of a folder (not "." and ".."), in no particular order.
    virtual FileError list(const QString& folder, QList<FolderEntry>& entries) = 0;
    // What a path stands for, links followed.
    virtual FileError status(const QString& path, FileStatus& status) = 0;
    // Up to maxBytes bytes of a regular file from offset on (fewer at its end), and the file's
    // size. Anything but a regular file is refused with PathAccess, and so is a symbolic link:
    // a link on a card is never followed out of it. Never blocks on a pipe.
    virtual FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                           QByteArray& bytes, std::int64_t& fileSize) = 0;
    // The first maxBytes bytes of a file (fewer when it is shorter), and whether they are all of
    // it. A link is refused as by read(). This is the look that loading a recording takes at
    // every frame, so it costs one open and one read: it does not ask for the file's kind first;
    // a folder or a pipe fails on the read itself. Never blocks on a pipe.
    virtual FileError readStart(const QString& path, std::int64_t maxBytes, QByteArray& bytes,
                                bool& wholeFile);
    virtual FileError createFolder(const QString& path, std::uint32_t permissions) = 0;
    // Creates a file that must not exist yet, with the given permission bits or the usual ones
    // for a new file.
    virtual FileError createFile(const QString& path, std::optional<std::uint32_t> permissions,
                                 std::unique_ptr<WritableFile>& file) = 0;
    // Renames a file, replacing the target when there is one.
    virtual FileError rename(const QString& from, const QString& to) = 0;
    // Removes a file.
    virtual FileError remove(const QString& path) = 0;
    // Removes an empty folder.
    virtual FileError removeFolder(const QString& path) = 0;
    // Makes the folder's entries (a rename into it) durable.
    virtual FileError syncFolder(const QString& folder) = 0;
    // Drops the file's cached pages, so that the next read comes from the medium and not from
    // memory. Written pages must have been synced first.
    virtual FileError dropCachedPages(const QString& path) = 0;
    // Sets the modification time of a file or folder (a link itself is never followed).
    virtual FileError setModificationTime(const QString& path, std::int64_t modifiedNs) = 0;
    // The path with every link, "." and ".." resolved, as the system sees it.
    virtual FileError resolvePath(const QString& path, QString& resolved) = 0;
};

// The machine's own file system: POSIX calls, errno as FileError.
class LinuxFileSystem final : public FileSystem {
public:
    FileError list(const QString& folder, QList<FolderEntry>& entries) override;
    FileError status(const QString& path, FileStatus& status) override;
    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override;
    FileError readStart(const QString& path, std::int64_t maxBytes, QByteArray& bytes,
                        bool& wholeFile) override;
    FileError createFolder(const QString& path, std::uint32_t permissions) override;
    FileError createFile(const QString& path, std::optional<std::uint32_t> permissions,
                         std::unique_ptr<WritableFile>& file) override;
    FileError rename(const QString& from, const QString& to) override;
    FileError remove(const QString& path) override;
    FileError removeFolder(const QString& path) override;
    FileError syncFolder(const QString& folder) override;
    FileError dropCachedPages(const QString& path) override;
    FileError setModificationTime(const QString& path, std::int64_t modifiedNs) override;
    FileError resolvePath(const QString& path, QString& resolved) override;
};

} // namespace movra
