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
    Other,
};

enum class FileOperation { Open, Read, Write, CreateFolder, Copy, List };

FileError fileErrorFromErrno(int errnoValue);

// Lets a test make a chosen operation on a chosen path fail with a chosen error. The real
// service never injects anything: errors come from the operation itself.
class FileErrors {
public:
    virtual ~FileErrors() = default;
    virtual FileError injected(FileOperation operation, const QString& path) const = 0;
};

class NoFileErrors final : public FileErrors {
public:
    FileError injected(FileOperation, const QString&) const override { return FileError::None; }
};

} // namespace movra
