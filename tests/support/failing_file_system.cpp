/*
 * Stands in front of a real file system and makes chosen operations fail, so that tests can reach
 * error paths. An operation first goes through next(), which numbers it, logs it and picks the
 * error to inject; only without one does the call go on to inner_. Files made by createFile()
 * report their writes, syncs and closes to the same next(), so they share one numbering with the
 * rest. The rules, the count and the log are guarded by mutex_.
 */
#include "support/failing_file_system.h"

#include <algorithm>

namespace movra::fakes {

// One instance for the whole program, built on the first call; callers share it and must not
// delete it.
FileSystem& machineFiles() {
    static LinuxFileSystem files;
    return files;
}

// Builds a pattern for fail(): "/a/b.txt" gives "/a/.b.txt.*", which next() takes as the prefix
// "/a/.b.txt.". Without a slash lastIndexOf() gives -1, so the folder part is empty and the result
// is ".b.txt.*".
QString replacementsOf(const QString& target) {
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    return target.left(slash + 1) + QLatin1Char('.') + target.mid(slash + 1) + QStringLiteral(".*");
}

// These names start the lines of log(), so tests that compare log lines rely on them. The switch
// has no default, which lets a compiler warn when a new FileOp is not handled.
QString fileOpName(FileOp op) {
    switch (op) {
    case FileOp::List:
        return QStringLiteral("list");
    case FileOp::Status:
        return QStringLiteral("status");
    case FileOp::Read:
        return QStringLiteral("read");
    case FileOp::CreateFolder:
        return QStringLiteral("createFolder");
    case FileOp::CreateFile:
        return QStringLiteral("createFile");
    case FileOp::Write:
        return QStringLiteral("write");
    case FileOp::Sync:
        return QStringLiteral("sync");
    case FileOp::Close:
        return QStringLiteral("close");
    case FileOp::Rename:
        return QStringLiteral("rename");
    case FileOp::Remove:
        return QStringLiteral("remove");
    case FileOp::RemoveFolder:
        return QStringLiteral("removeFolder");
    case FileOp::SyncFolder:
        return QStringLiteral("syncFolder");
    case FileOp::DropCachedPages:
        return QStringLiteral("dropCachedPages");
    case FileOp::SetModificationTime:
        return QStringLiteral("setModificationTime");
    case FileOp::ResolvePath:
        return QStringLiteral("resolvePath");
    }
    return {};
}

namespace {

// A file being written through the failing file system: its writes, sync and close count too.
class FailingWritableFile final : public WritableFile {
public:
    // Keeps a reference to files, so the file system must outlive the file. The path stays the one
    // given at creation, even if the file is renamed while open.
    FailingWritableFile(FailingFileSystem& files, QString path, std::unique_ptr<WritableFile> inner)
        : files_(files)
        , path_(std::move(path))
        , inner_(std::move(inner)) {}

