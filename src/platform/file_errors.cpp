#include "platform/file_errors.h"

#include <cerrno>

namespace movra {

FileError fileErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return FileError::None;
    case ENOENT:
        return FileError::NotFound;
    // ENOMEDIUM is what an empty card slot answers; Linux has nothing closer to "not ready".
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO:
        return FileError::DeviceUnavailable;
    // A damaged sector or folder entry: the device is there and everything else on it may still
    // be read, so it is no "device not ready".
    case EIO:
        return FileError::ReadError;
    // A file held open by another program: Windows calls that a sharing violation and reports
    // it as permission denied, so the same message appears here.
    case EBUSY:
    case ETXTBSY:
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::PermissionDenied;
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileError::PathAccess;
    case EEXIST:
        return FileError::AlreadyExists;
    case ENOSPC:
    case EDQUOT:
        return FileError::DiskFull;
    default:
        return FileError::Other;
    }
}

QString fileErrorText(FileError error) {
    switch (error) {
    case FileError::None:
        return QStringLiteral("no error");
    case FileError::NotFound:
        return QStringLiteral("not found");
    case FileError::DeviceUnavailable:
        return QStringLiteral("device unavailable");
    case FileError::PermissionDenied:
        return QStringLiteral("permission denied");
    case FileError::DiskNotReady:
        return QStringLiteral("disk not ready");
    case FileError::PathAccess:
        return QStringLiteral("path not accessible");
    case FileError::DiskFull:
        return QStringLiteral("disk full");
    case FileError::AlreadyExists:
        return QStringLiteral("already exists");
    case FileError::ReadError:
        return QStringLiteral("read error");
    case FileError::Other:
        break;
    }
    return QStringLiteral("input/output error");
}

} // namespace movra
