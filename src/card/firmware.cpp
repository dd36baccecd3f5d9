/*
 * Finds the firmware image delivered with the program, compares its version with the card's and,
 * if the user agrees, copies it to the card. The copy is written to a replacement file, read back
 * and only then moved over the card's image. FirmwareUpdateResult carries the outcome: a step, an
 * error and whether copying had begun. offerFirmwareUpdate shows the question and the success box
 * itself, but a failure only goes into the result, and the caller passes that to
 * showFirmwareFailure.
 */
#include "card/firmware.h"

#include "platform/error_boxes.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"
#include "platform/special_folders.h"
#include "recording/file_helpers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The images are a few megabytes; a file far larger is no image of the camera's.
constexpr std::int64_t MaxImageBytes = std::int64_t{1} << 30;

// The first bytes of a regular file, up to length (fewer when it is shorter); nullopt when it
// cannot be read.
std::optional<QByteArray> readStart(FileSystem& files, const QString& path, std::int64_t length) {
    QByteArray bytes;
    std::int64_t size = 0;
    // The file's full size is not looked at here: a short file counts as read, and its fewer bytes
    // go to the caller.
    if (files.read(path, 0, length, bytes, size) != FileError::None)
        return std::nullopt;
    return bytes;
}

FileError readWhole(FileSystem& files, const QString& path, QByteArray& bytes) {
    std::int64_t size = 0;
    // The limit also bounds the memory used: no more than MaxImageBytes are asked for, whatever
    // size the file has.
    if (const FileError error = files.read(path, 0, MaxImageBytes, bytes, size);
        error != FileError::None)
        return error;
    // A file that changed size while it was read, or one too large to be an image.
    return bytes.size() == size ? FileError::None : FileError::Other;
}

// True when the file at path holds exactly expected.
bool holdsExactly(FileSystem& files, const QString& path, const QByteArray& expected) {
    QByteArray actual;
    std::int64_t size = 0;
    // One byte more than expected is asked for, so that a longer file shows itself: for 100
    // expected bytes up to 101 are read, and the extra one makes the comparison fail.
    return files.read(path, 0, expected.size() + 1, actual, size) == FileError::None &&
           actual == expected;
}

// An image on the card that may not be changed (on a FAT card: the read-only attribute) is
// refused, as a copy over it would be; the rename into place would replace it all the same.
FileError imageMayBeReplaced(FileSystem& files, const QString& target) {
    FileStatus status;
    const FileError error = files.status(target, status);
    if (error == FileError::NotFound)
        return FileError::None; // nothing to protect
    if (error != FileError::None)
        return error;
    if (status.kind != EntryKind::File)
        return FileError::None; // the rename reports what stands in the way
    // 0200 is the owner's write bit: 0444 has it clear and is refused, 0644 has it set and passes.
    return (status.permissions & 0200) == 0 ? FileError::PermissionDenied : FileError::None;
}

FileError copyImage(FileSystem& files, const QString& source, const QString& target) {
    // Comes first, so that a protected image is refused before anything is read or written.
    if (const FileError error = imageMayBeReplaced(files, target); error != FileError::None)
        return error;
    QByteArray bytes;
    if (const FileError error = readWhole(files, source, bytes); error != FileError::None)
        return error;

    // The image should read like any copied file.
    ReplacementFile replacement(files, target);
    if (const FileError error = replacement.create(std::uint32_t{0644}); error != FileError::None)
        return error;
    if (const FileError error = replacement.write(bytes); error != FileError::None)
        return error;
    if (const FileError error = replacement.finish(); error != FileError::None)
        return error;
    // The finished copy is compared with the bytes in memory before the move, so a copy that
    // differs is not moved over the card's image.
    if (!holdsExactly(files, replacement.path(), bytes))
        return FileError::Other;
    return replacement.moveIntoPlace();
}

FileError ensureFolder(FileSystem& files, const QString& folder) {
    // A folder that is already there counts as success; creating it again could report an error.
    if (folderExists(files, folder))
        return FileError::None;
    return files.createFolder(folder, 0755);
}

// The question names what it offers: the card's version ("なし" without an image), the new one
// and the file it comes from.
MessageBoxSpec updateQuestion(const QString& cardVersion, const QString& newVersion,
                              const QString& image) {
    // All three values go into one arg call, which fills the places in a single pass: a "%1"
    // inside the file's path stays as it is.
    const QString offer =
        QCoreApplication::translate("movra::Firmware",
                                    "カードのファームウェア: %1\n新しいファームウェア: %2\n%3")
            .arg(cardVersion, newVersion, QDir::toNativeSeparators(image));
    return {QCoreApplication::translate("movra::Firmware",
                                        "新しいバージョンが見つかりました。更新しますか？") +
                u"\n\n"_s + offer,
            QCoreApplication::translate("movra::Firmware", "アップデート"), MessageIcon::None,
            MessageButtons::OkCancel};
}

MessageBoxSpec updateDone() {
    return {QCoreApplication::translate("movra::Firmware", "更新完了しました"),
            QCoreApplication::translate("movra::Firmware", "アップデート成功"), MessageIcon::None,
            MessageButtons::Ok};
}

} // namespace

