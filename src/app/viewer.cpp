#include "app/viewer.h"

#include "platform/file_system.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace movra {

namespace {

// A small picture of a recording's first frame for the player's list.
QPixmap thumbnailOf(const QString& framePath, int size) {
    QImageReader reader(framePath);
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

// The recording's folder name, which the camera makes of the event's date and time.
QString rowTextOf(const QString& framePath) {
    const QString folder = folderOfPath(framePath);
    return folder.section(QLatin1Char('/'), -2, -2);
}

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.move(available.center() - window.rect().center());
    }
}

} // namespace

Viewer::Viewer(const Platform& platform, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , display_(form1_.frameView())
    , graph_(form1_.graphStrip(), state_.frames, state_.player, state_.params, state_.graphToggles)
    , player_(state_, platform_, form1_, display_, graph_)
    , transport_(player_)
    , sliders_(player_, form1_)
    , seeking_(player_, form1_, form1_.graphStrip())
    , loop_(player_, platform_.clock)
    , driver_(loop_, player_) {
    graph_.setLabelListener([this](const ScaleLabels& labels) { form1_.setScaleLabels(labels); });
    connectPlayerWindow();
    connectSlidersAndGraph();
}

bool Viewer::start() {
    if (platform_.instance.anotherRunning()) {
        platform_.messages.show({QStringLiteral("すでに動作中です"), QStringLiteral("多重起動禁止"),
                                 MessageIcon::None, MessageButtons::Ok, true});
        return false;
    }
    state_.ThumbSize = 64;
    centreOnScreen(form1_);
    state_.player.BrightLevel = 0;
    player_.DrawGraphGrid();
    state_.player.FrameIndex = 0;
    state_.player.PlaySpeed = 10;
    state_.recordings.recreate(50);
    form1_.show();
    driver_.start();
    return true;
}

void Viewer::openRecordings(const QList<QString>& firstFrames, const QList<double>& peaks,
                            const QList<QString>& triggerKinds) {
    RecordingList& list = state_.recordings;
    if (firstFrames.size() > list.RecordingCapacity)
        list.recreate(static_cast<int>(firstFrames.size()));
    form1_.clearPlayerList();
    for (qsizetype i = 0; i < list.PlaylistPaths.size(); ++i) {
        list.PlaylistPaths[i] = firstFrames.value(i);
        list.PlaylistPeakG[i] = peaks.value(i);
        list.PlaylistTriggerKinds[i] = triggerKinds.value(i);
    }
    for (const QString& frame : firstFrames)
        form1_.addPlayerListRow(rowTextOf(frame), thumbnailOf(frame, state_.ThumbSize));
    if (firstFrames.isEmpty())
        return;
    state_.player.PlayStep = 0;
    state_.player.RefreshOn = 0;
    player_.DrawGraphGrid();
    form1_.selectListRow(1);
    player_.LoadRecording(1);
    player_.computeLoadedPeak();
    player_.set_TEXT();
}

void Viewer::connectPlayerWindow() {
    connect(&form1_, &Form1::playPauseRequested, this, [this] { transport_.TogglePlay(); });
    connect(&form1_, &Form1::stopRequested, this, [this] {
        transport_.stop();
        form1_.setStopFaceNormal();
    });
    connect(&form1_, &Form1::nextRequested, this, [this] { transport_.nextRecording(); });
    connect(&form1_, &Form1::versionRequested, this, [this] { transport_.pauseForVersionBox(); });
    connect(&form1_, &Form1::listRowClicked, this, [this](int row) { transport_.rowClicked(row); });
    connect(&form1_, &Form1::transportReleased, this, [this](const QString& name) {
        if (name == QLatin1String("Picture2"))
            playButtonReleased();
    });
    connect(&form1_, &Form1::transportClicked, this, &Viewer::transportClicked);
    connect(&form1_, &Form1::quitRequested, this, &Viewer::quit);
}

void Viewer::connectSlidersAndGraph() {
    connect(&form1_, &Form1::sliderTrackPressed, this,
            [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.trackPressed(slider, buttons, x);
            });
    connect(&form1_, &Form1::sliderTrackMoved, this,
            [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.trackMoved(slider, buttons, x);
            });
    connect(&form1_, &Form1::sliderKnobPressed, this,
            [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.knobPressed(slider, buttons, x);
            });
    connect(&form1_, &Form1::sliderKnobMoved, this,
            [this](Slider slider, Qt::MouseButtons buttons, double x) {
                sliders_.knobMoved(slider, buttons, x);
            });
    connect(&form1_, &Form1::sliderReleased, this,
            [this](Slider slider) { sliders_.released(slider); });
    connect(&form1_, &Form1::sliderCaptionClicked, this,
            [this](Slider slider) { sliders_.captionClicked(slider); });
    connect(&form1_, &Form1::graphStripPressed, this,
            [this](Qt::MouseButtons buttons, QPointF position) {
                seeking_.stripPressed(buttons, position);
            });
    connect(&form1_, &Form1::graphStripMoved, this,
            [this](Qt::MouseButtons buttons, QPointF position) {
                seeking_.stripMoved(buttons, position);
            });
    connect(&form1_, &Form1::graphToggleClicked, this,
            [this](GraphCurve curve) { toggleGraphCurve(player_, form1_, curve); });
}

void Viewer::playButtonReleased() {
    if (state_.player.CurrentFramePath.isEmpty()) {
        // Nothing to play: the button only takes its face back.
        form1_.setPlayFace(form1_.playFace());
        return;
    }
    platform_.events.dropPendingMouseInput();
    transport_.TogglePlay();
}

void Viewer::transportClicked(const QString& name) {
    if (name == QLatin1String("Picture3"))
        transport_.stop();
    else if (name == QLatin1String("Picture10"))
        transport_.stepBack();
    else if (name == QLatin1String("Picture11"))
        transport_.stepForward();
    else if (name == QLatin1String("Picture19"))
        transport_.replay();
    else if (name == QLatin1String("Picture4"))
        transport_.nextRecording();
}

void Viewer::quit() {
    platform_.pointer.setNormal();
    driver_.stop();
    QCoreApplication::quit();
}

} // namespace movra
