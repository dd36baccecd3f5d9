#pragma once

#include <QString>

namespace movra {

class FileSystem;
class ReadCache;

// True for an existing file; false for "", wildcards, folders and missing paths.
bool fileExists(FileSystem& files, const QString& path);
// The same answer, through the cache of a long operation.
bool fileExists(const QString& path, ReadCache& cache);

} // namespace movra
