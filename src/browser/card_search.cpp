#include "browser/card_search.h"

#include "browser/browser.h"
#include "ordering/sort_orders.h"
#include "platform/error_boxes.h"
#include "platform/file_system.h"
#include "state/viewer_state.h"

#include <QCoreApplication>
#include <QDir>

namespace movra {

QString startFolderOf(FileSystem& files, const QString& folder) {
    const QString cleaned = QDir::cleanPath(folder);
    const QString record = cardRecordFolder(cleaned);
    return folderExists(files, record) ? record : cleaned;
}

CardSearch::CardSearch(ViewerState& state, const Platform& platform, Browser& browser,
                       CardSearchView& view)
    : state_(state)
    , platform_(platform)
    , browser_(browser)
    , view_(view)
    , firmwareStep_([this](const QString& root) { return offerFirmwareUpdate(root, platform_); }) {}

MessageBoxSpec cardSearchFailureBox(FileError error) {
    return error == FileError::DeviceUnavailable ? cardNotReadyBox() : cardUnreadableBox();
}

void CardSearch::reportFailure(FileError error) {
    platform_.messages.show(cardSearchFailureBox(error));
}

MessageBoxSpec shownCardQuestion(const QString& root) {
    return {
        QCoreApplication::translate(
            "movra::CardSearch",
            "ＳＤカードのドライブが見つかりませんでした。\n表示しているカード（%1）を使いますか？")
            .arg(QDir::toNativeSeparators(root)),
        QCoreApplication::translate("movra::CardSearch", "詳細設定"), MessageIcon::Information,
        MessageButtons::OkCancel, false};
}

FileError CardSearch::CardDrive::failure() const {
    if (error != FileError::None)
        return error;
    return removableSeen ? FileError::NotFound : FileError::DeviceUnavailable;
}

CardSearch::CardDrive CardSearch::findCardDrive() const {
    CardDrive found;
    for (const DriveInfo& drive : platform_.drives.roots()) {
        if (!drive.removable)
            continue;
        found.removableSeen = true;
        const QString recordFolder = cardRecordFolder(drive.root);
        // A drive whose medium went away answers with a device error, not with a missing folder.
        if (const FileError error = folderListingError(platform_.files, recordFolder);
            error == FileError::DeviceUnavailable) {
            found.error = error;
            return found;
        }
        if (folderExists(platform_.files, recordFolder)) {
            found.root = drive.root;
            return found;
        }
    }
    return found;
}

bool CardSearch::searchForCard() {
    // The busy pointer goes back to the arrow on every way out, not only on success.
    const BusyPointer busy(platform_.pointer);
    return listFoundCard(findCardDrive());
}

bool CardSearch::listFoundCard(const CardDrive& drive) {
    if (drive.root.isEmpty()) {
        reportFailure(drive.failure());
        return false;
    }
    return listCard(drive.root);
}

QString CardSearch::searchForCardOrShown(const QString& shownFolder) {
    QString shownRoot;
    {
        const BusyPointer busy(platform_.pointer);
        const CardDrive drive = findCardDrive();
        if (drive.root.isEmpty())
            shownRoot = cardRootOfFolder(platform_.files, shownFolder);
        if (shownRoot.isEmpty())
            return listFoundCard(drive) ? drive.root : QString();
    }
    // The card the browser shows lies on no removable drive (a reader that calls itself fixed, a
    // copy of the card): it is used only when the user says so.
    if (platform_.messages.show(shownCardQuestion(shownRoot)) != MessageAnswer::Ok)
        return {};
    const BusyPointer busy(platform_.pointer);
    return offerFirmware(shownRoot) ? shownRoot : QString();
}

bool CardSearch::listCard(const QString& root) {
    view_.clearRecordingRows();
    state_.recordings.clear();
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
    if (const QString first = firstFramePathOf(state_.recordings); !first.isEmpty()) {
        // The folder that holds the recording folders: the frame's path less two parts.
        const QString recording = folderOfPath(first);
        view_.showRecordFolder(folderOfPath(recording.chopped(1)));
        browser_.sortRecordings(SortOrder::NameAscending);
        state_.scannedRecordings = state_.recordings;
    }
    return offerFirmware(root);
}

bool CardSearch::offerFirmware(const QString& root) {
    const FirmwareUpdateResult firmware = firmwareStep_(root);
    if (firmware.failed()) {
        showFirmwareFailure(firmware, platform_.messages);
        return false;
    }
    return true;
}

} // namespace movra
