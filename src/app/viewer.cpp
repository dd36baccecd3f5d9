#include "app/viewer.h"

#include "browser/thumbnail_list.h"
#include "browser/thumbnail_sizes.h"
#include "ordering/sort_orders.h"
#include "platform/file_system.h"
#include "recording/file_helpers.h"
#include "rendering/progress_box.h"
#include "widgets/rounded_region.h"
#include "widgets/widget_style.h"
#include "windows/card_offer_bar.h"
#include "windows/graph_area.h"
#include "windows/settings_dialog.h"
#include "windows/version_box.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <utility>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

Platform withStoppable(const Platform& platform, FileSystem& files, Messages& messages) {
    return Platform{platform.drives,   files,
                    messages,          platform.clock,
                    platform.pointer,  platform.events,
                    platform.instance, platform.specialFolders,
                    platform.theme,    platform.settings,
                    platform.udisks,   platform.screens};
}

} // namespace

Viewer::Viewer(const Platform& platform, QObject* parent)
    : QObject(parent)
    , messages_(platform.messages)
    , files_(platform.files)
    , platform_(withStoppable(platform, files_, messages_))
    , playerWindow_(platform_.pointer)
    , browserWindow_(platform_.files)
    , playerPlace_(playerWindow_, platform_.settings, platform_.screens, u"windows/player"_s)
    , browserPlace_(browserWindow_, platform_.settings, platform_.screens, u"windows/browser"_s)
    , display_(playerWindow_.frameView(), platform_.files)
    , graph_(playerWindow_.graphStrip(), state_.loaded, state_.player, state_.params,
             state_.graphToggles)
    , player_(state_, platform_, playerWindow_, display_, graph_)
    , transport_(player_)
    , sliders_(player_, playerWindow_)
    , seeking_(player_, playerWindow_.graphArea(), playerWindow_.graphStrip(), &playerWindow_)
    , loop_(player_, platform_.clock)
    , driver_(loop_, gate_)
    , browser_(state_, platform_, browserWindow_)
    , windows_(playerWindow_, browserWindow_)
    , handOver_(state_, platform_, player_, browserWindow_, windows_)
    , cardWindows_(browserWindow_, platform_)
    , cardSearch_(state_, platform_, browser_, cardWindows_)
    , fileDialogs_(&playerWindow_)
    , browserDialogs_(&browserWindow_)
    , cardDialogs_(&browserDialogs_)
    , exports_(state_, platform_, playerWindow_, fileDialogs_) {
    playerWindow_.installEventFilter(this);
    browserWindow_.installEventFilter(this);
    graph_.setLabelListener(
        [this](const ScaleLabels& labels) { playerWindow_.graphArea().setScaleLabels(labels); });
    browserWindow_.setPlayerWindow(&playerWindow_);
    loop_.setLoadsHeld([this] { return modalWindowOpen(); });
    connectPlayerWindow();
    connectSlidersAndGraph();
    connectBrowserWindow();
    connectInsertedCards();
    gate_.setIdleListener([this] { operationEnded(); });
}

// The disk service and the instance outlive the viewer: they must not call into it afterwards.
Viewer::~Viewer() {
    platform_.udisks.setMountListener({});
    platform_.udisks.setUnmountListener({});
    if (started_)
        platform_.instance.listen({});
}

bool Viewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize &&
        (watched == &playerWindow_ || watched == &browserWindow_))
        applyRoundedRegion(*static_cast<QWidget*>(watched), platform_.theme);
    return QObject::eventFilter(watched, event);
}

bool Viewer::start() {
    if (platform_.instance.anotherRunning()) {
        // The copy that runs shows the folder; only one that cannot be reached is reported.
        if (!platform_.instance.handOver(startFolder_))
            platform_.messages.show({tr("すでに動作中です"), tr("多重起動禁止"), MessageIcon::None,
                                     MessageButtons::Ok, true});
        return false;
    }
    platform_.instance.listen([this](const QString& folder) { folderHandedOver(folder); });
    // The brightness, speed and sort order start from ViewerState's defaults; the thumbnail size
    // and the windows' places come from the last run.
    state_.thumbSize = rememberedThumbSize(platform_.settings);
    browserWindow_.showThumbSize(state_.thumbSize);
    centreOnScreen(playerWindow_);
    centreOnScreen(browserWindow_);
    playerPlace_.restore();
    browserPlace_.restore();
    browserWindow_.placeStartupControls();
    player_.drawGraphGrid();
    if (startFolder_.isEmpty())
        showDesktopFolder();
    else
        showFolder(startFolderOf(platform_.files, startFolder_));
    playerWindow_.hide();
    browserWindow_.show();
    // The scan and the sort let window events run: no other operation may start inside them,
    // and the user may close the program meanwhile, before its event loop runs.
    gate_.run("start-up scan", [this] {
        browser_.scanFolder();
        browserWindow_.showSortOrder(state_.sortOrder);
        if (!quitting_)
            browser_.sortRecordings(state_.sortOrder);
    });
    if (quitting_)
        return false;
    started_ = true;
    driver_.start();
    showHandedOverFolder();
    return true;
}

