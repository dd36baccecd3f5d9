#include "app/viewer.h"

#include "browser/thumbnail_list.h"
#include "card/form3.h"
#include "ordering/sort_orders.h"
#include "platform/file_system.h"
#include "recording/file_helpers.h"
#include "settings/form6.h"
#include "ui/widget_style.h"
#include "winsupport/rounded_region.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace movra {

Viewer::Viewer(const Platform& platform, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , playerWindow_(platform_.pointer)
    , display_(playerWindow_.frameView())
    , graph_(playerWindow_.graphStrip(), state_.frames, state_.player, state_.params,
             state_.graphToggles)
    , player_(state_, platform_, playerWindow_, display_, graph_)
    , transport_(player_)
    , sliders_(player_, playerWindow_)
    , seeking_(player_, playerWindow_, playerWindow_.graphStrip(), &playerWindow_)
    , loop_(player_, platform_.clock)
    , driver_(loop_, gate_)
    , browser_(state_, platform_, form5_)
    , windows_(playerWindow_, form5_)
    , handOver_(state_, platform_, player_, form5_, windows_)
    , cardWindows_(form5_, platform_)
    , cardSearch_(state_, platform_, browser_, cardWindows_) {
    playerWindow_.installEventFilter(this);
    form5_.installEventFilter(this);
    graph_.setLabelListener(
        [this](const ScaleLabels& labels) { playerWindow_.setScaleLabels(labels); });
    form5_.setPlayerWindow(&playerWindow_);
    connectPlayerWindow();
    connectSlidersAndGraph();
    connectBrowserWindow();
}

Viewer::~Viewer() = default;

bool Viewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == &playerWindow_ || watched == &form5_))
        applyRoundedRegion(*static_cast<QWidget*>(watched), platform_.theme);
    return QObject::eventFilter(watched, event);
}

bool Viewer::start() {
    if (platform_.instance.anotherRunning()) {
        platform_.messages.show({QStringLiteral("すでに動作中です"), QStringLiteral("多重起動禁止"),
                                 MessageIcon::None, MessageButtons::Ok, true});
        return false;
    }
    state_.thumbSize = 64;
    centreOnScreen(playerWindow_);
    centreOnScreen(form5_);
    form5_.placeStartupControls();
    state_.player.brightLevel = 0;
    player_.drawGraphGrid();
    state_.player.frameIndex = 0;
    state_.player.playSpeed = 10;
    showDesktopFolder();
    state_.recordings.recreate(50);
    playerWindow_.hide();
    form5_.show();
    browser_.Dir1_Click();
    state_.sortOrder = 1;
    form5_.showSortOrder(state_.sortOrder);
    browser_.SortRecordings(state_.sortOrder);
    driver_.start();
    return true;
}

// The browser starts on the desktop folder: Drive1 on the drive that holds it, Dir1 on it.
// The drive is set quietly: the start-up scans the desktop itself, not the drive.
void Viewer::showDesktopFolder() {
    const QString desktop = platform_.specialFolders.desktop();
    form5_.setDrives(platform_.drives.roots());
    form5_.setDrive(platform_.drives.rootOf(desktop), Form5::DriveChange::Quiet);
    form5_.setFolderListPath(desktop);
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
    // A recording whose first frame went missing: back to an empty browser.
    connect(&playerWindow_, &PlayerWindow::browserRequested, this, [this] {
        form5_.clearRecordingRows();
        showBrowser();
    });
}

void Viewer::connectBrowserWindow() {
    connect(&form5_, &Form5::toolbarButtonClicked, this,
            operation("toolbar", [this](const QString& key) { toolbarClicked(key); }));
    connect(&form5_, &Form5::sortMenuChosen, this,
            operation("sort", [this](const QString& key) { sortMenuChosen(key); }));
    connect(&form5_, &Form5::openRequested, this,
            operation("open recordings", [this] { handOver_.Command3_Click(); }));
    connect(&form5_, &Form5::folderClicked, this,
            operation("folder scan", [this] { browser_.Dir1_Click(); }));
    // A folder list that shows another folder scans it again on the next click.
    connect(&form5_, &Form5::folderChanged, this,
            [this] { state_.recordings.lastScannedPath.clear(); });
    connect(&form5_, &Form5::quitRequested, this, &Viewer::quit);
    connect(&form5_, &Form5::cardSearchRequested, this,
            operation("card search", [this] { searchForCardFromMenu(); }));
    connect(&form5_, &Form5::versionRequested, this,
            operation("version box", [this] { showVersionBox(&form5_); }));
    connect(&form5_, &Form5::driveChanged, this, [this](const QString& root) {
        // A drive picked while another operation runs is dropped; Drive1 goes back to the
        // drive of the folder the list shows, so that it does not name a drive never scanned.
        if (!gate_.run("drive change", [&] { driveChanged(root); }))
            form5_.setDrive(platform_.drives.rootOf(form5_.folderListPath()),
                            Form5::DriveChange::Quiet);
    });
}

