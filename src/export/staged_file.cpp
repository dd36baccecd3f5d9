#include "export/staged_file.h"

#include "platform/replacement_file.h"

#include <algorithm>

namespace movra {

FileError writeStagedFile(FileSystem& files, const QString& path, const QByteArray& bytes) {
    ReplacementFile file(files, path);
    if (const FileError error = file.create(std::nullopt); error != FileError::None)
        return error;
    // Large files go in slices, so that a full disk shows up at the slice that did not fit.
    constexpr qsizetype Slice = 1 << 20;
    for (qsizetype at = 0; at < bytes.size(); at += Slice) {
        if (const FileError error =
                file.write(bytes.constData() + at, std::min(Slice, bytes.size() - at));
            error != FileError::None)
            return error;
    }
    return file.commit();
}

} // namespace movra