// A later start named a folder (or none): the browser shows it as the start-up would, and the
// program comes to the front. During an operation, or while the settings dialog holds the main
// windows, the folder waits until they are free.
void Viewer::folderHandedOver(const QString& folder) {
    handedOver_ = folder;
    showHandedOverFolder();
}

void Viewer::showHandedOverFolder() {
    if (!handedOver_ || !started_ || quitting_ || gate_.busy())
        return;
    if (settings_ && settings_->isVisible()) {
        settings_->raise();
        settings_->activateWindow();
        return;
    }
    const QString folder = *std::exchange(handedOver_, std::nullopt);
    if (!folder.isEmpty()) {
        gate_.run("handed-over folder", [&] {
            showBrowser();
            showFolder(startFolderOf(platform_.files, folder));
            state_.lastScannedPath.clear();
            browser_.scanFolder();
        });
    }
    bringToFront();
}

void Viewer::bringToFront() {
    QWidget& window = playerWindow_.isVisible() ? static_cast<QWidget&>(playerWindow_)
                                                : static_cast<QWidget&>(browserWindow_);
    window.show();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

// What waited for the operation that just ended.
void Viewer::operationEnded() {
    if (insertion_)
        insertion_->operationEnded();
    showHandedOverFolder();
}

// The browser starts on the desktop folder: the drive list on the drive that holds it, the folder
// list on it.
// The drive is set quietly: the start-up scans the desktop itself, not the drive.
void Viewer::showDesktopFolder() {
    showFolder(platform_.specialFolders.desktop());
}

void Viewer::showFolder(const QString& folder) {
    browserWindow_.setDrives(platform_.drives.roots());
    browserWindow_.setDrive(platform_.drives.rootOf(folder), BrowserWindow::DriveChange::Quiet);
    browserWindow_.setFolderListPath(folder);
}

// Every request of a window that reaches the logic is one operation (see OperationGate): while
// one runs, the next is dropped. A missing first frame sends the player back to the browser from
// inside the load that found it, so that request is part of the load, not a new operation; the
// same for a slider losing its drag, and for quitting.
void Viewer::connectPlayerWindow() {
    connect(&playerWindow_, &PlayerWindow::playPauseRequested, this,
            operation("play or pause", [this] { transport_.togglePlay(); }));
    connect(&playerWindow_, &PlayerWindow::stopRequested, this, operation("stop", [this] {
        transport_.stop();
        playerWindow_.setStopFaceNormal();
    }));
    connect(&playerWindow_, &PlayerWindow::nextRequested, this,
            operation("next recording", [this] { transport_.nextRecording(); }));
    connect(&playerWindow_, &PlayerWindow::versionRequested, this, operation("version box", [this] {
        transport_.pauseForVersionBox();
        showVersionBox(&playerWindow_);
    }));
    connect(&playerWindow_, &PlayerWindow::listRowClicked, this,
            operation("player list click", [this](int row) { transport_.rowClicked(row); }));
    connect(&playerWindow_, &PlayerWindow::transportReleased, this,
            operation("play button", [this](TransportButton button) {
                if (button == TransportButton::Play)
                    playButtonReleased();
            }));
    connect(&playerWindow_, &PlayerWindow::transportClicked, this,
            operation("transport button",
                      [this](TransportButton button) { transportClicked(button); }));
    connect(&playerWindow_, &PlayerWindow::quitRequested, this, &Viewer::quit);
    // The folder button and the menu's 開く leave playback running in the hidden player.
    connect(&playerWindow_, &PlayerWindow::openFolderRequested, this,
            operation("show the browser", [this] { showBrowser(); }));
    // The export and the frame save pause playback, so that the frame saved is the one shown.
    connect(&playerWindow_, &PlayerWindow::exportRequested, this, operation("export", [this] {
        transport_.pauseForVersionBox();
        exports_.exportLoadedRecording();
    }));
    connect(&playerWindow_, &PlayerWindow::saveFrameRequested, this,
            operation("save frame", [this] {
                transport_.pauseForVersionBox();
                exports_.saveShownFrame();
            }));
    // The frame's zoom. A new size of the frame view or the graph strip is drawn again at once,
    // during another operation too, so that neither stays blank.
    connect(&playerWindow_, &PlayerWindow::frameZoomRequested, this,
            operation("zoom", [this](const FrameZoomRequest& request) { display_.zoom(request); }));
    connect(&playerWindow_, &PlayerWindow::frameViewResized, this, [this] { display_.redraw(); });
    connect(&playerWindow_, &PlayerWindow::graphStripResized, this, [this] { graph_.redraw(); });
    // A recording whose first frame went missing: back to an empty browser.
    connect(&playerWindow_, &PlayerWindow::browserRequested, this, [this] {
        browserWindow_.clearRecordingRows();
        showBrowser();
    });
}

void Viewer::connectBrowserWindow() {
    connect(&browserWindow_, &BrowserWindow::toolbarCommand, this,
            operation("toolbar", [this](ToolbarCommand command) { toolbarClicked(command); }));
    connect(&browserWindow_, &BrowserWindow::sortChosen, this,
            operation("sort", [this](SortOrder order) { sortMenuChosen(order); }));
    connect(&browserWindow_, &BrowserWindow::thumbSizeChosen, this,
            operation("thumbnail size", [this](int size) { changeThumbSize(size); }));
    connect(&browserWindow_, &BrowserWindow::thumbSizeStepped, this,
            operation("thumbnail size", [this](int steps) {
                changeThumbSize(steppedThumbSize(state_.thumbSize, steps));
            }));
    connect(&browserWindow_, &BrowserWindow::openRequested, this,
            operation("open recordings", [this] { handOver_.openSelectedRecordings(); }));
    connect(&browserWindow_, &BrowserWindow::folderClicked, this,
            operation("folder scan", [this] { browser_.scanFolder(); }));
    connect(&browserWindow_, &BrowserWindow::pageRequested, this,
            operation("page", [this](int page) { browser_.showPage(page); }));
    connect(
        &browserWindow_, &BrowserWindow::filterChosen, this,
        operation("filter", [this](const RecordingFilter& filter) { browser_.setFilter(filter); }));
    // What the filter row's fields ask is never lost: asked during another operation (a scan, or
    // the rebuild of the previous keystroke's filter), it applies once that one ends.
    connect(&browserWindow_, &BrowserWindow::filterTyped, this,
            [this](const RecordingFilter& filter) {
                gate_.runWhenFree("typed filter", [this, filter] { browser_.setFilter(filter); });
            });
    // A folder list that shows another folder scans it again on the next click.
    connect(&browserWindow_, &BrowserWindow::folderChanged, this,
            [this] { state_.lastScannedPath.clear(); });
    connect(&browserWindow_, &BrowserWindow::quitRequested, this, &Viewer::quit);
    connect(&browserWindow_, &BrowserWindow::cardSearchRequested, this,
            operation("card search", [this] { searchForCardFromMenu(); }));
    connect(&browserWindow_, &BrowserWindow::versionRequested, this,
            operation("version box", [this] { showVersionBox(&browserWindow_); }));
    connect(&browserWindow_, &BrowserWindow::cardCheckRequested, this,
            operation("card check", [this] { checkCardFromMenu(); }));
    connect(&browserWindow_, &BrowserWindow::cardBackupRequested, this,
            operation("card backup", [this] { backupCardFromMenu(); }));
    browserWindow_.setRowProblems([this](int tableIndex) { return problemsOfRow(tableIndex); });
    connect(&browserWindow_, &BrowserWindow::driveChanged, this, [this](const QString& root) {
        // A drive picked while another operation runs is dropped; the drive list goes back to the
        // drive of the folder the list shows, so that it does not name a drive never scanned.
        if (!gate_.run("drive change", [&] { driveChanged(root); }))
            browserWindow_.setDrive(platform_.drives.rootOf(browserWindow_.folderListPath()),
                                    BrowserWindow::DriveChange::Quiet);
    });
}

// A drive picked in the drive list: its current folder is scanned at once; a drive without a medium
// is reported and the list stays empty.
void Viewer::driveChanged(const QString& root) {
    browserWindow_.clearRecordingRows();
    FileError error = folderListingError(platform_.files, root);
    // A drive whose root is gone is a drive without its medium.
    if (error == FileError::NotFound)
        error = FileError::DeviceUnavailable;
    if (error == FileError::DeviceUnavailable) {
        platform_.messages.show(deviceUnavailableBox());
        return;
    }
    if (error != FileError::None)
        return;
    browserWindow_.setFolderListPath(root);
    browser_.scanFolder();
}

// The settings dialog and the version box hold both main windows while they are open, as a
// message box or a file dialog does.
bool Viewer::modalWindowOpen() const {
    if (QApplication::activeModalWidget() != nullptr || (settings_ && settings_->isVisible()))
        return true;
    for (const QWidget* owner : {static_cast<const QWidget*>(&playerWindow_),
                                 static_cast<const QWidget*>(&browserWindow_)}) {
        for (const VersionBox* box : owner->findChildren<VersionBox*>(Qt::FindDirectChildrenOnly)) {
            if (box->isVisible())
                return true;
        }
    }
    return false;
}

void Viewer::showVersionBox(QWidget* owner) {
    VersionBox::showVersionBox(owner, VersionBoxWindows{&playerWindow_, &browserWindow_},
                               platform_.clock, platform_.files, gate_, versionBoxDialogs_);
}

SettingsDialog& Viewer::settingsDialog() {
    if (!settings_) {
        settings_ = std::make_unique<SettingsDialog>(
            platform_, gate_,
            SettingsDialog::MainWindows{&browserWindow_, &playerWindow_,
                                        browserWindow_.recordingList(),
                                        [this] { playerWindow_.refreshFrameView(); }});
        // A folder a later start handed over while the dialog was open.
        // Once the dialog has given the main windows back.
        connect(settings_.get(), &QDialog::finished, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { showHandedOverFolder(); }, Qt::QueuedConnection);
        });
    }
    return *settings_;
}

