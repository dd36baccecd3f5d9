#include "recording/file_helpers.h"

#include "recording/read_cache.h"

#include <QFile>
#include <sys/stat.h>

namespace movra {

namespace {

bool isPlainPath(const QString& path) {
    return !path.isEmpty() && !path.contains(QLatin1Char('*')) && !path.contains(QLatin1Char('?'));
}

} // namespace

bool fileExists(const QString& path, ReadCache* cache) {
    if (cache == nullptr)
        return fileExists(path);
    return isPlainPath(path) && cache->probe(path).exists;
}

bool fileExists(const QString& path) {
    if (!isPlainPath(path))
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return !S_ISDIR(st.st_mode);
}

} // namespace movra
