/*
 * Base classes for test file systems and files that pass each operation unchanged to an inner
 * object and return its result. A test derives from one and overrides just the operations it wants
 * to behave differently. The file system borrows its inner object, while the file owns its own.
 */
#pragma once

#include "platform/file_service.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace movra::fakes {

// Another file system's operations, for a test's file system to change some of them.
class ForwardingFileSystem : public FileSystem {
public:
    // Only a reference is kept, so inner must outlive this object.
    explicit ForwardingFileSystem(FileSystem& inner)
        : inner_(inner) {}

    FileError list(const QString& f, QList<FolderEntry>& e) override { return inner_.list(f, e); }
    FileError status(const QString& p, FileStatus& s) override { return inner_.status(p, s); }
    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override {
        return inner_.read(path, offset, maxBytes, bytes, fileSize);
    }
    FileError createFolder(const QString& p, std::uint32_t m) override {
        return inner_.createFolder(p, m);
    }
    FileError createFile(const QString& p, std::optional<std::uint32_t> m,
                         std::unique_ptr<WritableFile>& f) override {
        // The caller gets the inner file system's own file, not a ForwardingFile. To change
        // writes, syncs or closes, a derived class has to override this method too and put its own
        // wrapper around the file.
        return inner_.createFile(p, m, f);
    }
    FileError rename(const QString& a, const QString& b) override { return inner_.rename(a, b); }
    FileError remove(const QString& p) override { return inner_.remove(p); }
    FileError removeFolder(const QString& p) override { return inner_.removeFolder(p); }
    FileError syncFolder(const QString& f) override { return inner_.syncFolder(f); }
    FileError dropCachedPages(const QString& p) override { return inner_.dropCachedPages(p); }
    FileError setModificationTime(const QString& p, std::int64_t t) override {
        return inner_.setModificationTime(p, t);
    }
    FileError resolvePath(const QString& p, QString& r) override {
        return inner_.resolvePath(p, r);
    }

private:
    FileSystem& inner_;
};

// A file being written through another one, for a test's file to change some operations.
class ForwardingFile : public WritableFile {
public:
    // Takes over the file, which must not be null because every operation dereferences it.
    // Destroying the wrapper destroys the inner file as well.
    explicit ForwardingFile(std::unique_ptr<WritableFile> inner)
        : inner_(std::move(inner)) {}
    FileError write(const char* data, qsizetype size) override { return inner_->write(data, size); }
    FileError writeAt(std::int64_t offset, const char* data, qsizetype size) override {
        return inner_->writeAt(offset, data, size);
    }
    FileError sync() override { return inner_->sync(); }
    FileError close() override { return inner_->close(); }

private:
    std::unique_ptr<WritableFile> inner_;
};

} // namespace movra::fakes