QString firmwareVersion(FileSystem& files, const QString& path) {
    if (path.isEmpty())
        return NoFirmwareVersion.toString();
    // An empty path and an unreadable file both give NoFirmwareVersion, so callers get a text to
    // compare in every case and no error.
    const auto header = readStart(files, path, FirmwareHeaderSize);
    return header ? firmwareVersionOf(*header) : NoFirmwareVersion.toString();
}

bool isNewerFirmware(const QString& delivered, const QString& onCard) {
    // The versions are compared as text, character by character, not as numbers: "1.03" is newer
    // than "1.02", and equal texts are not newer.
    return delivered.compare(onCard, Qt::CaseSensitive) > 0;
}

// The order is the priority, because deliveredFirmwareImage takes the first candidate that exists
// and compares no versions among them.
QStringList deliveredFirmwareCandidates(const SpecialFolders& folders) {
    QStringList candidates;
    const QString program = folders.programFolder();
    if (!program.isEmpty()) {
        candidates.append(joinPath(program, card_layout::FirmwareFile));
        // Cleaning resolves the "..": a program in "/usr/bin" gives a path under
        // "/usr/share/movra".
        candidates.append(
            QDir::cleanPath(joinPath(program, u"../share/movra/"_s + card_layout::FirmwareFile)));
    }
    for (const QString& data : folders.dataFolders())
        candidates.append(QDir::cleanPath(joinPath(data, u"movra/"_s + card_layout::FirmwareFile)));
    // Needs the cleaned paths: a data folder "/usr/share" repeats the path derived from
    // "/usr/bin", and the earlier entry is the one kept.
    candidates.removeDuplicates();
    return candidates;
}

QString deliveredFirmwareImage(FileSystem& files, const SpecialFolders& folders) {
    for (const QString& candidate : deliveredFirmwareCandidates(folders)) {
        if (fileExists(files, candidate))
            return candidate;
    }
    return {};
}

FirmwareUpdateResult offerFirmwareUpdate(const QString& cardRoot, const Platform& platform) {
    return offerFirmwareUpdate(cardRoot,
                               deliveredFirmwareImage(platform.files, platform.specialFolders),
                               platform.messages, platform.files);
}

FirmwareUpdateResult offerFirmwareUpdate(const QString& cardRoot, const QString& deliveredImage,
                                         Messages& messages, FileSystem& files) {
    using Step = FirmwareUpdateResult::Step;
    FirmwareUpdateResult result;
    // With no delivered image, or one that is not newer, the result goes back untouched and the
    // user sees no box.
    if (!fileExists(files, deliveredImage))
        return result;
    const QString cardImage = cardFirmwareImage(cardRoot);
    const QString newVersion = firmwareVersion(files, deliveredImage);
    const QString cardVersion = firmwareVersion(files, cardImage);
    if (!isNewerFirmware(newVersion, cardVersion))
        return result;
    // cardVersion alone cannot tell a card without an image from one whose image cannot be read,
    // so the file's existence decides whether "なし" is shown.
    const QString cardShown =
        fileExists(files, cardImage)
            ? cardVersion
            : QCoreApplication::translate("movra::Firmware", "なし", "no firmware on the card");
    if (messages.show(updateQuestion(cardShown, newVersion, deliveredImage)) != MessageAnswer::Ok) {
        result.step = Step::Declined;
        return result;
    }

    // Set before the folder is made, so that a failure there is also reported as a failed copy.
    result.copying = true;
    FileError error = ensureFolder(files, cardFirmwareFolder(cardRoot));
    // Runs only once the folder is there; otherwise the folder's error is kept as the one to
    // report.
    if (error == FileError::None)
        error = copyImage(files, deliveredImage, cardImage);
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
    const QString failed = QCoreApplication::translate("movra::Firmware", "アップデート失敗");
    switch (error) {
    case FileError::DiskFull:
        return {QCoreApplication::translate("movra::Firmware", "ディスクがいっぱいです"), failed,
                MessageIcon::Stop};
    case FileError::PermissionDenied:
        return {QCoreApplication::translate("movra::Firmware", "書き込みできません"), failed,
                MessageIcon::Stop};
    case FileError::DeviceUnavailable:
        return cardNotReadyBox();
    // Takes the remaining errors, among them the FileError::Other that copyImage returns when the
    // copy does not match its source.
    default:
        return {QCoreApplication::translate("movra::Firmware", "更新に失敗しました"), failed,
                MessageIcon::Stop};
    }
}

void showFirmwareFailure(const FirmwareUpdateResult& result, Messages& messages) {
    // Results that did not fail show nothing, so a caller may pass in any result.
    if (!result.failed())
        return;
    if (result.copying) {
        messages.show(firmwareCopyFailureBox(result.error));
        return;
    }
    // Without copying, only an unavailable device is worth a box; other errors stay silent.
    if (result.error == FileError::DeviceUnavailable)
        messages.show(firmwareCopyFailureBox(FileError::DeviceUnavailable));
}

} // namespace movra
