#pragma once

#include "player/player_view.h"
#include "player/sliders.h"
#include "player/transport.h"
#include "rendering/frame_zoom.h"
#include "widgets/artwork.h"
#include "widgets/once.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QAbstractButton;
class QAction;
class QFocusFrame;
class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;

namespace movra {

class GraphArea;
struct PlayerLayout;
class PictureBoxWidget;
class Pointer;
struct ThumbnailRow;

// The player window: the frame view, the information panel, the player's list, the transport
// buttons, the sliders and the G graph (GraphArea, which it owns). It shows what the player's
// logic tells it through PlayerView and reports what the user asks for through its signals; it
// decides nothing itself.
// It opens at the design's size and grows (see playerLayout). In full screen the frame view fills
// the screen and the graph with the transport panel lies in a bar over its foot, shown while the
// pointer moves and hidden after FullScreenBarDelayMs of stillness during play.
// Its controls carry the object names given where they are built, by which tests find them.
class PlayerWindow : public QMainWindow, public PlayerView, public SliderView {
    Q_OBJECT

public:
    // How long the full-screen bar stays after the pointer last moved, during play.
    static constexpr int FullScreenBarDelayMs = 3000;

    // pointer: where the graph strip's tool tip appears when it changes under the pointer.
    explicit PlayerWindow(const Pointer& pointer, QWidget* parent = nullptr);

    // F11, a double click on the frame view and 全画面表示 switch full screen on and off; Esc
    // leaves it.
    void toggleFullScreen();
    bool fullScreenBarShown() const { return barShown_; }

    // The frame view's canvas, in pixels, the size of the frame view.
    PictureBox& frameView();
    // The graph strip's canvas, 7240 units across.
    PictureBox& graphStrip();
    // The G graph: the strip, its scales, the trigger marks and the curve toggles.
    GraphArea& graphArea() { return *graphArea_; }
    QListWidget* playerList() const { return playerList_; }
    void clearPlayerList();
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
    void reportPosition(const PositionReport& position) override;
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
    void showSliderReading(Slider slider, const SliderReading& reading) override;
    double speedReadoutWidth() const override;
    void placeSpeedReadout(double left) override;
    void setSpeedReadoutText(const QString& text) override;
    void setSpeedReadoutVisible(bool visible) override;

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
    // The wheel on the frame view, a drag on it, and the zoom commands of 表示: only while it shows
    // a frame rather than the title picture.
    void frameZoomRequested(const FrameZoomRequest& request);
    // The frame view or the graph strip took another size; its canvas is blank and wants the
    // drawing again. (The title picture the window redraws itself.)
    void frameViewResized();
    void graphStripResized();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void describePanelTexts();
    void focusPosition();
    void buildMenus();
    void buildViewMenu();
    // The frame view's wheel, drag and double click, and the pointer moving in full screen.
    bool frameViewEvent(QEvent& event);
    bool frameShowsPicture() const;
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
    // Tab goes down the right-hand column and on to the curve toggles.
    void setKeyboardOrder();
    void buildFrameArea(QWidget* central);
    void buildInfoPanel(QWidget* central);
    void buildListArea(QWidget* central);
    void buildTransport(QWidget* central);
    void buildSliders(QWidget* central);
    // Places every control for the client area's size now (the design's size before the window
    // is first shown), in a window or in full screen.
    void applyLayout();
    void applyLayout(QSize client, int menuBarPixels);
    // What the frame view and the graph strip were before a layout.
    struct FrameViewBefore {
        QSize frameView;
        QSize graphStrip;
        bool titleShown = false;
        bool drawn = false;
    };
    // What the new size of the frame view and the graph strip asks for after a layout.
    void redrawResized(const FrameViewBefore& before);
    // In full screen only the frame view and the bar's controls show; in a window all of them.
    void showControlsFor(bool fullScreen);
    void setBarShown(bool shown);
    // The bar hides after the delay only during play, and not while the pointer is over it.
    void restartBarTimer();
    void barTimedOut();
    void placeRightColumn(const PlayerLayout& layout);
    void placeFrameView(const PlayerLayout& layout);
    void paintPictures();
    void startUpState();
    void connectTransport(TransportButton which);
    void connectSlider(Slider slider, PictureBoxWidget* track, PictureBoxWidget* knob);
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
    PlayFace playFace_ = PlayFace::Play;
    bool selectingRow_ = false;
    Once announceQuitOnce_;

    QMenu* fileMenu_ = nullptr;
    QMenu* toolMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;

    // The frame view, where the frames are shown.
    PictureBoxWidget* frameView_ = nullptr;
    // The canvas revision of the title picture the window drew on it last.
    std::uint64_t titleRevision_ = 0;
    // A left press on the frame view: where it was and last was, and whether it became a drag.
    QPointF pressedAt_;
    QPointF draggedTo_;
    bool pressedOnFrame_ = false;
    bool dragging_ = false;
    // The full-screen bar: its background, whether it shows, and its timer.
    QWidget* barBackground_ = nullptr;
    bool barShown_ = true;
    QTimer* barTimer_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    QMenu* viewMenu_ = nullptr;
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

    // The graph strip, its scales, the trigger marks and the curve toggles.
    GraphArea* graphArea_ = nullptr;
    // The sizes of the transport panel and the two tracks when their skins were last painted.
    std::array<QSize, 3> skinnedSizes_{};

    // The frame around the picture control that the keyboard reached.
    QFocusFrame* focusFrame_ = nullptr;
    // A button or toggle whose double click swallows the release that follows.
    const QObject* doubleClicked_ = nullptr;
};

} // namespace movra
