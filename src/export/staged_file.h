#pragma once

#include "platform/file_errors.h"

#include <QByteArray>
#include <QString>

namespace movra {

class FileSystem;

// The name a file is written under until it is complete.
QString stagingNameOf(const QString& path);

// Writes bytes to a new file at path through files: first under the staging name, renamed to
// path only when every byte is written and the file closed. On any failure the staging file is
// removed (as far as the file system lets it), so nothing is ever left under path half-written.
// Returns the error of the step that failed.
FileError writeStagedFile(FileSystem& files, const QString& path, const QByteArray& bytes);

} // namespace movra
