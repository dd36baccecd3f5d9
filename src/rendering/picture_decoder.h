#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

class FileSystem;

// A frame file of the camera is some 50 KB; anything far larger is not a frame.
inline constexpr std::int64_t MaxPictureFileBytes = 64 * 1024 * 1024;

// What a picture's header says, before anything is decoded.
struct PictureHeader {
    QSize size;
    // True when TurboJPEG reads the header; otherwise format names what Qt's reader found
    // ("bmp", "gif", "png" ...).
    bool jpeg = false;
    QByteArray format;
};

// A decoded picture, and whether the JPEG decoder warned on the way: picture data that ends early
// or is damaged leaves the rest of the picture the decoder's flat fill, not what the camera took.
struct DecodedPicture {
    QImage image;
    bool incomplete = false;
};

// The one decoder of the card's pictures: the frame view, the thumbnails and the scan's
// picture check all go through it. JPEG goes through TurboJPEG; another format, or a JPEG that
// TurboJPEG refuses, through Qt's reader. Every size is read from the header and checked
// against the frame size limit before anything is allocated.
// One per thread: a TurboJPEG handle must not be shared.
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The header of a picture of a decodable size; nullopt for anything else.
    std::optional<PictureHeader> readHeader(const QByteArray& bytes) const;

    // Decodes bytes into a 32-bit RGB image. With a valid atLeast the decoder shrinks on the way
    // where it can (JPEG's DCT scaling, Qt's scaled read) but never below atLeast, so the last
    // step only ever shrinks; otherwise the picture comes at its own size. A null image when the
    // bytes are not a picture of a decodable size.
    QImage decode(const QByteArray& bytes, QSize atLeast = {}) const;
    // The same, telling whether the picture is whole.
    DecodedPicture decodePicture(const QByteArray& bytes, QSize atLeast = {}) const;

    // Reads a picture file (up to MaxPictureFileBytes) and decodes it as decode() does.
    QImage decodeFile(FileSystem& files, const QString& path, QSize atLeast = {}) const;

private:
    DecodedPicture decodeJpeg(const QByteArray& bytes, QSize natural, QSize atLeast) const;

    void* handle_ = nullptr; // tjhandle
};

// The size TurboJPEG decodes a natural-size JPEG to: its smallest DCT scaling that still covers
// atLeast.
QSize jpegDecodeSize(QSize natural, QSize atLeast);

} // namespace movra
