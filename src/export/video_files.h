#pragma once

#include "platform/file_errors.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

namespace movra {

class FileSystem;

// The frame rate of both videos: the camera takes ten frames a second.
inline constexpr int ExportFrameRate = 10;

// Why a video could not be written: the file's error (Other for one of the codec or the muxer)
// and what FFmpeg said.
struct VideoError {
    FileError error = FileError::None;
    QString detail;

    bool failed() const { return error != FileError::None; }
};

class VideoFile;

// A Motion-JPEG AVI at ExportFrameRate, written into a new file through the file-system service
// one picture at a time; each picture's bytes are stored unchanged as one packet (no decoding,
// no encoding). A picture's place in time is its index: index i plays at i / ExportFrameRate
// seconds, and the indexes left out stay empty, so the gaps of a recording are kept.
class MotionJpegWriter {
public:
    MotionJpegWriter();
    ~MotionJpegWriter();
    MotionJpegWriter(const MotionJpegWriter&) = delete;
    MotionJpegWriter& operator=(const MotionJpegWriter&) = delete;

    // Creates the file at path (which must not exist) for pictures of size.
    VideoError start(FileSystem& files, const QString& path, QSize size);
    // index grows from call to call.
    VideoError addPicture(const QByteArray& jpeg, std::int64_t index);
    // Writes the index, makes the file durable and closes it.
    VideoError finish();

private:
    std::unique_ptr<VideoFile> file_;
    std::int64_t next_ = 0;
};

// An H.264 MP4 (yuv420p, the index at the front so that a browser plays it while it loads) at
// ExportFrameRate, encoded one picture at a time into a new file through the file-system service.
// Timing as in MotionJpegWriter.
class H264Writer {
public:
    H264Writer();
    ~H264Writer();
    H264Writer(const H264Writer&) = delete;
    H264Writer& operator=(const H264Writer&) = delete;

    // Finds and opens the encoder for pictures of size (made even): encoderName, or the best
    // H.264 encoder FFmpeg has when empty. Nothing is written yet.
    VideoError openEncoder(QSize size, const QString& encoderName = {});
    // Creates the file at path (which must not exist).
    VideoError start(FileSystem& files, const QString& path);
    // A 32-bit RGB picture; one of another size or format is scaled to the encoder's, a null one
    // is black. index grows from call to call.
    VideoError addPicture(const QImage& picture, std::int64_t index);
    // Drains the encoder, writes the index, makes the file durable and closes it.
    VideoError finish();

    QSize size() const;

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    std::unique_ptr<VideoFile> file_;
};

// The name of the H.264 encoder H264Writer takes by default ("libx264" when FFmpeg has it).
QString h264EncoderName();

} // namespace movra
