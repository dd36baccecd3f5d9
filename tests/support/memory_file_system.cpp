/*
 * Keeps a file tree in two hashes, one from absolute path to node and one from folder to the names
 * in it, and answers the file operations from them. add and erase change both hashes together and
 * so keep them in step. The file operations call cardGone before they look up a path; it counts
 * them and tells whether the card is still there. A file made by createFile works on the same
 * hashes and the same counter, so a pulled card can hit its writes, sync and close too.
 */
#include "support/memory_file_system.h"

#include <algorithm>

namespace movra::fakes {

// A file being written into the memory file system: its bytes land at each write.
class MemoryWritableFile final : public WritableFile {
public:
    MemoryWritableFile(MemoryFileSystem& files, QString path)
        : files_(files)
        , path_(std::move(path)) {}

    using WritableFile::write;
    FileError write(const char* data, qsizetype size) override {
        if (files_.cardGone())
            return FileError::DeviceUnavailable;
        // The node is looked up by path at each write rather than kept by pointer, because adding
        // another entry to a QHash may move its nodes.
        files_.nodes_[path_].bytes.append(data, size);
        return FileError::None;
    }
    FileError writeAt(std::int64_t offset, const char* data, qsizetype size) override {
        if (files_.cardGone())
            return FileError::DeviceUnavailable;
        QByteArray& bytes = files_.nodes_[path_].bytes;
        // Writing past the end fills the gap with zeros: 2 bytes at offset 6 of a 4-byte file give
        // 8 bytes, with bytes 4 and 5 zero. A write inside the file keeps its size.
        if (bytes.size() < offset + size)
            bytes.resize(offset + size, '\0');
        std::copy(data, data + size, bytes.begin() + offset);
        return FileError::None;
    }
    // The bytes are in the node already, so nothing is flushed, but the call still counts as an
    // operation at which the card can be pulled.
    FileError sync() override {
        return files_.cardGone() ? FileError::DeviceUnavailable : FileError::None;
    }
    FileError close() override {
        return files_.cardGone() ? FileError::DeviceUnavailable : FileError::None;
    }

private:
    // Held by reference: the file system must outlive the files it hands out.
    MemoryFileSystem& files_;
    QString path_;
};

MemoryFileSystem::MemoryFileSystem() {
    // The root goes in directly. add would look for its parent, which for "/" is "/" again, and
    // recurse without end.
    nodes_.insert(QStringLiteral("/"), Node{EntryKind::Folder, {}});
}

// Only trailing slashes go, and a lone "/" stays: "/a/b//" becomes "/a/b". Inner "//" and ".." are
// left as they are.
QString MemoryFileSystem::normalized(const QString& path) {
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

// Has a side effect, so an operation must call it exactly once, or later indexes shift. With
// pullCardAt(3), operations 0, 1 and 2 work and the fourth is the first to fail; -1 leaves the
// card in.
bool MemoryFileSystem::cardGone() {
    const int index = count_++;
    return pulledAt_ >= 0 && index >= pulledAt_;
}

// Gives no result: a relative, empty or taken path changes nothing, so callers that must report a
// failure look the path up afterwards.
void MemoryFileSystem::add(const QString& path, Node node) {
    const QString key = normalized(path);
    if (key.isEmpty() || !key.startsWith(QLatin1Char('/')) || nodes_.contains(key))
        return;
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash == 0 ? QStringLiteral("/") : key.left(slash);
    if (!nodes_.contains(parent))
        add(parent, Node{EntryKind::Folder, {}});
    // If something higher up is not a folder, the recursive call added no parent. value then gives
    // a default Node, whose kind is Other, and this entry is refused as well.
    if (nodes_.value(parent).kind != EntryKind::Folder)
        return;
    nodes_.insert(key, std::move(node));
    children_[parent].append(key.mid(slash + 1));
}

// Takes a normalized key and does not descend, so a folder must be empty before it comes here.
void MemoryFileSystem::erase(const QString& key) {
    nodes_.remove(key);
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    children_[slash == 0 ? QStringLiteral("/") : key.left(slash)].removeOne(key.mid(slash + 1));
}

void MemoryFileSystem::addFile(const QString& path, const QByteArray& bytes) {
    add(path, Node{EntryKind::File, bytes});
}

void MemoryFileSystem::addFolder(const QString& path) {
    add(path, Node{EntryKind::Folder, {}});
}

void MemoryFileSystem::addOther(const QString& path) {
    add(path, Node{EntryKind::Other, {}});
}

FileError MemoryFileSystem::list(const QString& folder, QList<FolderEntry>& entries) {
    entries.clear();
    if (cardGone())
        return FileError::DeviceUnavailable;
    const QString key = normalized(folder);
    const auto it = nodes_.constFind(key);
    if (it == nodes_.cend())
        return FileError::NotFound;
    if (it->kind != EntryKind::Folder)
        return FileError::PathAccess;
    // The root already ends in '/'; adding another would give "//name", which matches no key.
    const QString prefix = key == QStringLiteral("/") ? key : key + QLatin1Char('/');
    for (const QString& name : children_.value(key))
        entries.append(FolderEntry{name, nodes_.value(prefix + name).kind});
    return FileError::None;
}

FileError MemoryFileSystem::status(const QString& path, FileStatus& status) {
    status = FileStatus{};
    if (cardGone())
        return FileError::DeviceUnavailable;
    const auto it = nodes_.constFind(normalized(path));
    if (path.isEmpty() || it == nodes_.cend())
        return FileError::NotFound;
    status.kind = it->kind;
    status.size = it->bytes.size();
    status.permissions = 0644;
    return FileError::None;
}

FileError MemoryFileSystem::read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                                 QByteArray& bytes, std::int64_t& fileSize) {
    bytes.clear();
    fileSize = 0;
    if (cardGone())
        return FileError::DeviceUnavailable;
    const auto it = nodes_.constFind(normalized(path));
    if (path.isEmpty() || it == nodes_.cend())
        return FileError::NotFound;
    if (it->kind != EntryKind::File)
        return FileError::PathAccess;
    if (offset < 0 || maxBytes < 0)
        return FileError::Other;
    // Set only once the checks have passed, so after an error the caller sees size 0 and no bytes.
    fileSize = it->bytes.size();
    // Reading at or past the end succeeds with no bytes. For a 10-byte file, offset 8 and maxBytes
    // 4 give the last 2 bytes.
    if (offset < fileSize)
        bytes = it->bytes.mid(static_cast<qsizetype>(offset),
                              static_cast<qsizetype>(std::min(maxBytes, fileSize - offset)));
    return FileError::None;
}

FileError MemoryFileSystem::createFolder(const QString& path, std::uint32_t) {
    if (cardGone())
        return FileError::DeviceUnavailable;
    if (nodes_.contains(normalized(path)))
        return FileError::AlreadyExists;
    addFolder(path);
    // add makes the folders above as well, so NotFound here means a path that is not absolute or
    // one that runs through something other than a folder.
    return nodes_.contains(normalized(path)) ? FileError::None : FileError::NotFound;
}

FileError MemoryFileSystem::createFile(const QString& path, std::optional<std::uint32_t>,
                                       std::unique_ptr<WritableFile>& file) {
    file.reset();
    if (cardGone())
        return FileError::DeviceUnavailable;
    const QString key = normalized(path);
    if (nodes_.contains(key))
        return FileError::AlreadyExists;
    // The empty file is there at once, before the first write, and a second createFile for the
    // path gives AlreadyExists.
    addFile(key, {});
    if (!nodes_.contains(key))
        return FileError::NotFound;
    file = std::make_unique<MemoryWritableFile>(*this, key);
    return FileError::None;
}

FileError MemoryFileSystem::rename(const QString& from, const QString& to) {
    if (cardGone())
        return FileError::DeviceUnavailable;
    const QString source = normalized(from);
    const auto it = nodes_.constFind(source);
    if (it == nodes_.cend() || it->kind != EntryKind::File)
        return FileError::NotFound;
    // Copied before erase, which makes the iterator invalid.
    const QByteArray bytes = it->bytes;
    erase(source);
    const QString target = normalized(to);
    // add keeps an entry that is already there, so a file at the target has to go first for the
    // new bytes to land.
    if (nodes_.value(target).kind == EntryKind::File)
        erase(target);
    addFile(target, bytes);
    return FileError::None;
}

FileError MemoryFileSystem::remove(const QString& path) {
    if (cardGone())
        return FileError::DeviceUnavailable;
    const QString key = normalized(path);
    const auto it = nodes_.constFind(key);
    if (it == nodes_.cend())
        return FileError::NotFound;
    if (it->kind == EntryKind::Folder)
        return FileError::PathAccess;
    erase(key);
    return FileError::None;
}

FileError MemoryFileSystem::removeFolder(const QString& path) {
    if (cardGone())
        return FileError::DeviceUnavailable;
    const QString key = normalized(path);
    const auto it = nodes_.constFind(key);
    if (it == nodes_.cend())
        return FileError::NotFound;
    if (it->kind != EntryKind::Folder || !children_.value(key).isEmpty() || key == u"/")
        return FileError::PathAccess;
    // Removing a folder's last entry leaves an empty name list behind; it is dropped here along
    // with the folder.
    children_.remove(key);
    erase(key);
    return FileError::None;
}

FileError MemoryFileSystem::syncFolder(const QString&) {
    return cardGone() ? FileError::DeviceUnavailable : FileError::None;
}

FileError MemoryFileSystem::dropCachedPages(const QString& path) {
    if (cardGone())
        return FileError::DeviceUnavailable;
    return nodes_.contains(normalized(path)) ? FileError::None : FileError::NotFound;
}

// The time is not stored; the call only checks that the path exists.
FileError MemoryFileSystem::setModificationTime(const QString& path, std::int64_t) {
    if (cardGone())
        return FileError::DeviceUnavailable;
    return nodes_.contains(normalized(path)) ? FileError::None : FileError::NotFound;
}

FileError MemoryFileSystem::resolvePath(const QString& path, QString& resolved) {
    resolved.clear();
    if (cardGone())
        return FileError::DeviceUnavailable;
    const QString key = normalized(path);
    if (!nodes_.contains(key))
        return FileError::NotFound;
    resolved = key;
    return FileError::None;
}

} // namespace movra::fakes
