#include "platform/file_errors.h"

#include <QCoreApplication>
#include <cerrno>

namespace movra {

FileError fileErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return FileError::None;
    case ENOENT:
        return FileError::NotFound;
    // ENOMEDIUM is what an empty card slot answers; Linux has nothing closer to "not ready".
    // ENOTCONN ("transport endpoint is not connected") is what a card mounted through FUSE
    // answers once the process that served it is gone.
    case ENOMEDIUM:
    case ENOTCONN:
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

bool isCardLost(FileError error) {
    return error == FileError::DeviceUnavailable || error == FileError::DiskNotReady;
}

QString fileErrorText(FileError error) {
    switch (error) {
    case FileError::None:
        return QCoreApplication::translate("movra::FileErrors", "エラーはありません");
    case FileError::NotFound:
        return QCoreApplication::translate("movra::FileErrors", "見つかりません");
    case FileError::DeviceUnavailable:
        return QCoreApplication::translate("movra::FileErrors", "デバイスを使えません");
    case FileError::PermissionDenied:
        return QCoreApplication::translate("movra::FileErrors", "アクセスが拒否されました");
    case FileError::DiskNotReady:
        return QCoreApplication::translate("movra::FileErrors", "ディスクの準備ができていません");
    case FileError::PathAccess:
        return QCoreApplication::translate("movra::FileErrors", "パスにアクセスできません");
    case FileError::DiskFull:
        return QCoreApplication::translate("movra::FileErrors", "ディスクがいっぱいです");
    case FileError::AlreadyExists:
        return QCoreApplication::translate("movra::FileErrors", "すでにあります");
    case FileError::ReadError:
        return QCoreApplication::translate("movra::FileErrors", "読み取りエラー");
    case FileError::Other:
        break;
    }
    return QCoreApplication::translate("movra::FileErrors", "入出力エラー");
}

} // namespace movra
