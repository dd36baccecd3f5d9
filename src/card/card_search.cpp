#include "card/card_search.h"

#include "browser/browser.h"
#include "platform/file_system.h"
#include "player/viewer_state.h"

namespace movra {

QString cardRecordFolder(const QString& driveRoot) {
    return joinPath(driveRoot, QStringLiteral("VX350/record"));
}

CardSearch::CardSearch(ViewerState& state, const Platform& platform, Browser& browser,
                       CardSearchView& view)
    : state_(state)
    , platform_(platform)
    , browser_(browser)
    , view_(view)
    , firmwareStep_([this](const QString& root) { return OfferFirmwareUpdate(root, platform_); }) {}

bool CardSearch::deviceUnavailable(const QString& path) const {
    return platform_.fileErrors.injected(FileOperation::List, path) == FileError::DeviceUnavailable;
}

void CardSearch::reportDeviceUnavailable() {
    platform_.messages.show({QStringLiteral("デバイスが準備されていません"),
                             QStringLiteral("Error 5"), MessageIcon::Stop, MessageButtons::Ok,
                             false});
}

bool CardSearch::FindMemoryCard() {
    // The busy pointer goes back to the arrow on every way out, not only on success.
    const BusyPointer busy(platform_.pointer);
    state_.recordings.RecordingCount = 0;
    bool removableSeen = false;
    for (const DriveInfo& drive : platform_.drives.roots()) {
        if (!drive.removable)
            continue;
        removableSeen = true;
        const QString recordFolder = cardRecordFolder(drive.root);
        if (deviceUnavailable(recordFolder)) {
            reportDeviceUnavailable();
            return false;
        }
        if (folderExists(recordFolder))
            return listCard(drive.root);
    }
    if (!removableSeen) {
        reportDeviceUnavailable();
    } else {
        platform_.messages.show({QStringLiteral("ＳＤカードを認識できません"),
                                 QStringLiteral("Error 4"), MessageIcon::Warning,
                                 MessageButtons::Ok, false});
    }
    return false;
}

bool CardSearch::listCard(const QString& root) {
    RecordingList& list = state_.recordings;
    view_.clearRecordingRows();
    for (QString& path : list.FramePaths)
        path.clear();
    const QString recordFolder = cardRecordFolder(root) + QLatin1Char('/');
    browser_.BuildRecordingList(recordFolder);
    if (browser_.lastListingError() == FileError::DeviceUnavailable) {
        reportDeviceUnavailable();
        return false;
    }
    view_.selectDriveWithoutScan(root);
    if (!list.FramePaths.value(0).isEmpty()) {
        // The folder that holds the recording folders: the first frame's path less two parts.
        const QString firstRecording = folderOfPath(list.FramePaths[0]);
        view_.showRecordFolder(folderOfPath(firstRecording.chopped(1)));
        browser_.SortRecordings(1);
        list.SavedFramePaths = list.FramePaths;
    }
    const FirmwareUpdateResult firmware = firmwareStep_(root);
    if (firmware.failed()) {
        showFirmwareFailure(firmware, platform_.messages);
        return false;
    }
    return true;
}

} // namespace movra
