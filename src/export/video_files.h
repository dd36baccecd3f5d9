#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace movra {

// The frame rate of both videos: the camera takes ten frames a second.
inline constexpr int ExportFrameRate = 10;

// What writing a video gives: its bytes, or why it could not be written.
struct VideoResult {
    QByteArray bytes;
    QString error; // "" on success
};

// A Motion-JPEG AVI of the JPEG pictures in their order at ExportFrameRate, each picture's bytes
// stored unchanged as one packet (no decoding, no encoding). size is the pictures' size.
VideoResult motionJpegAvi(const QList<QByteArray>& jpegs, QSize size);

// An H.264 MP4 (yuv420p, the index at the front so that a browser plays it while it loads) at
// ExportFrameRate of frameCount pictures of size (made even), each asked of picture(i) as a
// 32-bit RGB image of that size. afterFrame, when given, is called once each picture is encoded.
VideoResult h264Mp4(int frameCount, QSize size, const std::function<QImage(int)>& picture,
                    const std::function<void()>& afterFrame = {});

// The name of the H.264 encoder h264Mp4 uses ("libx264" when FFmpeg has it).
QString h264EncoderName();

} // namespace movra