// The toolbar's buttons run with the browser's controls disabled; clicks made meanwhile are
// dropped afterwards.
void Viewer::toolbarClicked(ToolbarCommand command) {
    browserWindow_.disableBrowsing();
    browserWindow_.update();
    switch (command) {
    case ToolbarCommand::SearchCard:
        if (cardSearch_.searchForCard())
            enableMainWindows();
        else
            state_.lastScannedPath.clear();
        break;
    case ToolbarCommand::ShowDesktop:
        state_.lastScannedPath.clear();
        showDesktopFolder();
        browser_.scanFolder();
        break;
    case ToolbarCommand::OpenSettings:
        // The dialog disables both main windows itself and enables them when it closes. Without a
        // card on a removable drive, the card the browser shows is offered.
        if (const QString card = cardSearch_.searchForCardOrShown(browserWindow_.folderListPath());
            !card.isEmpty())
            settingsDialog().openSettings(card);
        else
            state_.lastScannedPath.clear();
        break;
    case ToolbarCommand::OpenSelected:
        handOver_.openSelectedRecordings();
        enableMainWindows();
        break;
    case ToolbarCommand::OpenAll:
        handOver_.openAllRecordings();
        enableMainWindows();
        break;
    case ToolbarCommand::NextThumbSize:
        browser_.setThumbSize(nextThumbSize(state_.thumbSize), browserWindow_.recordingRowCount());
        break;
    case ToolbarCommand::Sort:
        browserWindow_.update();
        browser_.sortRecordings(state_.sortOrder);
        enableMainWindows();
        break;
    case ToolbarCommand::Exit:
        browserWindow_.close();
        return;
    }
    browserWindow_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&browserWindow_);
}

