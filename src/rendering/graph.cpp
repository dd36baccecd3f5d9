/*
 * Draws the G curves, grid, trigger line and cursor into a picture box, in the strip's own units,
 * which StripPainter turns into pixels line by line. A full drawing picks the scale from the
 * recording's peak, hands the labels to the listener, then paints from back to front: grid, zero
 * line, curves, trigger line, cursor. It ends by storing a snapshot of its inputs, and a later
 * draw with equal inputs returns at once. A separate flag remembers whether the strip last got the
 * empty grid or the full graph, so that a redraw repeats the right one.
 */
#include "rendering/graph.h"

#include "recording/frame_info.h"
#include "recording/loaded_recording.h"
#include "recording/numbers.h"
#include "rendering/picture_box.h"
#include "state/player_state.h"

#include <QPainter>
#include <cmath>

namespace movra {

namespace {

const QColor GridColour(50, 50, 50);
const QColor ZeroLineColour(128, 128, 128);
const QColor TriggerLineColour(255, 0, 0);
const QColor CursorColour(255, 255, 0);

// A painter over the strip's pixels that takes the strip's own units.
class StripPainter {
public:
    // Keeps a reference to the strip and an open QPainter on the image, so it must live no longer
    // than the paintPixels callback that supplies the image.
    StripPainter(const PictureBox& strip, QImage& image)
        : strip_(strip)
        , painter_(&image) {}
    void line(double x1, double y1, double x2, double y2, const QColor& colour) {
        painter_.setPen(colour);
        painter_.drawLine(strip_.toPixels({x1, y1}), strip_.toPixels({x2, y2}));
    }

private:
    const PictureBox& strip_;
    QPainter painter_;
};

// One loop serves both directions: twenty vertical lines, and horizontal ones only while a quarter
// of the height times i still fits, which ends them at i = 4.
void drawGridLines(StripPainter& painter, double height) {
    for (int i = 1; i <= 20; ++i) {
        // Rounds halves up to whole units: i = 1 gives 362, i = 12 gives 4338, exactly
        // GraphTriggerX, and i = 20 gives 7230, exactly GraphRight.
        const double x = std::floor(361.5 * i + 0.5001);
        painter.line(x, 0, x, height, GridColour);
        const double y = i * (height / 4);
        if (y <= height)
            painter.line(0, y, GraphRight, y, GridColour);
    }
}

double slotX(int slot) {
    return slot * SlotWidth;
}

} // namespace

// The limits belong to the next scale up: a peak of exactly 1 gives 2, and exactly 2 gives 4.
// Nothing exceeds 4, so a reading of 5 G is placed above the strip's top edge.
int graphFullScaleFor(double loadedPeakG) {
    if (loadedPeakG < 1)
        return 1;
    if (loadedPeakG < 2)
        return 2;
    return 4;
}

ScaleLabels scaleLabelsFor(int fullScale) {
    // The sign is put on by hand, with a space for zero, so each label has the same number of
    // characters: a full scale of 2 gives +2.000G, +1.000G, a space and 0.000G, -1.000G, -2.000G.
    const auto label = [](double g) {
        const QString digits = QString::number(std::abs(g), 'f', 3) + QLatin1Char('G');
        if (g > 0)
            return QLatin1Char('+') + digits;
        if (g < 0)
            return QLatin1Char('-') + digits;
        return QLatin1Char(' ') + digits;
    };
    return {label(fullScale), label(fullScale / 2.0), label(0), label(-fullScale / 2.0),
            label(-fullScale)};
}

// Only references are kept, so all five objects must outlive the graph; changes to them are picked
// up by the next draw.
Graph::Graph(PictureBox& strip, const LoadedRecording& recording, const PlayerState& player,
             const RecordingParams& params, const GraphToggles& toggles)
    : strip_(strip)
    , recording_(recording)
    , player_(player)
    , params_(params)
    , toggles_(toggles) {}

void Graph::drawGrid() {
    gridOnly_ = true;
    strip_.cls();
    const double height = strip_.scaleHeight();
    strip_.paintPixels([&](QImage& image) {
        StripPainter painter(strip_, image);
        drawGridLines(painter, height);
        painter.line(GraphTriggerX, 0, GraphTriggerX, height, TriggerLineColour);
        painter.line(0, height / 2, GraphRight, height / 2, ZeroLineColour);
    });
}

void Graph::redraw() {
    if (gridOnly_) {
        drawGrid();
        return;
    }
    // Dropping the snapshot forces a full drawing even when no input has changed.
    drawn_.reset();
    draw();
}

Graph::DrawnInputs Graph::currentInputs() const {
    DrawnInputs inputs;
    inputs.tableRevision = recording_.revision;
    inputs.stripRevision = strip_.revision();
    inputs.loadedPeakG = recording_.peakG;
    inputs.triggerOffset = params_.triggerOffset.value_or(0);
    inputs.frameIndex = player_.frameIndex;
    inputs.frameCount = recording_.frameCount;
    inputs.toggles = toggles_;
    return inputs;
}

void Graph::draw() {
    // The play loop redraws the graph on every pass; most passes would draw the very same picture.
    if (drawn_ && *drawn_ == currentInputs())
        return;
    gridOnly_ = false;
    strip_.cls();
    fullScale_ = graphFullScaleFor(recording_.peakG);
    if (labelListener_)
        labelListener_(scaleLabelsFor(fullScale_));

    const double height = strip_.scaleHeight();
    const int triggerOffset = params_.triggerOffset.value_or(0);
    // Maps 0 G to the middle, plus full scale to 0 and minus full scale to the height; at full
    // scale 2, a reading of 1 G lands a quarter of the way down.
    const auto yOf = [&](double g) { return (1 - g / fullScale_) * height / 2; };
    struct Curve {
        bool on;
        QColor colour;
        std::function<double(qsizetype)> reading;
        double previousY;
    };
    const auto makeCurve = [&](GraphCurve which, std::function<double(qsizetype)> reading) {
        return Curve{toggles_[which], curveColour(which), std::move(reading), height / 2};
    };
    // The composite is drawn last, over the three axes.
    Curve curves[] = {
        makeCurve(GraphCurve::UpDown, [&](qsizetype k) { return recording_.frames[k].g.x; }),
        makeCurve(GraphCurve::FrontBack, [&](qsizetype k) { return recording_.frames[k].g.y; }),
        makeCurve(GraphCurve::LeftRight, [&](qsizetype k) { return recording_.frames[k].g.z; }),
        makeCurve(GraphCurve::Composite,
                  [&](qsizetype k) { return recording_.frames[k].g.composite; }),
    };

    strip_.paintPixels([&](QImage& image) {
        StripPainter painter(strip_, image);
        drawGridLines(painter, height);
        painter.line(0, height / 2, GraphRight, height / 2, ZeroLineColour);
        // Segment k joins frame k - 1 to frame k, and both must have a path. With frame 5 missing,
        // k = 5 draws nothing, k = 6 only sets the starting heights and k = 7 draws again.
        for (int k = 1; k <= recording_.frameCount && recording_.hasIndex(k); ++k) {
            if (recording_.frames[k - 1].path.isEmpty()) {
                // A curve starts again at the next existing frame.
                for (Curve& curve : curves)
                    curve.previousY = yOf(curve.reading(k));
            } else if (!recording_.frames[k].path.isEmpty()) {
                for (Curve& curve : curves) {
                    if (!curve.on)
                        continue;
                    const double y = yOf(curve.reading(k));
                    // If entry 0 has a path, the first segment starts on the zero line, the
                    // initial previousY.
                    painter.line(slotX(triggerOffset + k - 1), curve.previousY,
                                 slotX(triggerOffset + k), y, curve.colour);
                    curve.previousY = y;
                }
            }
        }
        painter.line(GraphTriggerX, 0, GraphTriggerX, height, TriggerLineColour);
        // The same slot formula as the curves, so the cursor meets the current frame's reading:
        // offset 10 and frame 5 give 15 slots, or 564.84375 units.
        const double cursorX = (triggerOffset + player_.frameIndex) * SlotWidth;
        painter.line(cursorX, 0, cursorX, height, CursorColour);
    });
    // Taken after painting, so that the stored strip revision is the one the finished drawing
    // leaves behind.
    drawn_ = currentInputs();
}

} // namespace movra
