#include "card/card_search.h"

#include "browser/browser.h"
#include "ordering/sort_orders.h"
#include "platform/file_system.h"
#include "state/viewer_state.h"

namespace movra {

namespace {

QString firstUsableEntry(const QList<QString>& framePaths) {
    for (const QString& path : framePaths) {
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

QString cardRecordFolder(const QString& driveRoot) {
    return joinPath(driveRoot, QStringLiteral("VX350/record"));
}

CardSearch::CardSearch(ViewerState& state, const Platform& platform, Browser& browser,
                       CardSearchView& view)
    : state_(state)
    , platform_(platform)
    , browser_(browser)
    , view_(view)
    , firmwareStep_([this](const QString& root) { return offerFirmwareUpdate(root, platform_); }) {}

MessageBoxSpec cardSearchFailureBox(FileError error) {
    if (error == FileError::DeviceUnavailable)
        return {QStringLiteral("デバイスが準備されていません"), QStringLiteral("Error 5"),
                MessageIcon::Stop, MessageButtons::Ok, false};
    return {QStringLiteral("ＳＤカードを認識できません"), QStringLiteral("Error 4"),
            MessageIcon::Warning, MessageButtons::Ok, false};
}

void CardSearch::reportFailure(FileError error) {
    platform_.messages.show(cardSearchFailureBox(error));
}

bool CardSearch::searchForCard() {
    // The busy pointer goes back to the arrow on every way out, not only on success.
    const BusyPointer busy(platform_.pointer);
    state_.recordings.recordingCount = 0;
    bool removableSeen = false;
    for (const DriveInfo& drive : platform_.drives.roots()) {
        if (!drive.removable)
            continue;
        removableSeen = true;
        const QString recordFolder = cardRecordFolder(drive.root);
        // A drive whose medium went away answers with a device error, not with a missing folder.
        if (const FileError error = folderListingError(platform_.files, recordFolder);
            error == FileError::DeviceUnavailable) {
            reportFailure(error);
            return false;
        }
        if (folderExists(platform_.files, recordFolder))
            return listCard(drive.root);
    }
    reportFailure(removableSeen ? FileError::NotFound : FileError::DeviceUnavailable);
    return false;
}

bool CardSearch::listCard(const QString& root) {
    RecordingList& list = state_.recordings;
    view_.clearRecordingRows();
    for (QString& path : list.framePaths)
        path.clear();
    const QString recordFolder = cardRecordFolder(root) + QLatin1Char('/');
    browser_.buildRecordingList(recordFolder);
    if (const FileError error = browser_.lastListingError();
        error == FileError::DeviceUnavailable) {
        reportFailure(error);
        return false;
    }
    view_.selectDriveWithoutScan(root);
    // The oldest recording folder may be unusable (empty, or no readable first frame): any
    // usable one shows that the card holds recordings.
    if (const QString first = firstUsableEntry(list.framePaths); !first.isEmpty()) {
        // The folder that holds the recording folders: the frame's path less two parts.
        const QString recording = folderOfPath(first);
        view_.showRecordFolder(folderOfPath(recording.chopped(1)));
        browser_.sortRecordings(sortOrderNumber(SortOrder::NameAscending));
        list.saveRecordings();
    }
    const FirmwareUpdateResult firmware = firmwareStep_(root);
    if (firmware.failed()) {
        showFirmwareFailure(firmware, platform_.messages);
        return false;
    }
    return true;
}

} // namespace movra
