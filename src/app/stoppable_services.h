#pragma once

#include "platform/file_service.h"
#include "platform/messages.h"

namespace movra {

// The message boxes of the program until the user ends it. An operation that is still finishing
// then (the start-up scan of a large folder, say) asks and tells nothing more: the box is not
// shown, and the answer is the one that changes nothing.
class StoppableMessages final : public Messages {
public:
    explicit StoppableMessages(Messages& boxes)
        : boxes_(boxes) {}

    void stop() { stopped_ = true; }
    MessageAnswer show(const MessageBoxSpec& box) override {
        if (!stopped_)
            return boxes_.show(box);
        return box.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }

private:
    Messages& boxes_;
    bool stopped_ = false;
};

// The file system, until it is stopped: from then on every operation fails at once and touches
// nothing. The program stops it when the user ends it during the start-up, so that the scan of
// the desktop folder, which only reads, runs out in a moment instead of reading on for minutes in
// a program that shows no window.
class StoppableFiles final : public FileSystem {
public:
    explicit StoppableFiles(FileSystem& files)
        : files_(files) {}

    void stop() { stopped_ = true; }

    FileError list(const QString& folder, QList<FolderEntry>& entries) override {
        return stopped_ ? Stopped : files_.list(folder, entries);
    }
    FileError status(const QString& path, FileStatus& status) override {
        return stopped_ ? Stopped : files_.status(path, status);
    }
    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override {
        return stopped_ ? Stopped : files_.read(path, offset, maxBytes, bytes, fileSize);
    }
    FileError createFolder(const QString& path, std::uint32_t permissions) override {
        return stopped_ ? Stopped : files_.createFolder(path, permissions);
    }
    FileError createFile(const QString& path, std::optional<std::uint32_t> permissions,
                         std::unique_ptr<WritableFile>& file) override {
        return stopped_ ? Stopped : files_.createFile(path, permissions, file);
    }
    FileError rename(const QString& from, const QString& to) override {
        return stopped_ ? Stopped : files_.rename(from, to);
    }
    FileError remove(const QString& path) override {
        return stopped_ ? Stopped : files_.remove(path);
    }
    FileError removeFolder(const QString& path) override {
        return stopped_ ? Stopped : files_.removeFolder(path);
    }
    FileError syncFolder(const QString& folder) override {
        return stopped_ ? Stopped : files_.syncFolder(folder);
    }
    FileError dropCachedPages(const QString& path) override {
        return stopped_ ? Stopped : files_.dropCachedPages(path);
    }
    FileError setModificationTime(const QString& path, std::int64_t modifiedNs) override {
        return stopped_ ? Stopped : files_.setModificationTime(path, modifiedNs);
    }
    FileError resolvePath(const QString& path, QString& resolved) override {
        return stopped_ ? Stopped : files_.resolvePath(path, resolved);
    }

private:
    static constexpr FileError Stopped = FileError::Other;

    FileSystem& files_;
    bool stopped_ = false;
};

} // namespace movra
