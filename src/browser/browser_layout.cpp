#include "browser/browser_layout.h"

#include "player/player_layout.h"
#include "player/twips.h"

#include <algorithm>
#include <cmath>

namespace movra {

namespace {

constexpr double SplitterGap = 10;

int pixelsRoundedUp(int twips) {
    return static_cast<int>(std::ceil(static_cast<double>(twips) / TwipsPerPixel));
}

} // namespace

QSize form5MinimumWidgetSize() {
    return {pixelsRoundedUp(Form5MinimumWidthTwips) - 2 * ClassicBorderPixels,
            pixelsRoundedUp(Form5MinimumHeightTwips) - 2 * ClassicBorderPixels -
                ClassicCaptionPixels};
}

QSize form5StartWidgetSize(int menuBarPixels) {
    return {twipsToPixels(Form5ClientWidthTwips),
            twipsToPixels(Form5ClientHeightTwips) + menuBarPixels};
}

double form5OuterWidthTwips(int widthPixels) {
    return static_cast<double>(widthPixels + 2 * ClassicBorderPixels) * TwipsPerPixel;
}

// Edges are rounded, not sizes, so that controls that meet in twips meet on screen too.
QRect TwipsRect::toPixels() const {
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    return {x, y, std::max(0, twipsToPixels(left + width) - x),
            std::max(0, twipsToPixels(top + height) - y)};
}

BrowserLayout browserLayout(const BrowserMetrics& m) {
    BrowserLayout l;
    l.Drive1 = {100, m.toolbarHeight, 2000, m.driveHeight};
    l.Dir1 = {l.Drive1.left, l.Drive1.top + l.Drive1.height + 100, l.Drive1.width + 100, 0};
    l.mSEP = {l.Dir1.right(), l.Drive1.top, SplitterWidthTwips, 0};
    l.ListView1.top = l.Drive1.top;
    l.ListView1.left = l.mSEP.left + SplitterWidthTwips;
    l.ListView1.width = m.innerWidth - l.ListView1.left - 100;
    l.ListView1.height = m.innerHeight - l.ListView1.top - m.statusBarHeight;
    // The folder list ends as far above the bottom as the toolbar is high, which keeps it clear
    // of the status bar.
    l.Dir1.height = m.innerHeight - l.Drive1.top - l.ListView1.top;
    l.mSEP.height = l.Dir1.height;
    l.WORKING = {m.workingLeft, m.innerHeight - m.workingHeight,
                 m.windowWidth - m.workingLeft - 300, m.workingHeight};
    return l;
}

double Splitter::leftLimit(const BrowserLayout& layout) {
    return layout.Drive1.right();
}

double Splitter::rightLimit(const BrowserMetrics& metrics) {
    return metrics.windowWidth * 2 / 3;
}

Splitter::Limit Splitter::holdAtLimit(BrowserLayout& layout, const BrowserMetrics& metrics,
                                      double leftThreshold) {
    TwipsRect& bar = layout.mSEP;
    if (SplitterPos < leftThreshold) {
        bar.left = leftLimit(layout) + bar.width / 2 + SplitterGap;
        SplitterPos = bar.left;
        return Limit::Left;
    }
    if (SplitterPos > rightLimit(metrics)) {
        bar.left = rightLimit(metrics) + bar.width - SplitterGap;
        SplitterPos = bar.left;
        return Limit::Right;
    }
    bar = {SplitterPos, metrics.toolbarHeight, SplitterWidthTwips,
           metrics.innerHeight - metrics.statusBarHeight - metrics.toolbarHeight};
    return Limit::None;
}

bool Splitter::moved(BrowserLayout& layout, const BrowserMetrics& metrics, double x) {
    SplitterPos = layout.mSEP.left + x;
    return holdAtLimit(layout, metrics, leftLimit(layout)) == Limit::None;
}

void Splitter::released(BrowserLayout& layout, const BrowserMetrics& metrics) {
    SplitterPos -= layout.mSEP.width / 2;
    // On release the bar is held at the place the drag holds it at, 60 right of the drive list:
    // a bar dragged against the left limit stays where the user saw it stop.
    const double leftPlace = leftLimit(layout) + layout.mSEP.width / 2 + SplitterGap;
    holdAtLimit(layout, metrics, leftPlace);

    const double barWidth = layout.mSEP.width;
    const double toolbar = metrics.toolbarHeight;
    const double statusBar = metrics.statusBarHeight;
    layout.Dir1 = {100, toolbar + layout.Drive1.height + 100, SplitterPos - 110,
                   metrics.innerHeight - statusBar - layout.Drive1.height - toolbar - 100};
    layout.ListView1 = {layout.Dir1.left + layout.Dir1.width + barWidth + SplitterGap, toolbar,
                        metrics.innerWidth - (layout.Dir1.width + barWidth + 200),
                        metrics.innerHeight - statusBar - toolbar};
}

} // namespace movra
