#pragma once

#include "platform/file_errors.h"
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

// What became of a frame the display was asked to show.
struct ShownFrame {
    // The frame's own picture is on show.
    bool picture = false;
    // Why the frame's file could not be read; None when it was read (and held no picture, when
    // picture is false). A frame without a file counts as NotFound.
    FileError readError = FileError::None;
    // Its picture data ends early or is damaged: what is on show is partly the decoder's fill,
    // and the frame view says so.
    bool incomplete = false;
};

// Shows frames in the frame view: a frame's own picture, or the "no picture" state, never the
// picture of another frame. It keeps the picture on show unshifted, so a shift never adds up.
class FrameDisplay {
public:
    FrameDisplay(PictureBox& frameView, FileSystem& files);

    // The frame in the file at path, shifted by brightLevel. When the path is empty, or the file
    // cannot be read or holds no picture, nothing is drawn: the caller shows the "no picture"
    // state instead.
    ShownFrame show(const QString& path, int brightLevel);
    // The note drawn over a frame whose picture is incomplete.
    static QString incompleteNote();
    // The "no picture" state: a dark frame with 画像がありません and the frame's number.
    void showNoPicture(const QString& frameNumber);
    // The unshifted picture on show; null in the "no picture" state.
    const QImage& lastFrame() const { return lastFrame_; }

private:
    PictureBox& frameView_;
    FileSystem& files_;
    PictureDecoder decoder_;
    QImage lastFrame_;
};

} // namespace movra
