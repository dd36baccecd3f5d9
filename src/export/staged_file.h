#pragma once

#include "platform/file_errors.h"

#include <QByteArray>
#include <QString>

namespace movra {

class FileSystem;

// Writes bytes to a file at path through files: first into a hidden new file beside it, renamed
// to path only when every byte is written and on the disk (see ReplacementFile). On any failure
// the new file is removed (as far as the file system lets it), so nothing is ever left under
// path half-written. Returns the error of the step that failed.
FileError writeStagedFile(FileSystem& files, const QString& path, const QByteArray& bytes);

} // namespace movra
