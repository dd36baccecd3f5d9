#include "player/seeking.h"

#include "player/player.h"
#include "rendering/graph.h"
#include "rendering/picture_box.h"
#include "state/graph_curves.h"
#include "state/viewer_state.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// Added before flooring so that a position exactly between two slots takes the later one.
constexpr double RoundUp = 0.5001;

bool leftAlone(Qt::MouseButtons buttons) {
    return buttons == Qt::LeftButton;
}

float spanEnd(int slot) {
    // The span is worked out in single precision, like the strip's own scale.
    return std::floor(static_cast<float>(slot) * static_cast<float>(SlotWidth) +
                      static_cast<float>(RoundUp));
}

} // namespace

std::optional<int> frameAtStripX(double x, int triggerOffset) {
    const double k = std::floor(x / GraphRight * TimelineSlotCount + RoundUp) - triggerOffset;
    if (!(k >= std::numeric_limits<std::int16_t>::min() &&
          k <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<int>(k);
}

StripSpan recordingSpan(int triggerOffset, int frameCount) {
    return {spanEnd(triggerOffset), spanEnd(triggerOffset + frameCount)};
}

QString stripToolTip(const LoadedRecording& recording, int k) {
    const RecordedFrame frame = recording.frames.value(k);
    // The toggles name the camera's X axis 上下, Y 前後 and Z 左右; the read-out follows them.
    return QCoreApplication::translate("movra::Seeking",
                                       "%1 %2 ： %3G,　%4 ： %5,　%6 ： %7,　%8 ： %9")
        .arg(QString::number(k), curveName(GraphCurve::Composite),
             QString::number(frame.g.composite, 'g', 15), curveName(GraphCurve::UpDown),
             frame.textX(), curveName(GraphCurve::FrontBack), frame.textY(),
             curveName(GraphCurve::LeftRight), frame.textZ());
}

Seeking::Seeking(Player& player, GraphStripView& view, const PictureBox& strip,
                 const QObject* window)
    : player_(player)
    , view_(view)
    , window_(window)
    , strip_(strip) {}

void Seeking::stripPressed(Qt::MouseButtons buttons, QPointF position) {
    seek(buttons, position.x());
}

// A seek never starts or stops playback: an idle player becomes a live still on the frame, a
// playing one goes on from it.
void Seeking::seek(Qt::MouseButtons buttons, double x) {
    // One seek per handled move, not a backlog of them.
    player_.platform().events.dropPendingPointerInput(window_);
    if (!leftAlone(buttons))
        return;
    ViewerState& viewer = player_.state();
    const std::optional<int> k = frameAtStripX(x, viewer.params.triggerOffset.value_or(0));
    if (!k || !viewer.loaded.hasIndex(*k))
        return;
    seekToFrame(*k);
}

void Seeking::seekToFrame(int k) {
    ViewerState& viewer = player_.state();
    viewer.player.playback.keepRefreshing();
    const QString frame = viewer.loaded.frames[k].path;
    if (frame.isEmpty())
        return;
    viewer.player.frameIndex = k;
    viewer.player.currentFramePath = frame;
    player_.showCurrentFrame();
}

void Seeking::stripKey(StripKey key) {
    const ViewerState& viewer = player_.state();
    const int last = viewer.loaded.frameCount;
    if (last < 1)
        return;
    const int current = viewer.player.frameIndex;
    int wanted = last;
    if (key == StripKey::SecondBack)
        wanted = current - StripSecondFrames;
    else if (key == StripKey::SecondForward)
        wanted = current + StripSecondFrames;
    wanted = std::clamp(wanted, 1, last);
    if (wanted != current && viewer.loaded.hasIndex(wanted))
        seekToFrame(wanted);
}

void Seeking::stripMoved(Qt::MouseButtons buttons, QPointF position) {
    player_.platform().events.dropPendingPointerInput(window_);
    const ViewerState& viewer = player_.state();
    const int triggerOffset = viewer.params.triggerOffset.value_or(0);
    if (recordingSpan(triggerOffset, viewer.loaded.frameCount).covers(position.x())) {
        if (!hoverOverRecording(buttons, position.x()))
            return;
    } else {
        view_.setStripToolTip(QString());
    }
    choosePointer(position);
    view_.refreshStrip();
}

// False when the pointer is over a missing frame: the strip is only refreshed then.
bool Seeking::hoverOverRecording(Qt::MouseButtons buttons, double x) {
    const ViewerState& viewer = player_.state();
    std::optional<int> k = frameAtStripX(x, viewer.params.triggerOffset.value_or(0));
    if (!k || viewer.loaded.frameFile(*k).isEmpty()) {
        view_.setStripToolTip(QString());
        view_.refreshStrip();
        return false;
    }
    const int frameCount = viewer.loaded.frameCount;
    if (*k < 1)
        k = 1;
    else if (*k >= frameCount)
        k = frameCount;
    view_.setStripToolTip(stripToolTip(viewer.loaded, *k));
    // Dragging seeks continuously.
    if (leftAlone(buttons)) {
        player_.refreshPanelTexts();
        seek(buttons, x);
    }
    return true;
}

void Seeking::choosePointer(QPointF position) {
    const bool overGraph = position.x() >= 0 && position.x() <= GraphRight && position.y() >= 0 &&
                           position.y() <= strip_.scaleHeight();
    view_.setStripPointer(overGraph ? GraphStripView::StripPointer::Hand
                                    : GraphStripView::StripPointer::Arrow);
}

} // namespace movra
