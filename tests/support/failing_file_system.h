#pragma once

#include "platform/file_service.h"
#include "recording/read_cache.h"

#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

namespace movra::fakes {

// The machine's file system for tests that need no failures. It keeps no state.
FileSystem& machineFiles();

// A read cache of its own for one call in a test: `readFrameInfo(path, info, params,
// FreshReads())`.
struct FreshReads {
    ReadCache cache{machineFiles()};
    operator ReadCache&() { return cache; }
};

// The paths of the temporary files that replace target safely: "<folder>/.<name>.*".
QString replacementsOf(const QString& target);

// The operations a FailingFileSystem counts and can fail. Write, Sync and Close are those of a
// file being written; their path is that file's.
enum class FileOp {
    List,
    Status,
    Read,
    CreateFolder,
    CreateFile,
    Write,
    Sync,
    Close,
    Rename,
    Remove,
    RemoveFolder,
    SyncFolder,
    DropCachedPages,
    SetModificationTime,
    ResolvePath
};

QString fileOpName(FileOp op);

// A file system over another (usually the machine's, on a temporary folder) whose operations fail
// on demand: a chosen error for a chosen operation and path, the n-th operation, or every
// operation from the n-th on as when the card is pulled. A failed operation does nothing. The
// thumbnails read from several threads: the count and the rules are guarded.
class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& inner)
        : inner_(inner) {}

    // Every op on path (any path when empty; every path that starts with the text before a
    // final '*') fails with error, until clear().
    void fail(FileOp op, const QString& pathOrEmptyForAny, FileError error);
    // A rule of the test's own: the error for an operation, None to let it run.
    void failWhen(std::function<FileError(FileOp, const QString&)> rule);
    // The operation with this index (counted from 0 since the last resetCount) fails with error.
    void failOperation(int index, FileError error);
    // From the operation with this index on, every operation fails with error: DeviceUnavailable
    // as a card reader reports an empty slot; NotFound as everything reads once the card is
    // unmounted; ReadError or Other (ENOTCONN of a FUSE card that lost its process) as the
    // device fails.
    void pullCardAt(int index, FileError error = FileError::DeviceUnavailable);
    // Listing folder (the path as listed) stops with error after its first count entries in
    // name order, as at a damaged folder entry: the entries before it come back with the error.
    void cutListing(const QString& folder, int count, FileError error);
    void clear();

    // Operations since the last resetCount, and their log ("read /path").
    int operationCount() const;
    QStringList log() const;
    void resetCount();

    FileError list(const QString& folder, QList<FolderEntry>& entries) override;
    FileError status(const QString& path, FileStatus& status) override;
    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override;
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

    // Counts the operation and answers the error it is to fail with (None to run it).
    FileError next(FileOp op, const QString& path);

private:
    struct Rule {
        FileOp op;
        QString path;
        FileError error;
    };

    FileSystem& inner_;
    mutable QMutex mutex_;
    QList<Rule> rules_;
    QList<std::function<FileError(FileOp, const QString&)>> customRules_;
    struct Cut {
        QString folder;
        int count;
        FileError error;
    };
    QList<Cut> cuts_;
    int failIndex_ = -1;
    FileError failIndexError_ = FileError::None;
    int pulledAt_ = -1;
    FileError pulledError_ = FileError::DeviceUnavailable;
    int count_ = 0;
    QStringList log_;
};

} // namespace movra::fakes

Q_DECLARE_METATYPE(movra::fakes::FileOp)