// The menu's card search runs like the toolbar's: the browser's controls stay disabled while it
// scans the card.
void Viewer::searchForCardFromMenu() {
    browserWindow_.disableBrowsing();
    cardSearch_.searchForCard();
    browserWindow_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&browserWindow_);
}

CardCareWindow& Viewer::cardCareWindow() {
    if (!careWindow_) {
        careWindow_ = std::make_unique<CardCareWindow>(&browserWindow_);
        connect(careWindow_.get(), &CardCareWindow::ejectRequested, this,
                operation("eject", [this](const QString& root) { ejectCard(root); }));
    }
    return *careWindow_;
}

// A card the desktop mounts is offered in the browser's bar; the bar's button lists its
// recordings as the card search would, without the search's firmware step.
void Viewer::connectInsertedCards() {
    offerBar_ = new CardOfferBar(browserWindow_.centralWidget());
    browserWindow_.holdNoticeBar(offerBar_);
    insertion_ = std::make_unique<CardInsertion>(platform_.files, gate_, *offerBar_);
    platform_.udisks.setMountListener([this](const QString& root) { insertion_->mounted(root); });
    platform_.udisks.setUnmountListener(
        [this](const QString& root) { insertion_->unmounted(root); });
    connect(offerBar_, &CardOfferBar::closeRequested, this, [this] { insertion_->take(); });
    connect(offerBar_, &CardOfferBar::showCardRequested, this,
            operation("show inserted card", [this] { showInsertedCard(); }));
}

