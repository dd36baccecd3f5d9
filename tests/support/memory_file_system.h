#pragma once

#include "platform/file_service.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace movra::fakes {

// A file system in memory: folders, files and "other" entries (which refuse to be read, as a
// pipe or a device on a card does), by absolute path. Optionally the card is pulled at an
// operation index: from then on every operation fails with DeviceUnavailable. Used where a real
// folder would be too slow, as in the fuzz targets.
class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem();

    // Adds an entry and the folders above it. A path that is taken already keeps its entry.
    void addFile(const QString& path, const QByteArray& bytes);
    void addFolder(const QString& path);
    void addOther(const QString& path);
    void pullCardAt(int index) { pulledAt_ = index; }
    int operationCount() const { return count_; }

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

private:
    struct Node {
        EntryKind kind = EntryKind::Other;
        QByteArray bytes;
    };
    friend class MemoryWritableFile;

    static QString normalized(const QString& path);
    bool cardGone();
    void add(const QString& path, Node node);
    void erase(const QString& key);

    QHash<QString, Node> nodes_;
    QHash<QString, QList<QString>> children_; // folder → names, in the order they were added
    int pulledAt_ = -1;
    int count_ = 0;
};

} // namespace movra::fakes
