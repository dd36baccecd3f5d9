#pragma once

#include "rendering/picture_decoder.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace movra {

class FileSystem;

class PictureBox;

// The frame view's size: every frame is copied into it at this size.
inline constexpr int FrameViewWidth = 600;
inline constexpr int FrameViewHeight = 450;

// Shifts every pixel's blue, green and red by level, each clamped to 0 .. 255.
void adjustBrightness(QImage& image, int level);

// Copies source into target at (0, 0) scaled to width × height, nearest neighbour (rows and
// columns dropped or repeated, never blended), with the brightness shift applied on the way.
// Pixels outside target are skipped.
void scaleWithBrightness(const QImage& source, QImage& target, int width, int height, int level);

// Shows frames in the frame view. It keeps the last frame that loaded, unshifted, so a frame that
// fails to load shows the previous one again and a shift never adds up.
class FrameDisplay {
public:
    FrameDisplay(PictureBox& frameView, FileSystem& files);

    // The frame in the file at path, shifted by brightLevel.
    void show(const QString& path, int brightLevel);
    const QImage& lastFrame() const { return lastFrame_; }

private:
    PictureBox& frameView_;
    FileSystem& files_;
    PictureDecoder decoder_;
    QImage lastFrame_;
};

} // namespace movra
