#pragma once

#include "player/player_view.h"
#include "player/seeking.h"
#include "rendering/graph_toggles.h"
#include "rendering/sliders.h"
#include "ui/artwork.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <array>

class QAbstractButton;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;

namespace movra {

struct PlayerLayout;
class PictureBoxWidget;
struct ThumbnailRow;

// The player window: the frame view, the information panel, the player's list, the transport
// buttons, the sliders and the G graph. It shows what the player's logic tells it through
// PlayerView and reports what the user asks for through its signals; it decides nothing itself.
class Form1 : public QMainWindow,
              public PlayerView,
              public SliderView,
              public GraphStripView,
              public GraphToggleView {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // mTITLE's canvas, in pixels, the size of mTITLE.
    PictureBox& frameView();
    // Picture6's canvas, 7240 units across.
    PictureBox& graphStrip();
    QListWidget* playerList() const { return ListView1; }
    void clearPlayerList();
    // Text4 .. Text8, top to bottom.
    void setScaleLabels(const std::array<QString, 5>& labels);
    void addPlayerListRow(const QString& text, const QPixmap& icon);

    // The hand-over from the browser puts the player back to its idle look and fills its list.
    // Picture6 and sPANEL.
    void setGraphAndPanelEnabled(bool enabled);
    // mTITLE shows Picture17's title picture over its whole area; the skins are painted again.
    void showTitlePicture();
    // Text1, Text2, Text10 and Text3 become empty.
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
    PictureBox& workingBox() override;
    void setWorkingVisible(bool visible) override;
    void refreshFrameView() override;
    void refreshGraphStrip() override;
    void repaintSkins() override;
    void redrawWindow() override;
    void setPlayFace(PlayFace face) override;
    PlayFace playFace() const override { return playFace_; }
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
    void quitRequested();
    void browserRequested();
    void listRowClicked(int row);
    // The transport buttons, by name: Picture2, Picture3, Picture10, Picture11, Picture4,
    // Picture19. Left button only, but for the play button Picture2, which plays and pauses on
    // a press and release of any button.
    void transportPressed(const QString& name);
    void transportReleased(const QString& name);
    void transportClicked(const QString& name);
    // The sliders' tracks and knobs, positions in twips: on a track in the track's units, on a
    // knob in the knob's.
    void sliderTrackPressed(Slider slider, Qt::MouseButtons buttons, double x);
    void sliderTrackMoved(Slider slider, Qt::MouseButtons buttons, double x);
    void sliderKnobPressed(Slider slider, Qt::MouseButtons buttons, double x);
    void sliderKnobMoved(Slider slider, Qt::MouseButtons buttons, double x);
    // A mouse button went up on the slider's track or knob, or they lost the focus.
    void sliderReleased(Slider slider);
    // Label1 "輝度" or Label4 "速度".
    void sliderCaptionClicked(Slider slider);
    // Picture6, positions in the strip's units.
    void graphStripPressed(Qt::MouseButtons buttons, QPointF position);
    void graphStripMoved(Qt::MouseButtons buttons, QPointF position);
    // Image17 .. Image20.
    void graphToggleClicked(GraphCurve curve);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A transport button with its two faces; Picture2's normal face follows the play face.
    struct Transport {
        PictureBoxWidget* button = nullptr;
        QPixmap normal;
        QPixmap pressed;
    };

    void buildMenus();
    void buildFrameArea(QWidget* central);
    void buildInfoPanel(QWidget* central);
    void buildListArea(QWidget* central);
    void buildTransport(QWidget* central);
    void buildSliders(QWidget* central);
    void buildGraphArea(QWidget* central);
    void buildToggles(QWidget* central);
    void applyStartupLayout();
    void placeGraphArea(const PlayerLayout& layout);
    void placeRightColumn(const PlayerLayout& layout);
    void placeFrameView(const PlayerLayout& layout);
    void paintPictures();
    void startUpState();
    void connectTransport(Transport& transport);
    void connectSlider(Slider slider, PictureBoxWidget* track, PictureBoxWidget* knob);
    void connectGraphStrip();
    PictureBoxWidget* knobOf(Slider slider) const;
    PictureBoxWidget* trackOf(Slider slider) const;
    void setControlsEnabled(bool enabled);
    bool menuEnabled(const QMenu* menu) const;
    void announceQuit();

    artwork::TransportFaces faces_;
    artwork::ToggleFaces toggleFaces_;
    PlayFace playFace_ = PlayFace::Play;
    bool quitAnnounced_ = false;

    QMenu* fileMenu_ = nullptr;
    QMenu* toolMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;

    PictureBoxWidget* mTITLE = nullptr;
    PictureBoxWidget* Picture1 = nullptr;
    PictureBoxWidget* Picture17 = nullptr;
    PictureBoxWidget* WORKING = nullptr;
    QLabel* Label7 = nullptr;
    PictureBoxWidget* Picture7 = nullptr;
    QLabel* Text1 = nullptr;
    QLabel* Text10 = nullptr;
    QLabel* Text2 = nullptr;
    QLabel* Text3 = nullptr;
    QFrame* Frame3 = nullptr;
    QAbstractButton* Command1 = nullptr;
    QFrame* Frame4 = nullptr;
    QListWidget* ListView1 = nullptr;
    PictureBoxWidget* sPANEL = nullptr;
    std::array<Transport, 6> transport_{}; // Picture2, 3, 10, 11, 4, 19
    PictureBoxWidget* Picture9 = nullptr;
    QLabel* Label1 = nullptr;
    PictureBoxWidget* sWIDTH = nullptr;
    PictureBoxWidget* sSLID = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    PictureBoxWidget* Picture15 = nullptr;
    QLabel* Label4 = nullptr;
    PictureBoxWidget* pWIDTH = nullptr;
    PictureBoxWidget* pSLID = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    PictureBoxWidget* Picture6 = nullptr;
    QFrame* Frame1 = nullptr;
    std::array<QLabel*, 5> scaleLabels_{}; // Text4 .. Text8
    std::array<QSize, 3> skinnedSizes_{};  // sPANEL, sWIDTH, pWIDTH as last skinned
    QFrame* Frame2 = nullptr;
    std::array<QLabel*, 21> Text9{};
    PictureBoxWidget* Picture16 = nullptr;
    // In the order of GraphCurve.
    std::array<PictureBoxWidget*, 4> toggleImages_{}; // Image17 .. Image20
    std::array<QCheckBox*, 4> toggleChecks_{};        // Check4, Check1, Check2, Check3
    PictureBoxWidget* Picture8 = nullptr;
    PictureBoxWidget* Picture14 = nullptr;
    PictureBoxWidget* Picture12 = nullptr;
    PictureBoxWidget* Picture13 = nullptr;
};

} // namespace movra