    using WritableFile::write;
    FileError write(const char* data, qsizetype size) override {
        if (const FileError error = files_.next(FileOp::Write, path_); error != FileError::None)
            return error;
        return inner_->write(data, size);
    }
    // Counts as FileOp::Write, so a rule for writes catches both kinds.
    FileError writeAt(std::int64_t offset, const char* data, qsizetype size) override {
        if (const FileError error = files_.next(FileOp::Write, path_); error != FileError::None)
            return error;
        return inner_->writeAt(offset, data, size);
    }
    FileError sync() override {
        if (const FileError error = files_.next(FileOp::Sync, path_); error != FileError::None)
            return error;
        return inner_->sync();
    }
    FileError close() override {
        // An injected failure still closes the inner file, so it isn't left open; its own result
        // is dropped in favour of the injected one.
        if (const FileError error = files_.next(FileOp::Close, path_); error != FileError::None) {
            (void)inner_->close();
            return error;
        }
        return inner_->close();
    }

private:
    FailingFileSystem& files_;
    QString path_;
    std::unique_ptr<WritableFile> inner_;
};

} // namespace

void FailingFileSystem::fail(FileOp op, const QString& pathOrEmptyForAny, FileError error) {
    const QMutexLocker lock(&mutex_);
    rules_.append(Rule{op, pathOrEmptyForAny, error});
}

void FailingFileSystem::failWhen(std::function<FileError(FileOp, const QString&)> rule) {
    const QMutexLocker lock(&mutex_);
    customRules_.append(std::move(rule));
}

// Indexes count from 0 after resetCount(). There is one such index at a time: a second call
// replaces the first.
void FailingFileSystem::failOperation(int index, FileError error) {
    const QMutexLocker lock(&mutex_);
    failIndex_ = index;
    failIndexError_ = error;
}

// Unlike failOperation(), this lasts: the operation at index and those after it give the error,
// whatever their kind or path.
void FailingFileSystem::pullCardAt(int index, FileError error) {
    const QMutexLocker lock(&mutex_);
    pulledAt_ = index;
    pulledError_ = error;
}

void FailingFileSystem::cutListing(const QString& folder, int count, FileError error) {
    const QMutexLocker lock(&mutex_);
    cuts_.append(Cut{folder, count, error});
}

// Drops the rules but leaves the count and the log alone; resetCount() does the reverse. A test
// that wants a fresh start with indexes from 0 needs both.
void FailingFileSystem::clear() {
    const QMutexLocker lock(&mutex_);
    rules_.clear();
    cuts_.clear();
    customRules_.clear();
    failIndex_ = -1;
    pulledAt_ = -1;
}

int FailingFileSystem::operationCount() const {
    const QMutexLocker lock(&mutex_);
    return count_;
}

QStringList FailingFileSystem::log() const {
    const QMutexLocker lock(&mutex_);
    return log_;
}

void FailingFileSystem::resetCount() {
    const QMutexLocker lock(&mutex_);
    count_ = 0;
    log_.clear();
}

FileError FailingFileSystem::next(FileOp op, const QString& path) {
    const QMutexLocker lock(&mutex_);
    // Failed operations take a number and a log line as well, since both happen before any rule is
    // looked at.
    const int index = count_++;
    log_.append(fileOpName(op) + QLatin1Char(' ') + path);
    if (pulledAt_ >= 0 && index >= pulledAt_)
        return pulledError_;
    if (index == failIndex_)
        return failIndexError_;
    // A rule for this path wins over a rule for any path; the latest rule wins among equals.
    FileError anyPath = FileError::None;
    // Walks from the newest rule to the oldest. The first match for this path ends the search,
    // even one whose error is None, so such a rule can exempt a path from an older or wider one.
    for (auto it = rules_.crbegin(); it != rules_.crend(); ++it) {
        const Rule& rule = *it;
        if (rule.op != op)
            continue;
        if (rule.path == path)
            return rule.error;
        if (rule.path.endsWith(QLatin1Char('*')) && path.startsWith(rule.path.chopped(1)))
            return rule.error;
        // Only remembered, because an older rule for this very path may still follow and must win.
        if (rule.path.isEmpty() && anyPath == FileError::None)
            anyPath = rule.error;
    }
    if (anyPath != FileError::None)
        return anyPath;
    // Asked last, in the order they were added. They run with mutex_ held, so a rule must not wait
    // for another thread that uses this file system.
    for (const auto& rule : customRules_) {
        if (const FileError error = rule(op, path); error != FileError::None)
            return error;
    }
    return FileError::None;
}

FileError FailingFileSystem::list(const QString& folder, QList<FolderEntry>& entries) {
    entries.clear();
    if (const FileError error = next(FileOp::List, folder); error != FileError::None)
        return error;
    const FileError error = inner_.list(folder, entries);
    // Taken only now, so the lock is not held during the real listing; next() has already released
    // its own.
    const QMutexLocker lock(&mutex_);
    for (const Cut& cut : cuts_) {
        if (cut.folder != folder || error != FileError::None)
            continue;
        // Sorted by name so that the same entries survive the cut on every run, whatever order the
        // disk gives.
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        // With five entries and a count of 3, the first three by name stay and the error comes
        // with them. A shorter listing stays whole but still gets the error.
        if (entries.size() > cut.count)
            entries.resize(cut.count);
        return cut.error;
    }
    return error;
}

FileError FailingFileSystem::status(const QString& path, FileStatus& status) {
    // Output is reset before next(), so an injected failure leaves no values from an earlier call.
    status = FileStatus{};
    if (const FileError error = next(FileOp::Status, path); error != FileError::None)
        return error;
    return inner_.status(path, status);
}

FileError FailingFileSystem::read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                                  QByteArray& bytes, std::int64_t& fileSize) {
    bytes.clear();
    fileSize = 0;
    if (const FileError error = next(FileOp::Read, path); error != FileError::None)
        return error;
    return inner_.read(path, offset, maxBytes, bytes, fileSize);
}

FileError FailingFileSystem::createFolder(const QString& path, std::uint32_t permissions) {
    if (const FileError error = next(FileOp::CreateFolder, path); error != FileError::None)
        return error;
    return inner_.createFolder(path, permissions);
}

FileError FailingFileSystem::createFile(const QString& path,
                                        std::optional<std::uint32_t> permissions,
                                        std::unique_ptr<WritableFile>& file) {
    file.reset();
    if (const FileError error = next(FileOp::CreateFile, path); error != FileError::None)
        return error;
    std::unique_ptr<WritableFile> inner;
    if (const FileError error = inner_.createFile(path, permissions, inner);
        error != FileError::None)
        return error;
    // Wrapped so that later calls on the open file can fail too, under the path it was created
    // with.
    file = std::make_unique<FailingWritableFile>(*this, path, std::move(inner));
    return FileError::None;
}

FileError FailingFileSystem::rename(const QString& from, const QString& to) {
    // Rules and the log see the target of a rename, not its source.
    if (const FileError error = next(FileOp::Rename, to); error != FileError::None)
        return error;
    return inner_.rename(from, to);
}

FileError FailingFileSystem::remove(const QString& path) {
    if (const FileError error = next(FileOp::Remove, path); error != FileError::None)
        return error;
    return inner_.remove(path);
}

FileError FailingFileSystem::removeFolder(const QString& path) {
    if (const FileError error = next(FileOp::RemoveFolder, path); error != FileError::None)
        return error;
    return inner_.removeFolder(path);
}

FileError FailingFileSystem::syncFolder(const QString& folder) {
    if (const FileError error = next(FileOp::SyncFolder, folder); error != FileError::None)
        return error;
    return inner_.syncFolder(folder);
}

FileError FailingFileSystem::dropCachedPages(const QString& path) {
    if (const FileError error = next(FileOp::DropCachedPages, path); error != FileError::None)
        return error;
    return inner_.dropCachedPages(path);
}

FileError FailingFileSystem::setModificationTime(const QString& path, std::int64_t modifiedNs) {
    if (const FileError error = next(FileOp::SetModificationTime, path); error != FileError::None)
        return error;
    return inner_.setModificationTime(path, modifiedNs);
}

FileError FailingFileSystem::resolvePath(const QString& path, QString& resolved) {
    resolved.clear();
    if (const FileError error = next(FileOp::ResolvePath, path); error != FileError::None)
        return error;
    return inner_.resolvePath(path, resolved);
}

} // namespace movra::fakes
