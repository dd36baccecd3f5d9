/*
 * Draws a percentage with a bar into a picture box and advances it step by step during a long
 * operation. ProgressSteps counts, drawProgress redraws the whole box from that count, and pending
 * events run afterwards so that the new state can reach the screen.
 */
#include "rendering/progress_box.h"

#include "platform/events.h"
#include "rendering/picture_box.h"

#include <QString>
#include <cmath>

namespace movra {

void drawProgress(PictureBox& box, std::int16_t done, std::int16_t total, const QColor& colour) {
    const bool hasTotal = total != 0;
    // The fraction is rounded to the nearest whole percent: 1 of 3 gives 33, 1 of 200 gives 1. The
    // little above 0.5 keeps a half from falling short in floating point.
    const double percent =
        hasTotal ? std::floor(static_cast<double>(done) / total * 100 + 0.5001) : 0;
    if (percent > 100)
        return;
    const QString text =
        hasTotal ? QString::number(static_cast<long long>(percent)) + QLatin1Char('%') : QString();

    box.cls();
    box.setShownValue(PictureBox::ShownValue{percent, 0, 100});
    // Must follow cls(), which moves the position to the origin. The text's middle lands 100 units
    // right of the box's middle, whatever its width.
    box.setCurrentPosition(box.scaleWidth() / 2 - (box.textWidth(text) - 200) / 2,
                           box.scaleHeight() / 2 - box.textHeight(text) / 2);
    box.setDrawMode(PictureBox::DrawMode::Copy);
    if (!text.isEmpty())
        box.print(text);
    box.setDrawMode(PictureBox::DrawMode::MergeNot);
    if (percent > 0)
        box.fillBox({0, 0}, {percent * box.scaleWidth() / 100, box.scaleHeight()}, colour);
    box.setDrawMode(PictureBox::DrawMode::Copy);
}

void markNoProgress(PictureBox& box) {
    box.setShownValue(PictureBox::ShownValue{0, 0, 100});
}

void ProgressSteps::step(std::int16_t total) {
    done_ = static_cast<std::int16_t>(done_ + 1);
    if (box_ != nullptr)
        drawProgress(*box_, done_, total, colour_);
    events_.processPending();
}

} // namespace movra
