#include "card/firmware.h"

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/posix_file.h"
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

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// Opens a regular file for reading. O_NONBLOCK keeps a named pipe from stalling the open; it has
// no effect on a regular file.
bool openRegularFile(const QString& path, Descriptor& file) {
    file.reset(openFile(nativePath(path), O_RDONLY | O_NONBLOCK));
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        file.reset();
        return false;
    }
    return true;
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
    Descriptor file;
    if (!openRegularFile(path, file))
        return std::nullopt;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    qsizetype got = 0;
    if (readUpTo(file.get(), bytes.data(), bytes.size(), got) != FileError::None)
        return std::nullopt;
    bytes.truncate(got);
    return bytes;
}

FileError readWhole(const QString& path, QByteArray& bytes) {
    const Descriptor file(openFile(nativePath(path), O_RDONLY));
    if (!file.isOpen())
        return lastFileError();
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return lastFileError();
    if (!S_ISREG(st.st_mode))
        return FileError::PathAccess;
    bytes.resize(qsizetype(st.st_size));
    errno = 0;
    if (!readExactly(file.get(), bytes.data(), std::size_t(bytes.size()), 0))
        return errno != 0 ? lastFileError() : FileError::Other; // the file shrank meanwhile
    return FileError::None;
}

// Writes the image in chunks; the test hook for a failing write comes after the first chunk.
FileError writeImage(ReplacementFile& file, const QByteArray& bytes, const QString& target,
                     const FileErrors& fileErrors) {
    constexpr qsizetype Chunk = 64 * 1024;
    for (qsizetype done = 0; done < bytes.size(); done += Chunk) {
        if (const FileError error =
                file.write(bytes.constData() + done, std::min(Chunk, bytes.size() - done));
            error != FileError::None)
            return error;
        if (done == 0) {
            if (const FileError injected = fileErrors.injected(FileOperation::Write, target);
                injected != FileError::None)
                return injected;
        }
    }
    return FileError::None;
}

// True when the file at path holds exactly expected.
bool holdsExactly(const QString& path, const QByteArray& expected) {
    Descriptor file;
    struct stat st {};
    if (!openRegularFile(path, file) || ::fstat(file.get(), &st) != 0 ||
        st.st_size != off_t(expected.size()))
        return false;
    QByteArray actual(expected.size(), Qt::Uninitialized);
    return readExactly(file.get(), actual.data(), std::size_t(actual.size()), 0) &&
           actual == expected;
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

    // The image should read like any copied file.
    ReplacementFile replacement(target);
    if (const FileError error = replacement.create(mode_t{0644}); error != FileError::None)
        return error;
    if (const FileError error = writeImage(replacement, bytes, target, fileErrors);
        error != FileError::None)
        return error;
    if (const FileError error = replacement.finish(); error != FileError::None)
        return error;
    if (!holdsExactly(replacement.path(), bytes))
        return FileError::Other;
    return replacement.moveIntoPlace();
}

FileError ensureFolder(const QString& folder, const FileErrors& fileErrors) {
    if (folderExists(folder))
        return FileError::None;
    if (const FileError injected = fileErrors.injected(FileOperation::CreateFolder, folder);
        injected != FileError::None)
        return injected;
    if (::mkdir(nativePath(folder).constData(), 0755) != 0)
        return lastFileError();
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
