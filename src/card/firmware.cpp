#include "card/firmware.h"

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/special_folders.h"
#include "recording/file_helpers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// A file descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports what close said: on some file systems a failed write shows up only
    // here.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 ? 0 : ::close(fd);
    }
    void reset() { (void)close(); }

private:
    int fd_;
};

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// Opens a regular file for reading. O_NONBLOCK keeps a named pipe from stalling the open; it has
// no effect on a regular file.
Descriptor openRegularFile(const QString& path) {
    Descriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Descriptor();
    return file;
}

// Fills buffer from offset on; false when the file ends first or a read fails.
bool readExactly(int fd, char* buffer, std::size_t length, off_t offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, buffer + done, length - done, offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

// The first bytes of a regular file, up to length (fewer when it is shorter); nullopt when it
// cannot be opened or read.
std::optional<QByteArray> readStart(const QString& path, std::size_t length) {
    const Descriptor file = openRegularFile(path);
    if (!file.valid())
        return std::nullopt;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(file.get(), bytes.data() + done, length - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

// The errno of the last failed call as one of the kinds the messages tell apart.
FileError lastError() {
    const FileError error = fileErrorFromErrno(errno);
    return error == FileError::None ? FileError::Other : error;
}

FileError readWhole(const QString& path, QByteArray& bytes) {
    Descriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return lastError();
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return lastError();
    if (!S_ISREG(st.st_mode))
        return FileError::PathAccess;
    bytes.resize(qsizetype(st.st_size));
    errno = 0;
    if (!readExactly(file.get(), bytes.data(), std::size_t(bytes.size()), 0))
        return errno != 0 ? lastError() : FileError::Other; // the file shrank meanwhile
    return FileError::None;
}

FileError writeAll(int fd, const QByteArray& bytes, const QString& target,
                   const FileErrors& fileErrors) {
    constexpr qsizetype Chunk = 64 * 1024;
    qsizetype done = 0;
    bool first = true;
    while (done < bytes.size()) {
        const std::size_t length = std::size_t(std::min(Chunk, bytes.size() - done));
        const ssize_t put = ::write(fd, bytes.constData() + done, length);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return lastError();
        done += put;
        if (first) {
            first = false;
            if (const FileError injected = fileErrors.injected(FileOperation::Write, target);
                injected != FileError::None)
                return injected;
        }
    }
    return FileError::None;
}

// True when the file at path holds exactly expected.
bool holdsExactly(const QString& path, const QByteArray& expected) {
    const Descriptor file = openRegularFile(path);
    struct stat st {};
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || st.st_size != off_t(expected.size()))
        return false;
    QByteArray actual(expected.size(), Qt::Uninitialized);
    return readExactly(file.get(), actual.data(), std::size_t(actual.size()), 0) &&
           actual == expected;
}

// A temporary file beside the image, removed unless it was renamed into place.
class TemporaryImage {
public:
    explicit TemporaryImage(const QString& folder)
        : pattern_(nativePath(joinPath(folder, u"."_s + FirmwareImageName + u".XXXXXX"_s)))
        , file_(::mkostemp(pattern_.data(), O_CLOEXEC))
        , createError_(file_.valid() ? FileError::None : lastError()) {
        if (file_.valid()) {
            path_ = QFile::decodeName(pattern_);
            // mkostemp makes it private to us; the image should read like any copied file.
            (void)::fchmod(file_.get(), 0644);
        }
    }
    TemporaryImage(const TemporaryImage&) = delete;
    TemporaryImage& operator=(const TemporaryImage&) = delete;
    ~TemporaryImage() {
        file_.reset();
        if (!path_.isEmpty())
            (void)::unlink(nativePath(path_).constData());
    }

    // None when the file was made, else why not.
    FileError createError() const { return createError_; }
    int fd() const { return file_.get(); }
    const QString& path() const { return path_; }

    // Makes the written bytes durable before anything depends on them.
    FileError finishWriting() {
        if (::fsync(file_.get()) != 0)
            return lastError();
        if (file_.close() != 0)
            return lastError();
        return FileError::None;
    }
    FileError renameOver(const QString& target) {
        if (::rename(nativePath(path_).constData(), nativePath(target).constData()) != 0)
            return lastError();
        path_.clear();
        return FileError::None;
    }

private:
    QByteArray pattern_;
    Descriptor file_;
    FileError createError_;
    QString path_;
};

// Makes the rename itself durable, so that pulling the card right after the message does not
// bring the old image back. The image is already in place, so a failure here changes nothing.
void syncFolder(const QString& folder) {
    const Descriptor dir(
        ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        (void)::fsync(dir.get());
}

// An image on the card that may not be changed (on a FAT card: the read-only attribute) is
// refused, as a copy over it would be; the rename into place would replace it all the same.
FileError imageMayBeReplaced(const QString& target, const FileErrors& fileErrors) {
    if (const FileError injected = fileErrors.injected(FileOperation::Open, target);
        injected != FileError::None)
        return injected;
    struct stat st {};
    if (::stat(nativePath(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileError::None; // nothing to protect; the copy reports its own failures
    return (st.st_mode & S_IWUSR) == 0 ? FileError::PermissionDenied : FileError::None;
}

FileError copyImage(const QString& source, const QString& target, const FileErrors& fileErrors) {
    if (const FileError injected = fileErrors.injected(FileOperation::Copy, target);
        injected != FileError::None)
        return injected;
    if (const FileError error = imageMayBeReplaced(target, fileErrors); error != FileError::None)
        return error;
    QByteArray bytes;
    if (const FileError error = readWhole(source, bytes); error != FileError::None)
        return error;

    const QString folder = folderOfPath(target);
    TemporaryImage temporary(folder);
    if (temporary.createError() != FileError::None)
        return temporary.createError();
    if (const FileError error = writeAll(temporary.fd(), bytes, target, fileErrors);
        error != FileError::None)
        return error;
    if (const FileError error = temporary.finishWriting(); error != FileError::None)
        return error;
    if (!holdsExactly(temporary.path(), bytes))
        return FileError::Other;
    if (const FileError error = temporary.renameOver(target); error != FileError::None)
        return error;
    syncFolder(folder);
    return FileError::None;
}

FileError ensureFolder(const QString& folder, const FileErrors& fileErrors) {
    if (folderExists(folder))
        return FileError::None;
    if (const FileError injected = fileErrors.injected(FileOperation::CreateFolder, folder);
        injected != FileError::None)
        return injected;
    if (::mkdir(nativePath(folder).constData(), 0755) != 0)
        return lastError();
    return FileError::None;
}

MessageBoxSpec updateQuestion() {
    return {u"新しいバージョンが見つかりました。更新しますか？"_s, u"アップデート"_s,
            MessageIcon::None, MessageButtons::OkCancel};
}

MessageBoxSpec updateDone() {
    return {u"更新完了しました"_s, u"アップデート成功"_s, MessageIcon::None, MessageButtons::Ok};
}

} // namespace

QString firmwareVersion(const QString& path) {
    if (path.isEmpty())
        return NoFirmwareVersion.toString();
    const auto header = readStart(path, FirmwareHeaderSize);
    return header ? firmwareVersionOf(*header) : NoFirmwareVersion.toString();
}

bool isNewerFirmware(const QString& delivered, const QString& onCard) {
    return delivered.compare(onCard, Qt::CaseSensitive) > 0;
}

QString cardFirmwareFolder(const QString& cardRoot) {
    return joinPath(cardRoot, u"VX350/Mainprg"_s);
}

QString cardFirmwareImage(const QString& cardRoot) {
    return joinPath(cardFirmwareFolder(cardRoot), FirmwareImageName);
}

QStringList deliveredFirmwareCandidates(const SpecialFolders& folders) {
    QStringList candidates;
    const QString program = folders.programFolder();
    if (!program.isEmpty()) {
        candidates.append(joinPath(program, FirmwareImageName));
        candidates.append(
            QDir::cleanPath(joinPath(program, u"../share/movra/"_s + FirmwareImageName)));
    }
    for (const QString& data : folders.dataFolders())
        candidates.append(QDir::cleanPath(joinPath(data, u"movra/"_s + FirmwareImageName)));
    candidates.removeDuplicates();
    return candidates;
}

QString deliveredFirmwareImage(const SpecialFolders& folders) {
    for (const QString& candidate : deliveredFirmwareCandidates(folders)) {
        if (fileExists(candidate))
            return candidate;
    }
    return {};
}

FirmwareUpdateResult offerFirmwareUpdate(const QString& cardRoot, const Platform& platform) {
    return offerFirmwareUpdate(cardRoot, deliveredFirmwareImage(platform.specialFolders),
                               platform.messages, platform.fileErrors);
}

FirmwareUpdateResult offerFirmwareUpdate(const QString& cardRoot, const QString& deliveredImage,
                                         Messages& messages, const FileErrors& fileErrors) {
    using Step = FirmwareUpdateResult::Step;
    FirmwareUpdateResult result;
    if (!fileExists(deliveredImage))
        return result;
    const QString cardImage = cardFirmwareImage(cardRoot);
    if (!isNewerFirmware(firmwareVersion(deliveredImage), firmwareVersion(cardImage)))
        return result;
    if (messages.show(updateQuestion()) != MessageAnswer::Ok) {
        result.step = Step::Declined;
        return result;
    }

    result.copying = true;
    FileError error = ensureFolder(cardFirmwareFolder(cardRoot), fileErrors);
    if (error == FileError::None)
        error = copyImage(deliveredImage, cardImage, fileErrors);
    if (error != FileError::None) {
        result.step = Step::Failed;
        result.error = error;
        return result;
    }
    messages.show(updateDone());
    result.step = Step::Updated;
    return result;
}

MessageBoxSpec firmwareCopyFailureBox(FileError error) {
    const QString failed = u"アップデート失敗"_s;
    switch (error) {
    case FileError::DiskFull:
        return {u"ディスクがいっぱいです"_s, failed, MessageIcon::Stop};
    case FileError::PermissionDenied:
        return {u"書き込みできません"_s, failed, MessageIcon::Stop};
    case FileError::DeviceUnavailable:
        return {u"デバイスが準備されていません"_s, u"Error 5"_s, MessageIcon::Stop};
    default:
        return {u"更新に失敗しました"_s, failed, MessageIcon::Stop};
    }
}

void showFirmwareFailure(const FirmwareUpdateResult& result, Messages& messages) {
    if (!result.failed())
        return;
    if (result.copying) {
        messages.show(firmwareCopyFailureBox(result.error));
        return;
    }
    if (result.error == FileError::DeviceUnavailable)
        messages.show(firmwareCopyFailureBox(FileError::DeviceUnavailable));
}

} // namespace movra