void Viewer::showInsertedCard() {
    const QString root = insertion_->take();
    if (root.isEmpty())
        return;
    cardWindows_.selectDriveWithoutScan(platform_.drives.rootOf(root));
    browserWindow_.setFolderListPath(cardRecordFolder(root));
    state_.lastScannedPath.clear();
    browser_.scanFolder();
    platform_.events.dropPendingPointerInput(&browserWindow_);
}

// The result window of a backup from a card on a removable drive offers to release the card.
void Viewer::offerEject(const BackupSource& source) {
    const QString root = platform_.drives.rootOf(source.folder);
    if (platform_.udisks.available() && !root.isEmpty() && platform_.drives.isRemovable(root))
        cardCareWindow().offerEject(root);
}

// The disk service answers later; the windows go on meanwhile (it may ask for a password).
void Viewer::ejectCard(const QString& root) {
    cardCareWindow().showEjectRunning();
    platform_.udisks.eject(root, [viewer = QPointer<Viewer>(this)](const EjectOutcome& outcome) {
        if (viewer)
            viewer->cardCareWindow().showEjectOutcome(ejectOutcomeText(outcome),
                                                      outcome.safeToRemove);
    });
}

CardCare& Viewer::cardCare() {
    if (!care_)
        care_ =
            std::make_unique<CardCare>(platform_, cardCareWindow(), &browserWindow_.progressBox(),
                                       platform_.theme.highlightColour());
    return *care_;
}

// The card the card search would find, else the card the browser shows, else one the user points
// at.
QString Viewer::cardRootOrAsk(const QString& caption) {
    QString root = findCardRoot(platform_, browserWindow_.folderListPath());
    if (!root.isEmpty())
        return root;
    return cardDialogs_->chooseFolder(caption, platform_.specialFolders.desktop());
}

// The menu's card check: the browser's controls stay disabled while it runs; the thumbnails of
// recordings with problems get their mark afterwards.
void Viewer::checkCardFromMenu() {
    const QString root = cardRootOrAsk(tr("点検するカードのフォルダ"));
    if (root.isEmpty())
        return;
    browserWindow_.disableBrowsing();
    cardCare().check(root);
    browserWindow_.refreshRowProblems();
    browserWindow_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&browserWindow_);
}

// The menu's backup: asks where to, starting from the folder chosen last time (never on the
// card), asks again after saying why a folder was refused, and remembers the answer.
void Viewer::backupCardFromMenu() {
    const QString root = cardRootOrAsk(tr("バックアップするカードのフォルダ"));
    if (root.isEmpty())
        return;
    const BackupSource source = findBackupSource(platform_.files, &platform_.drives, root);
    QString destination;
    if (source.error == FileError::None && source.level != CardLevel::Unrecognised) {
        destination = askBackupDestination(source);
        if (destination.isEmpty())
            return;
    }
    browserWindow_.disableBrowsing();
    cardCare().backup(source, destination);
    offerEject(source);
    browserWindow_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&browserWindow_);
}

QString Viewer::askBackupDestination(const BackupSource& source) {
    const QString key = QStringLiteral("backup/destination");
    QString start = backupDialogStart(platform_.files, source, platform_.settings.value(key),
                                      platform_.specialFolders.home());
    for (;;) {
        QString destination = cardDialogs_->chooseFolder(tr("バックアップ先のフォルダ"), start);
        if (destination.isEmpty())
            return {};
        const DestinationCheck check = checkBackupDestination(platform_.files, source, destination);
        if (check.refusal == DestinationCheck::Refusal::None) {
            platform_.settings.setValue(key, destination);
            return destination;
        }
        platform_.messages.show(backupDestinationRefusalBox(check));
        start = backupDialogStart(platform_.files, source, destination,
                                  platform_.specialFolders.home());
    }
}

