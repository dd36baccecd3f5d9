/*
 * Builds the card's paths by joining fixed names onto a root, reads frame numbers out of file
 * names, and works back from a path to the card that holds it. The path builders and name rules
 * work on strings alone; locateOnCard is the one that asks the file system, and cardRootOfFolder
 * narrows its answer to the record folder. placeBelow compares paths as text, so locateOnCard
 * resolves and cleans the path before the first comparison.
 */
#include "recording/card_layout.h"

#include "platform/file_service.h"
#include "platform/file_system.h"
#include "recording/numbers.h"

#include <QDir>
#include <algorithm>

namespace movra {

using namespace Qt::StringLiterals;

QString cardCameraFolder(const QString& root) {
    return joinPath(root, card_layout::CameraFolder);
}

QString cardRecordFolder(const QString& root) {
    return joinPath(cardCameraFolder(root), card_layout::RecordFolder);
}

QString cardSettingsFolder(const QString& root) {
    return joinPath(cardCameraFolder(root), card_layout::SettingsFolder);
}

QString cardFirmwareFolder(const QString& root) {
    return joinPath(cardCameraFolder(root), card_layout::FirmwareFolder);
}

QString settingsFileOf(const QString& root) {
    return joinPath(cardSettingsFolder(root), card_layout::SettingsFile);
}

QString cardFirmwareImage(const QString& root) {
    return joinPath(cardFirmwareFolder(root), card_layout::FirmwareFile);
}

// The characters between prefix and ending are not checked, so DJPEGx.JPG passes too.
bool isScannedFrameFileName(const QString& name) {
    return name.left(5).compare("djpeg"_L1, Qt::CaseInsensitive) == 0 &&
           name.right(3).compare("jpg"_L1, Qt::CaseInsensitive) == 0;
}

bool isLoadedFrameFileName(const QString& name) {
    return name.startsWith("djpeg"_L1) && name.endsWith("jpg"_L1);
}

qsizetype loadedFrameNumber(const QString& name) {
    return static_cast<qsizetype>(roundHalfToEven(leadingNumber(name.mid(5, 3))));
}

std::optional<int> strictFrameNumber(const QString& name) {
    const QString digits = name.mid(5, 3);
    // mid() returns fewer characters for a short name, and all_of is true for an empty range, so
    // the length is tested first. djpeg1.jpg gives "1.j" and is refused.
    if (digits.size() != 3 ||
        !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return digits.toInt();
}

// The subtraction is its own inverse: offset 100 gives frame 15, and 15 gives 100 again.
int triggerFrameNumber(std::int16_t triggerOffset) {
    return card_layout::TriggerSlot - triggerOffset;
}

namespace {

QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Where path lies relative to the card rooted at root; nullopt when it is neither the root nor
// in its camera folder.
std::optional<CardPlace> placeBelow(const QString& root, const QString& path) {
    if (path == root)
        return CardPlace::Root;
    if (!isSameOrBelow(path, cardCameraFolder(root)))
        return std::nullopt;
    const QString records = cardRecordFolder(root);
    if (path == records)
        return CardPlace::RecordFolder;
    if (!isSameOrBelow(path, records))
        return CardPlace::CameraFolder;
    // The + 1 skips the slash after the record folder: "A" remains for a recording,
    // "A/djpeg001.jpg" for something inside it.
    return path.mid(records.size() + 1).contains(u'/') ? CardPlace::InsideRecording
                                                       : CardPlace::Recording;
}

QString parentFolder(const QString& folder) {
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? u"/"_s : folder.left(slash);
}

} // namespace

FileError locateOnCard(FileSystem& files, const QString& path,
                       std::optional<CardPosition>& position) {
    position.reset();
    QString resolved;
    if (const FileError error = files.resolvePath(path, resolved); error != FileError::None)
        return error;
    resolved = QDir::cleanPath(resolved);
    for (QString candidate = resolved; !candidate.isEmpty(); candidate = parentFolder(candidate)) {
        // Climbing from the path itself makes the nearest card win. For /m/VX350/record/A, A is
        // first tried as a root, and /m then matches as Recording.
        if (const std::optional<CardPlace> place = placeBelow(candidate, resolved)) {
            FileStatus status;
            const FileError error = files.status(cardRecordFolder(candidate), status);
            if (error == FileError::None && status.kind == EntryKind::Folder) {
                position = CardPosition{candidate, *place};
                return FileError::None;
            }
            // These two errors only rule out this candidate; any other ends the search, since
            // climbing on could report an outer card wrongly.
            if (error != FileError::None && error != FileError::NotFound &&
                error != FileError::PathAccess)
                return error;
        }
        // parentFolder("/") is "/" again, so without this the loop would never end.
        if (candidate == u"/"_s)
            break;
    }
    return FileError::None;
}

QString cardRootOfFolder(FileSystem& files, const QString& folder) {
    std::optional<CardPosition> position;
    if (locateOnCard(files, folder, position) != FileError::None || !position ||
        position->place == CardPlace::Root || position->place == CardPlace::CameraFolder)
        return {};
    return withSlash(position->root);
}

} // namespace movra
