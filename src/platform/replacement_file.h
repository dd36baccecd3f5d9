#pragma once

#include "platform/file_service.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace movra {

// Replaces a file safely: the new content goes into a new file beside the target, which takes
// the target's name only when it is complete and on the card. Until then the target is
// untouched, and the new file is removed on every way out, so a failure, a crash or a pulled
// card leaves either the old file or the new one, never a half-written one.
class ReplacementFile {
public:
    ReplacementFile(FileSystem& files, const QString& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file with the given permission bits, or the usual ones for a new file.
    // New files that an earlier replacement of the same target left behind go first.
    FileError create(std::optional<std::uint32_t> permissions);
    FileError write(const char* data, qsizetype size);
    // Writes bytes in slices, so that a full disk shows up at the slice that did not fit.
    FileError write(const QByteArray& bytes);
    // The new file's path, to read back what was written before it takes the target's place.
    QString path() const { return path_; }

    // Makes the written bytes durable and closes the new file.
    FileError finish();
    // Renames the finished file over the target and makes the rename durable as well.
    FileError moveIntoPlace();
    // finish() and moveIntoPlace().
    FileError commit();

    // Slices of write(QByteArray).
    static constexpr qsizetype Slice = 64 * 1024;

private:
    void removeLeftOvers(const QString& name);

    FileSystem& files_;
    QString target_;
    QString folder_;
    QString path_;
    std::unique_ptr<WritableFile> file_;
    bool committed_ = false;
};

// Writes bytes to a file at path through a ReplacementFile with the usual permissions of a new
// file: nothing is ever left under path half-written. The error of the step that failed.
FileError writeReplacingFile(FileSystem& files, const QString& path, const QByteArray& bytes);

} // namespace movra