// A drive picked in Drive1: its current folder is scanned at once; a drive without a medium is
// reported and the list stays empty.
void Viewer::driveChanged(const QString& root) {
    form5_.clearRecordingRows();
    FileError error = folderListingError(root, platform_.fileErrors);
    // A drive whose root is gone is a drive without its medium.
    if (error == FileError::NotFound)
        error = FileError::DeviceUnavailable;
    if (error == FileError::DeviceUnavailable) {
        platform_.messages.show(deviceUnavailableBox());
        return;
    }
    if (error != FileError::None)
        return;
    form5_.setFolderListPath(root);
    browser_.Dir1_Click();
}

void Viewer::showVersionBox(QWidget* owner) {
    Form3::showVersionBox(owner, VersionBoxWindows{&playerWindow_, &form5_}, platform_.clock,
                          gate_);
}

Form6& Viewer::settingsDialog() {
    if (!settings_)
        settings_ = std::make_unique<Form6>(platform_, gate_, &form5_, &playerWindow_);
    return *settings_;
}

// The toolbar's buttons run with the browser's controls disabled; clicks made meanwhile are
// dropped afterwards.
void Viewer::toolbarClicked(const QString& key) {
    form5_.disableBrowsing();
    form5_.update();
    if (key == QLatin1String("t_SD")) {
        if (cardSearch_.FindMemoryCard())
            enableMainWindows();
        else
            state_.recordings.lastScannedPath.clear();
    } else if (key == QLatin1String("t_DESK")) {
        state_.recordings.lastScannedPath.clear();
        state_.recordings.recordingCount = 0;
        showDesktopFolder();
        browser_.Dir1_Click();
    } else if (key == QLatin1String("t_TOOL")) {
        // The dialog disables both main windows itself and enables them when it closes.
        if (cardSearch_.FindMemoryCard())
            settingsDialog().openSettings();
        else
            state_.recordings.lastScannedPath.clear();
    } else if (key == QLatin1String("t_OPEN")) {
        handOver_.Command3_Click();
        enableMainWindows();
    } else if (key == QLatin1String("t_ALL")) {
        handOver_.OpenAllRecordings();
        enableMainWindows();
    } else if (key == QLatin1String("t_ZOOM")) {
        toggleThumbSize();
    } else if (key == QLatin1String("t_SORT")) {
        form5_.update();
        browser_.SortRecordings(state_.sortOrder);
        enableMainWindows();
    } else if (key == QLatin1String("t_EXIT")) {
        form5_.close();
        return;
    }
    form5_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&form5_);
}

// The menu's card search runs like the toolbar's: the browser's controls stay disabled while it
// scans the card.
void Viewer::searchForCardFromMenu() {
    form5_.disableBrowsing();
    cardSearch_.FindMemoryCard();
    form5_.enableBrowsing();
    platform_.events.dropPendingPointerInput(&form5_);
}

void Viewer::sortMenuChosen(const QString& key) {
    form5_.disableBrowsing();
    form5_.recordingList()->update();
    bool isNumber = false;
    const int order = key.mid(QStringLiteral("SORT_").size()).toInt(&isNumber);
    if (key.startsWith(QLatin1String("SORT_")) && isNumber && isSortOrder(order)) {
        form5_.setMainWindowsEnabled(false);
        state_.sortOrder = order;
        form5_.showSortOrder(order);
        browser_.SortRecordings(state_.sortOrder);
    }
    form5_.enableBrowsing();
    form5_.update();
}

void Viewer::toggleThumbSize() {
    std::int16_t progress = 0;
    const QColor colour = browserHighlightColour();
    const auto rows =
        ToggleThumbSize(state_.thumbSize, state_.recordings, form5_.recordingRowCount(), [&] {
            ShowProgress(form5_.workingBox(), progress, MaxThumbnails, colour);
            platform_.events.processPending();
        });
    if (rows)
        form5_.showThumbnails(*rows, state_.thumbSize);
    form5_.clearWorkingBox();
}

void Viewer::enableMainWindows() {
    form5_.setEnabled(true);
    playerWindow_.setEnabled(true);
}

void Viewer::showBrowser() {
    playerWindow_.hide();
    form5_.show();
    form5_.activateWindow();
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
    connect(
        &playerWindow_, &PlayerWindow::sliderCaptionClicked, this,
        operation("slider caption", [this](Slider slider) { sliders_.captionClicked(slider); }));
    connect(&playerWindow_, &PlayerWindow::graphStripPressed, this,
            operation("seek", [this](Qt::MouseButtons buttons, QPointF position) {
                seeking_.stripPressed(buttons, position);
            }));
    connect(&playerWindow_, &PlayerWindow::graphStripMoved, this,
            operation("seek", [this](Qt::MouseButtons buttons, QPointF position) {
                seeking_.stripMoved(buttons, position);
            }));
    connect(&playerWindow_, &PlayerWindow::graphToggleClicked, this,
            operation("curve toggle", [this](GraphCurve curve) {
                toggleGraphCurve(player_, playerWindow_, curve);
            }));
}

void Viewer::playButtonReleased() {
    if (state_.player.currentFramePath.isEmpty()) {
        // Nothing to play: the button only takes its face back.
        playerWindow_.setPlayFace(playerWindow_.playFace());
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
    platform_.pointer.setNormal();
    driver_.stop();
    playerWindow_.hide();
    form5_.hide();
    QCoreApplication::quit();
}

} // namespace movra
