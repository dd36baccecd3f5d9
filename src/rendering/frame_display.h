#pragma once

#include "platform/file_errors.h"
#include "rendering/frame_zoom.h"
#include "rendering/picture_decoder.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

namespace movra {

class FileSystem;

class PictureBox;

// Shifts every pixel's blue, green and red by level, each clamped to 0 .. 255.
void adjustBrightness(QImage& image, int level);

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
// A picture is drawn whole, its aspect kept, centred on a black view, times the zoom, which
// stays from frame to frame until another recording loads; scaled pictures are drawn smoothly.
// The "no picture" state always fills the view, whatever the zoom.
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

    // Draws what was shown last again, at the view's size now: after the view was resized.
    // Nothing is drawn before a frame was shown.
    void redraw();
    // Zooms or moves the picture on show and draws it again.
    void zoom(const FrameZoomRequest& request);
    // The whole picture again, from the next frame shown on.
    void resetZoom() { zoom_.reset(); }
    const FrameZoom& frameZoom() const { return zoom_; }

private:
    enum class Showing { Nothing, Picture, NoPicture };
    void drawPicture();
    void drawNoPicture();

    PictureBox& frameView_;
    FileSystem& files_;
    PictureDecoder decoder_;
    QImage lastFrame_;
    Showing showing_ = Showing::Nothing;
    int brightLevel_ = 0;
    QString noPictureNumber_;
    FrameZoom zoom_;
    // The picture on show ends early: a note says so over it.
    bool incomplete_ = false;
    // The view's margins around a picture that covered around, drawn at the view's revision.
    static constexpr std::uint64_t NoRevision = ~std::uint64_t{0};
    struct BlackMargins {
        QRect around;
        std::uint64_t revision = NoRevision;
    } blackMargins_;
};

} // namespace movra
