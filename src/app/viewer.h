#pragma once

#include "app/stoppable_services.h"
#include "browser/browser.h"
#include "browser/card_search.h"
#include "browser/open_recordings.h"
#include "card/card_insertion.h"
#include "cardcare/card_care.h"
#include "operations/operation_gate.h"
#include "platform/platform.h"
#include "platform/qt_file_dialogs.h"
#include "player/export_commands.h"
#include "player/play_loop.h"
#include "player/play_loop_driver.h"
#include "player/player.h"
#include "player/seeking.h"
#include "player/sliders.h"
#include "player/transport.h"
#include "rendering/frame_display.h"
#include "rendering/graph.h"
#include "state/viewer_state.h"
#include "widgets/window_memory.h"
#include "windows/browser_window.h"
#include "windows/card_care_window.h"
#include "windows/player_window.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace movra {

// The two main windows as the hand-over from the browser to the player sees them.
class HandOverWindows final : public HandOverView {
public:
    HandOverWindows(PlayerWindow& player, BrowserWindow& browser)
        : player_(player)
        , browser_(browser) {}

    int browserRowCount() const override { return browser_.recordingRowCount(); }
    bool browserRowSelected(int row) const override { return browser_.recordingRowSelected(row); }
    void selectBrowserRow(int row) override { browser_.selectRecordingRow(row); }
    void hideBrowser() override { browser_.hide(); }
    // The player takes the keyboard as it shows, so that its frame keys work without a click:
    // the browser it replaces hid a moment ago, and a desktop might give the keyboard to any
    // other window.
    void showPlayer() override {
        player_.show();
        player_.raise();
        player_.activateWindow();
    }
    void setGraphAndPanelEnabled(bool enabled) override {
        player_.setGraphAndPanelEnabled(enabled);
    }
    void showTitlePicture() override { player_.showTitlePicture(); }
    void clearPanelTexts() override { player_.clearPanelTexts(); }
    void clearPlayerList() override { player_.clearPlayerList(); }
    void showPlayerRows(const QList<ThumbnailRow>& rows, int thumbSize) override {
        player_.showPlayerRows(rows, thumbSize);
    }

private:
    PlayerWindow& player_;
    BrowserWindow& browser_;
};

// The browser window as the card search sees it.
class CardSearchWindows final : public CardSearchView {
public:
    CardSearchWindows(BrowserWindow& browser, const Platform& platform)
        : browser_(browser)
        , platform_(platform) {}

    void clearRecordingRows() override { browser_.clearRecordingRows(); }
    void selectDriveWithoutScan(const QString& root) override {
        browser_.setDrives(platform_.drives.roots());
        browser_.setDrive(root, BrowserWindow::DriveChange::Quiet);
    }
    void showRecordFolder(const QString& folder) override { browser_.setFolderListPath(folder); }

private:
    BrowserWindow& browser_;
    Platform platform_;
};

class CardOfferBar;
class SettingsDialog;

// The program: its state, its windows and the logic between them, wired together.
class Viewer : public QObject {
    Q_OBJECT

public:
    explicit Viewer(const Platform& platform, QObject* parent = nullptr);
    ~Viewer() override;

    // The start-up. False when the program is to end at once: another copy of it runs (the user
    // was told), or the user closed it while the start-up scanned the desktop folder.
    bool start();
    // The folder the start-up shows instead of the desktop folder (a card's root stands for its
    // record folder); "" for the desktop.
    void setStartFolder(const QString& folder) { startFolder_ = folder; }

    ViewerState& state() { return state_; }
    PlayerWindow& playerWindow() { return playerWindow_; }
    BrowserWindow& browserWindow() { return browserWindow_; }
    Player& player() { return player_; }
    Transport& transport() { return transport_; }
    PlayLoop& loop() { return loop_; }
    Browser& browser() { return browser_; }
    OpenRecordings& handOver() { return handOver_; }
    CardSearch& cardSearch() { return cardSearch_; }
    OperationGate& gate() { return gate_; }
    SettingsDialog& settingsDialog();
    ExportCommands& exports() { return exports_; }
    // The dialogs the export, the frame save, the card tools and the version box ask with; the
    // native ones unless a test sets its own.
    void setFileDialogs(FileDialogs& dialogs) {
        exports_.setDialogs(dialogs);
        cardDialogs_ = &dialogs;
        versionBoxDialogs_ = &dialogs;
    }
    CardCareWindow& cardCareWindow();
    CardCare& cardCare();
    // The bar that offers a card the desktop just mounted.
    CardOfferBar& cardOfferBar() { return *offerBar_; }

protected:
    // Gives the main windows their rounded shape on every resize when the desktop has no themes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A handler that runs work as one operation through the gate, dropped while another runs.
    template <typename Work> auto operation(const char* name, Work work) {
        return [this, name, work](auto&&... arguments) {
            gate_.run(name, [&] { work(arguments...); });
        };
    }

    void connectPlayerWindow();
    void connectSlidersAndGraph();
    void connectBrowserWindow();
    void playButtonReleased();
    void transportClicked(TransportButton button);
    void showDesktopFolder();
    void showFolder(const QString& folder);
    void toolbarClicked(ToolbarCommand command);
    void searchForCardFromMenu();
    void connectInsertedCards();
    void showInsertedCard();
    void folderHandedOver(const QString& folder);
    void showHandedOverFolder();
    void bringToFront();
    void operationEnded();
    void offerEject(const BackupSource& source);
    void ejectCard(const QString& root);
    void checkCardFromMenu();
    void backupCardFromMenu();
    QString askBackupDestination(const BackupSource& source);
    QString cardRootOrAsk(const QString& caption);
    QString problemsOfRow(int tableIndex) const;
    void sortMenuChosen(SortOrder order);
    void changeThumbSize(int thumbSize);
    void driveChanged(const QString& root);
    void showVersionBox(QWidget* owner);
    bool modalWindowOpen() const;
    void enableMainWindows();
    void showBrowser();
    void quit();

    // What the program does once the user ends it: no more boxes, and during the start-up no
    // more reading.
    StoppableMessages messages_;
    StoppableFiles files_;
    Platform platform_;
    OperationGate gate_;
    ViewerState state_;
    PlayerWindow playerWindow_;
    BrowserWindow browserWindow_;
    // Where the main windows stood at the end of the last run.
    WindowMemory playerPlace_;
    WindowMemory browserPlace_;
    FrameDisplay display_;
    Graph graph_;
    Player player_;
    Transport transport_;
    Sliders sliders_;
    Seeking seeking_;
    PlayLoop loop_;
    PlayLoopDriver driver_;
    Browser browser_;
    HandOverWindows windows_;
    OpenRecordings handOver_;
    CardSearchWindows cardWindows_;
    CardSearch cardSearch_;
    QtFileDialogs fileDialogs_;
    // The card tools' dialogs open over the browser.
    QtFileDialogs browserDialogs_;
    FileDialogs* cardDialogs_;
    // None: the version box opens the native dialog over itself.
    FileDialogs* versionBoxDialogs_ = nullptr;
    ExportCommands exports_;
    std::unique_ptr<SettingsDialog> settings_;
    std::unique_ptr<CardCareWindow> careWindow_;
    std::unique_ptr<CardCare> care_;
    QString startFolder_;
    CardOfferBar* offerBar_ = nullptr; // owned by the browser's client area
    std::unique_ptr<CardInsertion> insertion_;
    // The folder a later start handed over, waiting for the operation under way to end.
    std::optional<QString> handedOver_;
    bool started_ = false;
    bool quitting_ = false;
};

} // namespace movra
