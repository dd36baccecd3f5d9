#include "export/staged_file.h"

#include "platform/file_service.h"

#include <algorithm>
#include <memory>

namespace movra {

QString stagingNameOf(const QString& path) {
    return path + QStringLiteral(".part");
}

FileError writeStagedFile(FileSystem& files, const QString& path, const QByteArray& bytes) {
    const QString staging = stagingNameOf(path);
    std::unique_ptr<WritableFile> file;
    if (const FileError error = files.createFile(staging, std::nullopt, file);
        error != FileError::None)
        return error;
    // Large files go in slices, so that a full disk shows up at the slice that did not fit.
    constexpr qsizetype Slice = 1 << 20;
    FileError error = FileError::None;
    for (qsizetype at = 0; at < bytes.size() && error == FileError::None; at += Slice)
        error = file->write(bytes.constData() + at, std::min(Slice, bytes.size() - at));
    const FileError closed = file->close();
    file.reset();
    if (error == FileError::None)
        error = closed;
    if (error == FileError::None)
        error = files.rename(staging, path);
    if (error != FileError::None)
        files.remove(staging);
    return error;
}

} // namespace movra