QString Viewer::problemsOfRow(int tableIndex) const {
    if (!care_)
        return {};
    const Recording recording = state_.recordings.value(tableIndex);
    if (!hasFirstFrame(recording))
        return {};
    return care_->problemsByRecording().value(QDir::cleanPath(recording.folder));
}

void Viewer::sortMenuChosen(SortOrder order) {
    browserWindow_.disableBrowsing();
    browserWindow_.recordingList()->update();
    browserWindow_.setMainWindowsEnabled(false);
    state_.sortOrder = order;
    browserWindow_.showSortOrder(state_.sortOrder);
    browser_.sortRecordings(state_.sortOrder);
    browserWindow_.enableBrowsing();
    browserWindow_.update();
}

// The size menu and Ctrl+wheel over the thumbnails, run as the toolbar's button runs.
void Viewer::changeThumbSize(int thumbSize) {
    browserWindow_.disableBrowsing();
    browser_.setThumbSize(thumbSize, browserWindow_.recordingRowCount());
    browserWindow_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&browserWindow_);
}

void Viewer::enableMainWindows() {
    browserWindow_.setEnabled(true);
    playerWindow_.setEnabled(true);
}

void Viewer::showBrowser() {
    playerWindow_.hide();
    browserWindow_.show();
    browserWindow_.activateWindow();
}

void Viewer::connectSlidersAndGraph() {
    connect(&playerWindow_, &PlayerWindow::sliderTrackPressed, this,
            operation("slider", [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.trackPressed(slider, buttons, x);
            }));
    connect(&playerWindow_, &PlayerWindow::sliderTrackMoved, this,
            operation("slider", [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.trackMoved(slider, buttons, x);
            }));
    connect(&playerWindow_, &PlayerWindow::sliderKnobPressed, this,
            operation("slider", [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.knobPressed(slider, buttons, x);
            }));
    connect(&playerWindow_, &PlayerWindow::sliderKnobMoved, this,
            operation("slider", [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.knobMoved(slider, buttons, x);
            }));
    connect(&playerWindow_, &PlayerWindow::sliderReleased, this,
            [this](Slider slider) { sliders_.released(slider); });
    connect(&playerWindow_, &PlayerWindow::sliderStepped, this,
            operation("slider",
                      [this](Slider slider, int direction) { sliders_.step(slider, direction); }));
    connect(
        &playerWindow_, &PlayerWindow::sliderCaptionClicked, this,
        operation("slider caption", [this](Slider slider) { sliders_.captionClicked(slider); }));
    connect(&playerWindow_.graphArea(), &GraphArea::graphStripPressed, this,
            operation("seek", [this](Qt::MouseButtons buttons, QPointF position) {
                seeking_.stripPressed(buttons, position);
            }));
    connect(&playerWindow_.graphArea(), &GraphArea::graphStripMoved, this,
            operation("seek", [this](Qt::MouseButtons buttons, QPointF position) {
                seeking_.stripMoved(buttons, position);
            }));
    connect(&playerWindow_.graphArea(), &GraphArea::graphStripKey, this,
            operation("seek", [this](StripKey key) { seeking_.stripKey(key); }));
    connect(&playerWindow_.graphArea(), &GraphArea::graphToggleClicked, this,
            operation("curve toggle", [this](GraphCurve curve) {
                toggleGraphCurve(player_, playerWindow_.graphArea(), curve);
            }));
}

void Viewer::playButtonReleased() {
    if (state_.player.currentFramePath.isEmpty()) {
        // Nothing to play: the button only takes its face back.
        state_.player.playback.showFace(playerWindow_);
        return;
    }
    platform_.events.dropPendingPointerInput(&playerWindow_);
    transport_.togglePlay();
}

// The play button answers its release instead (playButtonReleased).
void Viewer::transportClicked(TransportButton button) {
    switch (button) {
    case TransportButton::Stop:
        transport_.stop();
        break;
    case TransportButton::StepBack:
        transport_.stepBack();
        break;
    case TransportButton::StepForward:
        transport_.stepForward();
        break;
    case TransportButton::Replay:
        transport_.replay();
        break;
    case TransportButton::NextRecording:
        transport_.nextRecording();
        break;
    case TransportButton::Play:
        break;
    }
}

void Viewer::quit() {
    quitting_ = true;
    messages_.stop();
    if (!started_)
        files_.stop();
    platform_.pointer.setNormal();
    driver_.stop();
    playerPlace_.save();
    browserPlace_.save();
    playerWindow_.hide();
    browserWindow_.hide();
    QCoreApplication::quit();
}

} // namespace movra
