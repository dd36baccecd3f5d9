#pragma once

#include "rendering/twips.h"

#include <QRect>
#include <QSize>

namespace movra {

// The browser window measures in twips. Its width and height are its outer size, as a
// classic window with a 4-pixel border and a 23-pixel caption (see player_layout.h); its inner
// size is the client area under the menu bar, the toolbar and the status bar included.
inline constexpr int BrowserMinimumWidthTwips = 8000;
inline constexpr int BrowserMinimumHeightTwips = 4000;
inline constexpr int BrowserClientWidthTwips = 10605;
inline constexpr int BrowserClientHeightTwips = 7395;
inline constexpr double SplitterWidthTwips = 100;
// One press of an arrow key on the splitter bar moves it this far (20 pixels at 96 dpi).
inline constexpr double SplitterKeyStepTwips = 300;

// The QMainWindow's smallest size in pixels, rounded up so that the outer size never falls
// below 8000 × 4000 twips.
QSize browserMinimumWidgetSize();
// The first size: the client area of the design and the menu bar above it.
QSize browserStartWidgetSize(int menuBarPixels);
// The outer width in twips of a QMainWindow that is widthPixels wide.
double browserOuterWidthTwips(int widthPixels);

// What the layout reads of the window, in twips.
struct BrowserMetrics {
    double windowWidth = 0; // outer
    double innerWidth = 0;
    double innerHeight = 0;
    double toolbarHeight = 0;
    double statusBarHeight = 0;
    double driveHeight = 0;    // the drive list keeps the height its font gives it
    double progressLeft = 0;   // the progress box keeps the left the start-up gave it
    double progressHeight = 0; // and its own height
};

// The controls that the resize handler and the splitter move.
struct BrowserLayout {
    TwipsBox driveList;
    TwipsBox folderTree;
    TwipsBox splitterBar;
    TwipsBox thumbnailList;
    TwipsBox progressBox;
};

// The resize handler: the drive list and the folder list on the left, the bar after the folder
// list, the thumbnails to the right, the progress box at the bottom. It always brings the bar
// back to its standard place.
BrowserLayout browserLayout(const BrowserMetrics& metrics);

// The dragging of the splitter bar. It remembers position between mouse events, the requested
// left edge of the bar (0 before the first drag); the window shows the layout it leaves.
class Splitter {
public:
    double position = 0;

    // A move with only the left button held; x is the pointer inside the bar. True when the bar
    // follows the pointer (inside the limits), false when it is held at a limit.
    bool moved(BrowserLayout& layout, const BrowserMetrics& metrics, double x);
    // The button went up: the bar settles with its middle under the pointer, within the limits,
    // and the folder list and the thumbnails take the room on either side of it.
    void released(BrowserLayout& layout, const BrowserMetrics& metrics);

    // The drive list's right edge, and two thirds of the window's width.
    static double leftLimit(const BrowserLayout& layout);
    static double rightLimit(const BrowserMetrics& metrics);

private:
    enum class Limit { None, Left, Right };
    Limit holdAtLimit(BrowserLayout& layout, const BrowserMetrics& metrics, double leftThreshold);
};

} // namespace movra
