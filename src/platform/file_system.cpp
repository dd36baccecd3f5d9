#include "platform/file_system.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

bool listingLess(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a.toUtf8() < b.toUtf8();
}

namespace {

enum class Kind { File, Folder };

// Reads a folder with readdir and fstatat: one pass, no QFileInfo per entry.
std::optional<QList<FileEntry>> listEntries(const QString& folder, Kind kind) {
    const QByteArray native = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(native.constData());
    if (dir == nullptr)
        return std::nullopt;
    const int dirFd = ::dirfd(dir);
    QList<FileEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            if (::fstatat(dirFd, name, &st, 0) != 0)
                continue;
            isFolder = S_ISDIR(st.st_mode);
            isFile = S_ISREG(st.st_mode);
        }
        if ((kind == Kind::File && isFile) || (kind == Kind::Folder && isFolder)) {
            const QString decoded = QFile::decodeName(name);
            entries.append(FileEntry{decoded, joinPath(folder, decoded)});
        }
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry& a, const FileEntry& b) { return listingLess(a.name, b.name); });
    return entries;
}

} // namespace

QList<FileEntry> listFiles(const QString& folder) {
    return listEntries(folder, Kind::File).value_or(QList<FileEntry>{});
}

std::optional<QList<FileEntry>> listSubfolders(const QString& folder) {
    return listEntries(folder, Kind::Folder);
}

bool isHiddenName(const QString& name) {
    return name.startsWith(QLatin1Char('.'));
}

std::optional<QList<FileEntry>> listVisibleSubfolders(const QString& folder) {
    std::optional<QList<FileEntry>> subfolders = listSubfolders(folder);
    if (subfolders)
        subfolders->removeIf([](const FileEntry& entry) { return isHiddenName(entry.name); });
    return subfolders;
}

FileError folderListingError(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(native.constData());
    if (dir == nullptr) {
        const FileError error = fileErrorFromErrno(errno);
        return error == FileError::None ? FileError::Other : error;
    }
    ::closedir(dir);
    return FileError::None;
}

FileError folderListingError(const QString& folder, const FileErrors& fileErrors) {
    const FileError injected = fileErrors.injected(FileOperation::List, folder);
    return injected != FileError::None ? injected : folderListingError(folder);
}

std::optional<std::int64_t> fileSize(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

bool folderExists(const QString& path) {
    if (path.isEmpty())
        return false;
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString folderOfPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace movra
