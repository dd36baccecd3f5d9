#pragma once

#include "card/firmware.h"
#include "platform/platform.h"
#include "recording/card_layout.h"

#include <QString>
#include <functional>

namespace movra {

struct ViewerState;
class Browser;

// What the card search does to the browser's drive and folder lists.
class CardSearchView {
public:
    virtual ~CardSearchView() = default;
    virtual void clearRecordingRows() = 0;
    // Shows the card's drive in the drive list without the drive list scanning it.
    virtual void selectDriveWithoutScan(const QString& root) = 0;
    // Points the folder list at the card's record folder and refreshes it.
    virtual void showRecordFolder(const QString& folder) = 0;
};

// The folder to show for a folder named on the command line: a card's root (it holds
// VX350/record) stands for its record folder; any other folder for itself.
QString startFolderOf(FileSystem& files, const QString& folder);

// The question asked when no removable drive holds a card but the browser shows one: whether to
// use the card at root.
MessageBoxSpec shownCardQuestion(const QString& root);

// The box of a card search that found no card: "Error 5" (stop icon) when the drive answered
// that its device is unavailable, "Error 4" ("ＳＤカードを認識できません", warning) for anything
// else.
MessageBoxSpec cardSearchFailureBox(FileError error);

// Walks the drive roots in their stable order and takes the first removable drive that holds
// VX350/record: lists its recordings in order A (sortOrder unchanged) and runs the firmware step.
// True when the card was found and listed and the firmware step raised no error.
class CardSearch {
public:
    using FirmwareStep = std::function<FirmwareUpdateResult(const QString& cardRoot)>;

    CardSearch(ViewerState& state, const Platform& platform, Browser& browser,
               CardSearchView& view);

    // The firmware step; by default offerFirmwareUpdate with the delivered image.
    void setFirmwareStep(FirmwareStep step) { firmwareStep_ = std::move(step); }

    bool searchForCard();

    // The search of the settings button: the card search; and when no removable drive holds a
    // card but shownFolder is a card's record folder (or a recording in it), that card, once the
    // user agrees to the question: its firmware step runs, its recordings stay as shown. Returns
    // the root of the card to use, "" when there is none (the search's box was shown, or the user
    // said no).
    QString searchForCardOrShown(const QString& shownFolder);

private:
    // The first removable drive with the record folder; or why there is none.
    struct CardDrive {
        QString root;
        FileError error = FileError::None; // DeviceUnavailable: a drive without its medium
        bool removableSeen = false;
        FileError failure() const;
    };
    CardDrive findCardDrive() const;
    bool listFoundCard(const CardDrive& drive);
    bool listCard(const QString& root);
    bool offerFirmware(const QString& root);
    void reportFailure(FileError error);

    ViewerState& state_;
    Platform platform_;
    Browser& browser_;
    CardSearchView& view_;
    FirmwareStep firmwareStep_;
};

} // namespace movra
