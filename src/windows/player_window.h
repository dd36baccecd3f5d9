#pragma once

#include "player/graph_toggles.h"
#include "player/player_view.h"
#include "player/seeking.h"
#include "player/sliders.h"
#include "player/transport.h"
#include "widgets/artwork.h"
#include "widgets/once.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QFocusFrame;
class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;

namespace movra {

struct PlayerLayout;
class PictureBoxWidget;
class Pointer;
struct ThumbnailRow;

// The player window: the frame view, the information panel, the player's list, the transport
// buttons, the sliders and the G graph. It shows what the player's logic tells it through
// PlayerView and reports what the user asks for through its signals; it decides nothing itself.
// Its controls carry the object names given where they are built, by which tests find them.
class PlayerWindow : public QMainWindow,
                     public PlayerView,
                     public SliderView,
                     public GraphStripView,
                     public GraphToggleView {
    Q_OBJECT

public:
    // pointer: where the graph strip's tool tip appears when it changes under the pointer.
    explicit PlayerWindow(const Pointer& pointer, QWidget* parent = nullptr);

    // The frame view's canvas, in pixels, the size of the frame view.
    PictureBox& frameView();
    // The graph strip's canvas, 7240 units across.
    PictureBox& graphStrip();
    QListWidget* playerList() const { return playerList_; }
    void clearPlayerList();
    // The five scale labels beside the graph strip, top to bottom.
    void setScaleLabels(const std::array<QString, 5>& labels);
    void addPlayerListRow(const QString& text, const QPixmap& icon);

    // The hand-over from the browser puts the player back to its idle look and fills its list.
    // The graph strip and the transport panel.
    void setGraphAndPanelEnabled(bool enabled);
    // The frame view shows the title picture over its whole area; the skins are painted again.
    void showTitlePicture();
    // The capture time, the elapsed time, the trigger kind and the frame number become empty.
    void clearPanelTexts();
    // The player's list from thumbnail rows of thumbSize pixels.
    void showPlayerRows(const QList<ThumbnailRow>& rows, int thumbSize);

    void disableControls() override;
    void enableControls() override;
    void hidePanelTexts() override;
    void showPanelTexts() override;
    void setPanelTexts(const QString& captureDate, const QString& elapsed,
                       const QString& frameNumber) override;
    void setTriggerKind(const QString& kindText) override;
    PictureBox& progressBox() override;
    void setProgressVisible(bool visible) override;
    void setProgressCaption(const QString& caption) override;
    void refreshFrameView() override;
    void refreshGraphStrip() override;
    void repaintSkins() override;
    void redrawWindow() override;
    void setPlayFace(PlayFace face) override;
    // The face the play button shows, for a look from outside; playback never asks it.
    PlayFace playFace() const { return playFace_; }
    void setStopFaceNormal() override;
    void hideTriggerMarks() override;
    void setRowClickBusy(bool busy) override;
    int listRowCount() const override;
    int selectedListRow() const override;
    void selectListRow(int row) override;
    void focusList() override;
    void focusSelectedRow() override;
    void returnToBrowser() override;

    SliderGeometry sliderGeometry(Slider slider) const override;
    void placeKnob(Slider slider, double left) override;
    double speedReadoutWidth() const override;
    void placeSpeedReadout(double left) override;
    void setSpeedReadoutText(const QString& text) override;
    void setSpeedReadoutVisible(bool visible) override;

    void setStripToolTip(const QString& text) override;
    void setStripPointer(StripPointer pointer) override;
    void refreshStrip() override;

    void showToggle(GraphCurve curve, bool on) override;

Q_SIGNALS:
    void playPauseRequested();
    void stopRequested();
    void nextRequested();
    void versionRequested();
    void openFolderRequested();
    // ファイル: 事故記録を書き出す and この画像を保存.
    void exportRequested();
    void saveFrameRequested();
    void quitRequested();
    void browserRequested();
    void listRowClicked(int row);
    // The transport buttons. Left button only, but for the play button, which plays and pauses
    // on a press and release of any button.
    void transportPressed(TransportButton button);
    void transportReleased(TransportButton button);
    void transportClicked(TransportButton button);
    // The sliders' tracks and knobs, positions in twips: on a track in the track's units, on a
    // knob in the knob's.
    void sliderTrackPressed(Slider slider, Qt::MouseButtons buttons, double x);
    void sliderTrackMoved(Slider slider, Qt::MouseButtons buttons, double x);
    void sliderKnobPressed(Slider slider, Qt::MouseButtons buttons, double x);
    void sliderKnobMoved(Slider slider, Qt::MouseButtons buttons, double x);
    // A mouse button went up on the slider's track or knob, or they lost the focus.
    void sliderReleased(Slider slider);
    // An arrow key on the slider's track: one value up (+1) or down (-1).
    void sliderStepped(Slider slider, int direction);
    // The caption "輝度" or "速度".
    void sliderCaptionClicked(Slider slider);
    // The graph strip, positions in the strip's units.
    void graphStripPressed(Qt::MouseButtons buttons, QPointF position);
    void graphStripMoved(Qt::MouseButtons buttons, QPointF position);
    void graphToggleClicked(GraphCurve curve);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // Acts on a frame key; false for any other key.
    bool frameKey(const QKeyEvent& key);
    // Enter on the player's list loads its current row; the frame keys act as on the window.
    bool listKey(const QKeyEvent& key);
    // The slider parts, the transport buttons and the curve toggles: the keys that work them,
    // the focus frame, and the second press of a double click.
    bool pictureBoxEvent(PictureBoxWidget& box, QEvent& event);
    bool keyOnControl(PictureBoxWidget& box, const QKeyEvent& key);
    std::optional<Slider> sliderOf(const QObject& part) const;
    std::optional<TransportButton> transportOf(const QObject& button) const;
    std::optional<GraphCurve> curveOf(const QObject& toggle) const;
    // Tab goes down the right-hand column and on to the curve toggles.
    void setKeyboardOrder();
    void buildFrameArea(QWidget* central);
    void buildInfoPanel(QWidget* central);
    void buildListArea(QWidget* central);
    void buildTransport(QWidget* central);
    void buildSliders(QWidget* central);
    void buildGraphArea(QWidget* central);
    void buildToggles(QWidget* central);
    // The graph strip's description names the curves it shows.
    void describeGraphStrip();
    void applyStartupLayout();
    void placeGraphArea(const PlayerLayout& layout);
    void placeRightColumn(const PlayerLayout& layout);
    void placeFrameView(const PlayerLayout& layout);
    void paintPictures();
    void startUpState();
    void connectTransport(TransportButton which);
    void connectSlider(Slider slider, PictureBoxWidget* track, PictureBoxWidget* knob);
    void connectGraphStrip();
    PictureBoxWidget* transportButton(TransportButton which) const;
    // The faces a transport button shows; the play button's follow the play face.
    const artwork::ButtonFaces& facesOf(TransportButton which) const;
    PictureBoxWidget* knobOf(Slider slider) const;
    PictureBoxWidget* trackOf(Slider slider) const;
    void setControlsEnabled(bool enabled);
    bool menuEnabled(const QMenu* menu) const;
    void announceQuit();

    const Pointer& pointer_;
    artwork::TransportFaces transportFaces_;
    artwork::ToggleFaces toggleFaces_;
    PlayFace playFace_ = PlayFace::Play;
    Once announceQuitOnce_;

    QMenu* fileMenu_ = nullptr;
    QMenu* toolMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;

    // The frame view, where the frames are shown.
    PictureBoxWidget* frameView_ = nullptr;
    // Hidden: the store of the title picture the frame view shows while nothing is loaded.
    PictureBoxWidget* titleStore_ = nullptr;
    // The working box, low in the frame view while a recording loads, with its caption
    // ("読み込み中") on a strip of its own just above it.
    PictureBoxWidget* progressBox_ = nullptr;
    QLabel* progressText_ = nullptr;

    // The information panel and its texts.
    PictureBoxWidget* infoPanel_ = nullptr;
    QLabel* captureTimeText_ = nullptr;
    QLabel* elapsedText_ = nullptr;
    QLabel* triggerKindText_ = nullptr;
    QLabel* frameNumberText_ = nullptr;

    // The folder button and the player's list, each in a frame of its own.
    QFrame* folderButtonFrame_ = nullptr;
    QAbstractButton* folderButton_ = nullptr;
    QFrame* listFrame_ = nullptr;
    QListWidget* playerList_ = nullptr;

    // The transport panel and its buttons, in the order of TransportButton.
    PictureBoxWidget* transportPanel_ = nullptr;
    std::array<PictureBoxWidget*, TransportButtonCount> transportButtons_{};

    // The brightness slider: its panel, caption, track, knob and the names of its ends.
    PictureBoxWidget* brightnessPanel_ = nullptr;
    QLabel* brightnessCaption_ = nullptr;
    PictureBoxWidget* brightnessTrack_ = nullptr;
    PictureBoxWidget* brightnessKnob_ = nullptr;
    QLabel* darkEndLabel_ = nullptr;
    QLabel* brightEndLabel_ = nullptr;

    // The speed slider likewise, with the read-out of the speed above its knob.
    PictureBoxWidget* speedPanel_ = nullptr;
    QLabel* speedCaption_ = nullptr;
    PictureBoxWidget* speedTrack_ = nullptr;
    PictureBoxWidget* speedKnob_ = nullptr;
    QLabel* slowEndLabel_ = nullptr;
    QLabel* fastEndLabel_ = nullptr;
    QLabel* speedReadout_ = nullptr;

    // The graph strip, its scale on the left and the time axis with its labels under it.
    PictureBoxWidget* graphStrip_ = nullptr;
    QFrame* scaleFrame_ = nullptr;
    std::array<QLabel*, 5> scaleLabels_{};
    QFrame* timeAxis_ = nullptr;
    std::array<QLabel*, 21> timeLabels_{};
    // The sizes of the transport panel and the two tracks when their skins were last painted.
    std::array<QSize, 3> skinnedSizes_{};

    // The curve toggles on their panel, in the order of GraphCurve, each with the hidden check
    // box that holds its state.
    PictureBoxWidget* togglePanel_ = nullptr;
    std::array<PictureBoxWidget*, GraphCurveCount> toggleButtons_{};
    std::array<QCheckBox*, GraphCurveCount> toggleChecks_{};

    // The trigger marks under the trigger's second of the time axis.
    PictureBoxWidget* shockMark_ = nullptr;
    PictureBoxWidget* switchMark_ = nullptr;

    // The frame around the picture control that the keyboard reached.
    QFocusFrame* focusFrame_ = nullptr;
    // A button or toggle whose double click swallows the release that follows.
    const QObject* doubleClicked_ = nullptr;
};

} // namespace movra
