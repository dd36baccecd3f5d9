#pragma once

#include "card/firmware_header.h"
#include "platform/file_errors.h"
#include "platform/messages.h"
#include "recording/card_layout.h"

#include <QString>
#include <QStringList>

namespace movra {

class FileSystem;
struct Platform;
class SpecialFolders;

// The four version characters of the firmware image at path (bytes 16 to 19 after the
// "DriveRec" tag), or "0.00" when the file cannot be read, is not a regular file, does not start
// with the tag or is too short to hold a version. Reads at most the 20 header bytes; never fails.
QString firmwareVersion(FileSystem& files, const QString& path);

// True when delivered is a later version than onCard. Versions compare by their character codes
// from the left, as the camera's own update check does: no locale, no numbers ("1.10" > "1.09",
// but also "A.00" > "9.99").
bool isNewerFirmware(const QString& delivered, const QString& onCard);

// Where a delivered image may lie, in the order they are tried: beside the program, in the data
// folder of an installation under the program's prefix (bin/../share/movra), then in the data
// folders of the desktop (SpecialFolders::dataFolders).
QStringList deliveredFirmwareCandidates(const SpecialFolders& folders);
// The first candidate that exists as a file, or "" when the program came without an image.
QString deliveredFirmwareImage(FileSystem& files, const SpecialFolders& folders);

// What the firmware step did. A failure carries the error of the operation that failed; once the
// user has agreed (copying), a failure is reported with the update's own messages.
struct FirmwareUpdateResult {
    enum class Step { NothingOffered, Declined, Updated, Failed };

    Step step = Step::NothingOffered;
    bool copying = false;
    FileError error = FileError::None;

    bool failed() const { return step == Step::Failed; }
};

// The firmware step of the card search, for the card mounted at cardRoot: when the delivered
// image is newer than the card's, asks the user and copies it into the card's firmware folder,
// then says so. It shows no failure message itself: the card search reports a failed result
// through showFirmwareFailure, in its one failure handler, and then returns false.
//
// The copy never writes over the card's image in place: it writes a temporary file in the same
// folder, reads it back against the delivered bytes and only then renames it over the old image.
// On a failure the old image is left whole and the temporary file is removed.
//
// A card image without the owner's write permission (a read-only file) is refused with
// PermissionDenied and left as it is.
FirmwareUpdateResult offerFirmwareUpdate(const QString& cardRoot, const Platform& platform);
// The same with the delivered image given (the path may be "" or name a missing file).
FirmwareUpdateResult offerFirmwareUpdate(const QString& cardRoot, const QString& deliveredImage,
                                         Messages& messages, FileSystem& files);

// The box the card search's failure handler shows for an error raised while the update was being
// copied: the disk-full, write-protected and device-unavailable boxes, and "更新に失敗しました"
// for anything else. Always a stop icon and OK.
MessageBoxSpec firmwareCopyFailureBox(FileError error);

// The firmware part of the card search's failure handler. For a failed result it shows what the
// handler shows: during the copy the box above; before it only the device-unavailable box
// ("Error 5"), other errors silently. Does nothing for a result that did not fail. The card
// search returns false after it whenever result.failed().
void showFirmwareFailure(const FirmwareUpdateResult& result, Messages& messages);

} // namespace movra
