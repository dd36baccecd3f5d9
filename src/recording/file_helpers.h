#pragma once

#include <QString>

namespace movra {

class ReadCache;

// True for an existing file; false for "", wildcards, folders and missing paths.
bool fileExists(const QString& path);
// The same answer, through the cache of a long operation when there is one.
bool fileExists(const QString& path, ReadCache* cache);

} // namespace movra
