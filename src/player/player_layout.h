#pragma once

#include "player/transport.h"
#include "rendering/graph_units.h"
#include "state/graph_curves.h"

#include <QRect>
#include <QSize>
#include <array>

namespace movra {

// The player opens as a window of 13000 × 9300 twips measured with its frame, as a classic window
// with a 4-pixel border on every side and a 23-pixel caption. Here the window manager draws the
// frame, so the QMainWindow itself (menu bar included) is that size less border and caption.
inline constexpr int PlayerOuterWidthTwips = 13000;
inline constexpr int PlayerOuterHeightTwips = 9300;
inline constexpr int ClassicBorderPixels = 4;
inline constexpr int ClassicCaptionPixels = 23;

// The player window's default and least size in pixels: 859 × 589.
QSize playerWindowSize();

// Where every control of the player window goes, in pixels, each relative to its container:
// the central widget unless the comment before a group says otherwise.
struct PlayerLayout {
    QRect frameView, titleStore, progressBox, infoPanel, folderButtonFrame, listFrame,
        transportPanel, brightnessPanel, speedPanel, graphStrip, scaleFrame, timeAxis, togglePanel,
        shockMark, switchMark;
    // Just above the working box, as wide as it.
    QRect progressText;
    // In the information panel.
    QRect captureTime, elapsed, triggerKind, frameNumber;
    // In the folder button's frame and in the list's frame.
    QRect folderButton, playerList;
    // In the transport panel, in the order of TransportButton.
    std::array<QRect, TransportButtonCount> transportButtons;
    // In the brightness panel.
    QRect brightnessCaption, brightnessTrack, brightnessKnob, darkEnd, brightEnd;
    // In the speed panel.
    QRect speedCaption, speedTrack, speedKnob, slowEnd, fastEnd, speedReadout;
    // In the scale frame, top to bottom.
    std::array<QRect, 5> scaleLabels;
    // On the time axis, left to right.
    std::array<QRect, 21> timeLabels;
    // In the toggle panel, in the order of GraphCurve. Each toggle's hidden check box shares its
    // place.
    std::array<QRect, GraphCurveCount> toggles;
    // In full screen: the bar over the foot of the frame that holds the graph and the transport
    // panel. Empty in a window.
    QRect fullScreenBar;
};

// The layout of the player window for its client area below the menu bar, innerWidthTwips by
// innerHeightTwips; menuBarPixels is the menu bar's height, which the frame view gives up so that
// it keeps clear of the graph strip. At the default size (playerWindowSize) it is the design's
// layout. A larger window keeps the sizes of the information panel, the folder button, the
// list, the sliders and the transport panel, anchored to its right; the graph strip grows in
// width (the time labels and the trigger marks spread with it) and the frame view takes the
// largest 4:3 rectangle left of the panel and above the graph, centred in that space.
PlayerLayout playerLayout(double innerWidthTwips, double innerHeightTwips, int menuBarPixels);

// The layout in full screen, on a screen of that size: the frame view fills the screen; the
// graph (strip, scale, time axis, marks, toggles) and the transport panel lie in the bar along
// the screen's foot. The other controls keep their default places; the window hides them.
PlayerLayout fullScreenPlayerLayout(QSize screen);

} // namespace movra
