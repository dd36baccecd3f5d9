#pragma once

#include "rendering/picture_decoder.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace movra {

class PictureBox;

// The frame view's size: every frame is copied into mTITLE at this size.
inline constexpr int FrameViewWidth = 600;
inline constexpr int FrameViewHeight = 450;

// Shifts every pixel's blue, green and red by level, each clamped to 0 .. 255.
void AdjustBrightness(QImage& image, int level);

// Copies source into target at (0, 0) scaled to width × height, nearest neighbour (rows and
// columns dropped or repeated, never blended), with the brightness shift applied on the way.
// Pixels outside target are skipped.
void scaleWithBrightness(const QImage& source, QImage& target, int width, int height, int level);

// Shows frames in the frame view mTITLE. Picture1, the working picture, keeps the last frame that
// loaded, unshifted, so a frame that fails to load shows the previous one again and a shift
// never adds up.
class FrameDisplay {
public:
    explicit FrameDisplay(PictureBox& frameView);

    void ShowFrame(const QString& path, int brightLevel);
    const QImage& picture1() const { return picture1_; }

private:
    PictureBox& frameView_;
    PictureDecoder decoder_;
    QImage picture1_;
};

} // namespace movra
