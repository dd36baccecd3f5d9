/*
 * Works out where the browser's controls stand, as plain arithmetic in twips that touches no
 * widget. browserLayout builds a fresh standard layout from the metrics. Splitter then edits such
 * a layout in place: a drag moves just the bar, and the release refits the folder list and the
 * thumbnails around it. The size functions translate between the outer size of a classic window
 * and the pixel size Qt works with.
 */
#include "browser/browser_layout.h"

#include "player/player_layout.h"
#include "rendering/twips.h"

#include <algorithm>
#include <cmath>

namespace movra {

namespace {

constexpr double SplitterGap = 10;

int pixelsRoundedUp(int twips) {
    return static_cast<int>(std::ceil(static_cast<double>(twips) / TwipsPerPixel));
}

} // namespace

QSize browserMinimumWidgetSize() {
    // At 15 twips to the pixel, 8000 twips are 533.3 pixels, rounded up to 534; less two 4-pixel
    // borders that leaves 526. Rounding down would give an outer width of 7995, below the minimum.
    return {pixelsRoundedUp(BrowserMinimumWidthTwips) - 2 * ClassicBorderPixels,
            pixelsRoundedUp(BrowserMinimumHeightTwips) - 2 * ClassicBorderPixels -
                ClassicCaptionPixels};
}

QSize browserStartWidgetSize(int menuBarPixels) {
    return {twipsToPixels(BrowserClientWidthTwips),
            twipsToPixels(BrowserClientHeightTwips) + menuBarPixels};
}

double browserOuterWidthTwips(int widthPixels) {
    return static_cast<double>(widthPixels + 2 * ClassicBorderPixels) * TwipsPerPixel;
}

BrowserLayout browserLayout(const BrowserMetrics& m) {
    BrowserLayout l;
    l.driveList = {100, m.toolbarHeight, 2000, m.driveHeight};
    l.folderTree = {l.driveList.left, l.driveList.top + l.driveList.height + 100,
                    l.driveList.width + 100, 0};
    l.splitterBar = {l.folderTree.right(), l.driveList.top, SplitterWidthTwips, 0};
    l.thumbnailList.top = l.driveList.top;
    // The left column has fixed widths: the folder list ends at 2200, the bar at 2300, and the
    // thumbnails start there.
    l.thumbnailList.left = l.splitterBar.left + SplitterWidthTwips;
    l.thumbnailList.width = m.innerWidth - l.thumbnailList.left - 100;
    l.thumbnailList.height = m.innerHeight - l.thumbnailList.top - m.statusBarHeight;
    // The folder list ends as far above the bottom as the toolbar is high, which keeps it clear
    // of the status bar.
    l.folderTree.height = m.innerHeight - l.driveList.top - l.thumbnailList.top;
    l.splitterBar.height = l.folderTree.height;
    l.progressBox = {m.progressLeft, m.innerHeight - m.progressHeight,
                     m.windowWidth - m.progressLeft - 300, m.progressHeight};
    return l;
}

double Splitter::leftLimit(const BrowserLayout& layout) {
    return layout.driveList.right();
}

double Splitter::rightLimit(const BrowserMetrics& metrics) {
    return metrics.windowWidth * 2 / 3;
}

Splitter::Limit Splitter::holdAtLimit(BrowserLayout& layout, const BrowserMetrics& metrics,
                                      double leftThreshold) {
    TwipsBox& bar = layout.splitterBar;
    // Held at the left, the bar stands at 2100 + 50 + 10 = 2160. Just its left edge is written;
    // top and height stay as they were.
    if (position < leftThreshold) {
        bar.left = leftLimit(layout) + bar.width / 2 + SplitterGap;
        position = bar.left;
        return Limit::Left;
    }
    if (position > rightLimit(metrics)) {
        bar.left = rightLimit(metrics) + bar.width - SplitterGap;
        position = bar.left;
        return Limit::Right;
    }
    bar = {position, metrics.toolbarHeight, SplitterWidthTwips,
           metrics.innerHeight - metrics.statusBarHeight - metrics.toolbarHeight};
    return Limit::None;
}

bool Splitter::moved(BrowserLayout& layout, const BrowserMetrics& metrics, double x) {
    // The bar's left edge jumps to the pointer: a bar at 2200 with the pointer 40 inside it goes
    // to 2240.
    position = layout.splitterBar.left + x;
    return holdAtLimit(layout, metrics, leftLimit(layout)) == Limit::None;
}

void Splitter::released(BrowserLayout& layout, const BrowserMetrics& metrics) {
    // The drag kept the left edge under the pointer, so half the bar's width is taken off: 2240
    // becomes 2190.
    position -= layout.splitterBar.width / 2;
    // On release the bar is held at the place the drag holds it at, 60 right of the drive list:
    // a bar dragged against the left limit stays where the user saw it stop.
    const double leftPlace = leftLimit(layout) + layout.splitterBar.width / 2 + SplitterGap;
    holdAtLimit(layout, metrics, leftPlace);

    const double barWidth = layout.splitterBar.width;
    const double toolbar = metrics.toolbarHeight;
    const double statusBar = metrics.statusBarHeight;
    // With position at 2190 the folder list is 2080 wide and ends at 2180, 10 short of the bar;
    // the thumbnails start at 2290, the bar's right edge.
    layout.folderTree = {100, toolbar + layout.driveList.height + 100, position - 110,
                         metrics.innerHeight - statusBar - layout.driveList.height - toolbar - 100};
    layout.thumbnailList = {
        layout.folderTree.left + layout.folderTree.width + barWidth + SplitterGap, toolbar,
        metrics.innerWidth - (layout.folderTree.width + barWidth + 200),
        metrics.innerHeight - statusBar - toolbar};
}

} // namespace movra
