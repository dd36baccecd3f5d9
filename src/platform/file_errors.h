#pragma once

#include <QString>

namespace movra {

// The error kinds that callers tell apart. Anything else is only a failure (Other).
enum class FileError {
    None,
    NotFound,          // 53
    DeviceUnavailable, // 68
    PermissionDenied,  // 70
    DiskNotReady,      // 71
    PathAccess,        // 75
    DiskFull,          // 0x80070070
    AlreadyExists,
    ReadError, // the medium is there, but what was asked for could not be read (EIO)
    Other,
};

FileError fileErrorFromErrno(int errnoValue);

// Whether the error itself says that the device is gone or fails (pulled, no medium, its FUSE
// process ended), whatever file was asked for. Other errors may mean that too: see CardPresence.
bool isCardLost(FileError error);

// The error in a few plain words for messages and logs ("disk full", "device unavailable").
QString fileErrorText(FileError error);

} // namespace movra
