#include "player/player_layout.h"

#include "rendering/twips.h"

namespace movra {

namespace {

// A slider panel's width less its track's: the caption's 660 twips on the left, and on the right
// the half knob (90) that overhangs the track's far end and the transport panel's margin (100).
constexpr double SliderTrackMargin = 850;
// The height of the line above the working box that names what it counts ("読み込み中").
constexpr int ProgressCaptionPixels = 18;
// The information panel's width: what the design gives it at the window's default size, the
// client area's width less 9300. A wider window keeps it.
constexpr double InfoPanelWidthTwips =
    (twipsToPixels(PlayerOuterWidthTwips) - 2 * ClassicBorderPixels) * TwipsPerPixel - 9300;
// The time axis reaches 135 twips past the graph strip's right end.
constexpr double TimeAxisOverhang = 135;
// The frame's sides, width to height: the camera's frames are 4:3.
constexpr int FrameAspectWidth = 4;
constexpr int FrameAspectHeight = 3;
// In full screen: the bar's margin around the transport panel, and above the graph's scale.
constexpr int BarMarginPixels = 8;
constexpr int BarTopMarginPixels = 4;

int roundedPixels(double pixels) {
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

// The controls' places as the window is drawn, in twips. Controls that the start-up layout moves
// keep their drawn values here too, because some steps read a size given here.
struct DrawnPlaces {
    TwipsBox titleStore{8280, 3420, 675, 525};
    TwipsBox progressBox{3870, 3000, 5115, 255};
    TwipsBox infoPanel{3510, -30, 3435, 1785};
    TwipsBox captureTime{60, 120, 3255, 450};
    TwipsBox elapsed{90, 630, 3255, 450};
    TwipsBox triggerKind{180, 1170, 1725, 375};
    TwipsBox frameNumber{2760, 1260, 585, 375};
    TwipsBox folderButtonFrame{5670, 6210, 2505, 405};
    TwipsBox folderButton{840, 0, 675, 405};
    TwipsBox listFrame{7110, 30, 1875, 1515};
    TwipsBox playerList{90, 60, 1605, 1365};
    TwipsBox transportPanel{240, 3870, 3690, 645};
    // Play, stop, one back, one forward, next recording, replay: left to right.
    std::array<TwipsBox, TransportButtonCount> transportButtons{{{120, 90, 495, 495},
                                                                 {690, 90, 495, 495},
                                                                 {1260, 90, 495, 495},
                                                                 {1830, 90, 495, 495},
                                                                 {2400, 90, 495, 495},
                                                                 {2970, 90, 495, 495}}};
    // The slider panels: a caption on the left, the track to its right with the end names above
    // its ends, the knob centred on the track.
    TwipsBox brightnessPanel{5670, 2520, 3825, 615};
    TwipsBox brightnessCaption{60, 105, 540, 330};
    TwipsBox brightnessTrack{660, 225, 3045, 90};
    TwipsBox brightnessKnob{2085, 165, 180, 210};
    TwipsBox darkEnd{660, 15, 240, 180};
    TwipsBox brightEnd{3465, 15, 240, 180};
    TwipsBox speedPanel{5640, 1710, 3825, 800};
    TwipsBox speedCaption{60, 285, 540, 330};
    TwipsBox speedTrack{660, 405, 3045, 90};
    TwipsBox speedKnob{2085, 345, 180, 210};
    TwipsBox slowEnd{660, 195, 240, 180};
    TwipsBox fastEnd{3465, 195, 240, 180};
    TwipsBox speedReadout{2010, 135, 450, 210};
    TwipsBox graphStrip{-30, 4740, 6345, 1425};
    TwipsBox scaleFrame{7410, 3390, 795, 1275};
    TwipsBox scaleLabel{0, 0, 645, 195};
    TwipsBox timeAxis{210, 6330, 4995, 315};
    TwipsBox timeLabel{0, 0, 195, 255};
    TwipsBox togglePanel{6420, 4710, 875, 1455};
    std::array<TwipsBox, GraphCurveCount> toggles{
        {{90, 0, 675, 330}, {90, 360, 675, 330}, {90, 720, 675, 330}, {90, 1080, 675, 330}}};
    TwipsBox mark{0, 0, 240, 240};
};

struct GraphArea {
    TwipsBox graphStrip, togglePanel, shockMark, scaleFrame, timeAxis;
    std::array<TwipsBox, 5> scaleLabels;
    std::array<TwipsBox, 21> timeLabels;
};

// The graph strip along the bottom with its toggles on the right, its scale on the left, the time
// labels under it and the trigger mark under the trigger's second.
GraphArea layoutGraphArea(const DrawnPlaces& d, double w, double h) {
    GraphArea g{d.graphStrip, d.togglePanel, d.mark, d.scaleFrame, d.timeAxis, {}, {}};
    g.timeLabels.fill(d.timeLabel);
    g.scaleLabels.fill(d.scaleLabel);

    g.graphStrip.top = h - g.graphStrip.height - g.timeLabels[0].height - 40;
    g.graphStrip.left = 800;
    g.graphStrip.width = w - 5680;
    g.togglePanel.top = g.graphStrip.top;
    g.togglePanel.left = g.graphStrip.left + g.graphStrip.width + 100;
    g.togglePanel.height = g.graphStrip.height;
    for (int i = 0; i < 21; ++i) {
        g.timeLabels[i].top = 0;
        g.timeLabels[i].left = i * (g.graphStrip.width / 20) * 0.99;
    }
    g.shockMark.top = g.graphStrip.top + g.graphStrip.height + 30;
    g.shockMark.left = g.graphStrip.width / 20 * 12 + g.graphStrip.left - g.shockMark.width / 2;
    g.timeAxis.top = h - g.timeLabels[0].height;
    g.timeAxis.left = g.graphStrip.left - 35;
    g.timeAxis.width = g.graphStrip.width + TimeAxisOverhang;
    g.scaleFrame.top = g.graphStrip.top - 70;
    g.scaleFrame.height = g.graphStrip.height + 100;
    g.scaleFrame.left = 0;
    g.scaleLabels[0].top = 0;
    g.scaleLabels[0].left = 100;
    const std::array<double, 4> below{350, 680, 1020, 1350};
    for (int i = 0; i < 4; ++i) {
        g.scaleLabels[i + 1].top = g.scaleLabels[0].top + below[i];
        g.scaleLabels[i + 1].left = g.scaleLabels[0].left;
    }
    return g;
}

struct RightColumn {
    TwipsBox infoPanel, captureTime, elapsed, triggerKind, folderButtonFrame, folderButton,
        listFrame, playerList, transportPanel;
    TwipsBox brightnessPanel, brightnessTrack, brightnessKnob, brightEnd, speedPanel, speedTrack,
        speedKnob, fastEnd, speedReadout;
};

// The information panel, the folder button, the list and the transport panel.
void layoutPanelAndList(RightColumn& r, double w, double h) {
    // The two wide texts take the panel's width as drawn, before the panel is resized.
    r.captureTime.width = r.infoPanel.width;
    r.elapsed.width = r.infoPanel.width;
    r.infoPanel.top = 0;
    r.infoPanel.height = 1700;
    r.infoPanel.width = InfoPanelWidthTwips;
    r.infoPanel.left = w - r.infoPanel.width - 100;
    r.captureTime.left = (r.infoPanel.width - r.captureTime.width) / 2;
    r.triggerKind.left = (r.infoPanel.width - r.triggerKind.width) / 2;
    r.folderButtonFrame.top = r.infoPanel.height + 100;
    r.folderButtonFrame.left = r.infoPanel.left;
    r.folderButtonFrame.width = r.infoPanel.width;
    r.folderButton.top = 0;
    r.folderButton.left = 0;
    r.folderButton.width = r.infoPanel.width;
    r.listFrame.top = r.infoPanel.height + r.folderButton.height + 150;
    r.listFrame.height = 4100;
    r.listFrame.width = r.infoPanel.width;
    r.listFrame.left = r.infoPanel.left;
    r.playerList = {0, 0, r.listFrame.width, r.listFrame.height};
    r.transportPanel.left = r.infoPanel.left;
    r.transportPanel.width = r.infoPanel.width;
    r.transportPanel.top = h - r.transportPanel.height - 350;
}

// The brightness and speed sliders stacked above the transport panel. The panels have no border,
// so their scale width is their width. They reach to the window's right edge; the tracks stop
// short of it, so that a knob centred on a track's far end, and the name of that end, stay whole
// inside the window and end where the transport panel ends.
void layoutSliders(RightColumn& r) {
    r.brightnessPanel.left = r.transportPanel.left;
    r.brightnessPanel.width = r.transportPanel.width + 100;
    r.brightnessPanel.height = r.transportPanel.height * 2 / 3;
    r.brightnessPanel.top = r.transportPanel.top - r.brightnessPanel.height - 60;
    r.brightnessTrack.width = r.brightnessPanel.width - SliderTrackMargin;
    r.brightEnd.left = r.brightnessTrack.left + r.brightnessTrack.width - r.brightEnd.width;
    r.brightnessKnob.left =
        r.brightnessTrack.width / 2 + r.brightnessTrack.left - r.brightnessKnob.width / 2;

    r.speedPanel.left = r.transportPanel.left;
    r.speedPanel.width = r.transportPanel.width + 100;
    r.speedPanel.height = r.transportPanel.height;
    r.speedPanel.top = r.transportPanel.top - r.brightnessPanel.height - r.speedPanel.height;
    r.speedTrack.width = r.speedPanel.width - SliderTrackMargin;
    r.fastEnd.left = r.speedTrack.left + r.speedTrack.width - r.fastEnd.width;
    // The read-out takes the knob's place as drawn, before the knob is centred.
    r.speedReadout.top = r.speedKnob.top - r.speedReadout.height;
    r.speedReadout.left = r.speedKnob.left;
    r.speedKnob.left = r.speedTrack.width / 2 + r.speedTrack.left - r.speedKnob.width / 2;
}

RightColumn layoutRightColumn(const DrawnPlaces& d, double w, double h) {
    RightColumn r{d.infoPanel,         d.captureTime,     d.elapsed,         d.triggerKind,
                  d.folderButtonFrame, d.folderButton,    d.listFrame,       d.playerList,
                  d.transportPanel,    d.brightnessPanel, d.brightnessTrack, d.brightnessKnob,
                  d.brightEnd,         d.speedPanel,      d.speedTrack,      d.speedKnob,
                  d.fastEnd,           d.speedReadout};
    layoutPanelAndList(r, w, h);
    layoutSliders(r);
    return r;
}

// The largest rectangle of the frame's sides that fits in area, centred in it; the left edge
// rounds to the nearest pixel, the top and the sides down.
QRect fittedFrame(double left, double top, double width, double height) {
    int frameHeight = static_cast<int>(height);
    int frameWidth = frameHeight * FrameAspectWidth / FrameAspectHeight;
    if (frameWidth > static_cast<int>(width)) {
        frameWidth = static_cast<int>(width);
        frameHeight = frameWidth * FrameAspectHeight / FrameAspectWidth;
    }
    return {roundedPixels(left + (width - frameWidth) / 2),
            static_cast<int>(top + (height - frameHeight) / 2), frameWidth, frameHeight};
}

// The working box low in the middle of the frame view, its caption on a white strip of its own
// just above it, so that the figure in the box, which the bar inverts, is never drawn over.
// menuBarPixels counts into the height it is placed in, as the design has it.
void placeProgressBox(PlayerLayout& out, const DrawnPlaces& d, int menuBarPixels) {
    const QRect& view = out.frameView;
    QRect& working = out.progressBox;
    working = twipsToPixels(d.progressBox);
    working.moveTop(
        view.top() +
        roundedPixels((view.height() + menuBarPixels - working.height() - 10) * 4.0 / 5.0));
    working.moveLeft(roundedPixels((view.width() - working.width()) / 2.0 + view.left()));
    out.progressText = QRect(working.left(), working.top() - ProgressCaptionPixels, working.width(),
                             ProgressCaptionPixels);
}

// In pixels: the frame view takes the largest 4:3 rectangle of the space left of the panel above
// the graph strip, centred in it, and the working box sits low in its middle. The menu bar's
// height comes off the space, so that the frame view keeps clear of the graph strip.
void layoutFrameView(PlayerLayout& out, const DrawnPlaces& d, double w, int menuBarPixels) {
    const double spaceWidth = w / TwipsPerPixel - out.infoPanel.width() - 100.0 / TwipsPerPixel;
    const int spaceHeight = out.graphStrip.top() - menuBarPixels + 5;
    out.frameView = fittedFrame(0, 0, spaceWidth, spaceHeight);
    placeProgressBox(out, d, menuBarPixels);
}

void copyGraphArea(PlayerLayout& out, const DrawnPlaces& d, const GraphArea& g) {
    out.graphStrip = twipsToPixels(g.graphStrip);
    out.togglePanel = twipsToPixels(g.togglePanel);
    out.shockMark = twipsToPixels(g.shockMark);
    out.switchMark = out.shockMark;
    out.scaleFrame = twipsToPixels(g.scaleFrame);
    out.timeAxis = twipsToPixels(g.timeAxis);
    for (std::size_t i = 0; i < out.scaleLabels.size(); ++i)
        out.scaleLabels[i] = twipsToPixels(g.scaleLabels[i]);
    for (std::size_t i = 0; i < out.timeLabels.size(); ++i)
        out.timeLabels[i] = twipsToPixels(g.timeLabels[i]);
    for (std::size_t i = 0; i < out.toggles.size(); ++i)
        out.toggles[i] = twipsToPixels(d.toggles[i]);
}

void copyRightColumn(PlayerLayout& out, const DrawnPlaces& d, const RightColumn& r) {
    out.infoPanel = twipsToPixels(r.infoPanel);
    out.captureTime = twipsToPixels(r.captureTime);
    out.elapsed = twipsToPixels(r.elapsed);
    out.triggerKind = twipsToPixels(r.triggerKind);
    out.frameNumber = twipsToPixels(d.frameNumber);
    out.folderButtonFrame = twipsToPixels(r.folderButtonFrame);
    out.folderButton = twipsToPixels(r.folderButton);
    out.listFrame = twipsToPixels(r.listFrame);
    out.playerList = twipsToPixels(r.playerList);
    out.transportPanel = twipsToPixels(r.transportPanel);
    for (std::size_t i = 0; i < out.transportButtons.size(); ++i)
        out.transportButtons[i] = twipsToPixels(d.transportButtons[i]);
    out.brightnessPanel = twipsToPixels(r.brightnessPanel);
    out.brightnessCaption = twipsToPixels(d.brightnessCaption);
    out.brightnessTrack = twipsToPixels(r.brightnessTrack);
    out.brightnessKnob = twipsToPixels(r.brightnessKnob);
    out.darkEnd = twipsToPixels(d.darkEnd);
    out.brightEnd = twipsToPixels(r.brightEnd);
    out.speedPanel = twipsToPixels(r.speedPanel);
    out.speedCaption = twipsToPixels(d.speedCaption);
    out.speedTrack = twipsToPixels(r.speedTrack);
    out.speedKnob = twipsToPixels(r.speedKnob);
    out.slowEnd = twipsToPixels(d.slowEnd);
    out.fastEnd = twipsToPixels(r.fastEnd);
    out.speedReadout = twipsToPixels(r.speedReadout);
}

} // namespace

QSize playerWindowSize() {
    return {twipsToPixels(PlayerOuterWidthTwips) - 2 * ClassicBorderPixels,
            twipsToPixels(PlayerOuterHeightTwips) - 2 * ClassicBorderPixels - ClassicCaptionPixels};
}

PlayerLayout playerLayout(double innerWidthTwips, double innerHeightTwips, int menuBarPixels) {
    const DrawnPlaces d;
    PlayerLayout out;
    copyGraphArea(out, d, layoutGraphArea(d, innerWidthTwips, innerHeightTwips));
    copyRightColumn(out, d, layoutRightColumn(d, innerWidthTwips, innerHeightTwips));
    out.titleStore = twipsToPixels(d.titleStore);
    layoutFrameView(out, d, innerWidthTwips, menuBarPixels);
    out.fullScreenBar = QRect();
    return out;
}

PlayerLayout fullScreenPlayerLayout(QSize screen) {
    const DrawnPlaces d;
    PlayerLayout out = playerLayout(playerWindowSize().width() * TwipsPerPixel,
                                    playerWindowSize().height() * TwipsPerPixel, 0);
    const QSize panel = out.transportPanel.size();
    // The graph as in a window as wide as its toggles end a margin short of the transport panel,
    // its foot on the screen's foot. The toggles end a fixed distance from that window's right.
    const double screenHeight = screen.height() * TwipsPerPixel;
    const double togglesRight =
        (screen.width() - panel.width() - 2 * BarMarginPixels) * TwipsPerPixel;
    const double fromWindowRight = layoutGraphArea(d, 0, screenHeight).togglePanel.right();
    const GraphArea g = layoutGraphArea(d, togglesRight - fromWindowRight, screenHeight);
    copyGraphArea(out, d, g);
    out.fullScreenBar = QRect(0, out.scaleFrame.top() - BarTopMarginPixels, screen.width(),
                              screen.height() - out.scaleFrame.top() + BarTopMarginPixels);
    out.transportPanel = QRect(QPoint(screen.width() - panel.width() - BarMarginPixels,
                                      out.fullScreenBar.center().y() - panel.height() / 2),
                               panel);
    out.frameView = QRect(QPoint(0, 0), screen);
    placeProgressBox(out, d, 0);
    return out;
}

} // namespace movra
