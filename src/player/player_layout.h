#pragma once

#include "rendering/graph_units.h"

#include <QRect>
#include <QSize>
#include <array>

namespace movra {

// Form1 is a fixed window of 13000 × 9300 twips measured with its frame, as a classic window
// with a 4-pixel border on every side and a 23-pixel caption. Here the window manager draws the
// frame, so the QMainWindow itself (menu bar included) is that size less border and caption.
inline constexpr int Form1OuterWidthTwips = 13000;
inline constexpr int Form1OuterHeightTwips = 9300;
inline constexpr int ClassicBorderPixels = 4;
inline constexpr int ClassicCaptionPixels = 23;

// The QMainWindow's fixed size in pixels: 859 × 589.
QSize form1WidgetSize();

// Where every control of the player window goes, in pixels, each relative to its container:
// the central widget unless the comment before a group says otherwise.
struct PlayerLayout {
    QRect mTITLE, Picture1, Picture17, WORKING, Picture7, Frame3, Frame4, sPANEL, Picture9,
        Picture15, Picture6, Frame1, Frame2, Picture16, Picture8, Picture14, Picture12, Picture13;
    // In WORKING.
    QRect Label7;
    // In Picture7.
    QRect Text1, Text10, Text2, Text3;
    // In Frame3 and Frame4.
    QRect Command1, ListView1;
    // In sPANEL.
    QRect Picture2, Picture3, Picture10, Picture11, Picture4, Picture19;
    // In Picture9.
    QRect Label1, sWIDTH, sSLID, Label2, Label3;
    // In Picture15.
    QRect Label4, pWIDTH, pSLID, Label6, Label5, Label8;
    // In Frame1.
    QRect Text4, Text5, Text6, Text7, Text8;
    // In Frame2.
    std::array<QRect, 21> Text9;
    // In Picture16.
    QRect Image17, Image18, Image19, Image20, Check4, Check1, Check2, Check3;
};

// The start-up layout of the player window. innerWidthTwips and innerHeightTwips are the size of
// the client area below the menu bar; menuBarPixels is the menu bar's height, which the frame
// view gives up so that it keeps clear of the graph strip.
PlayerLayout playerLayout(double innerWidthTwips, double innerHeightTwips, int menuBarPixels);

} // namespace movra
