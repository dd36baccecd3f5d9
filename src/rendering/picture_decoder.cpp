/*
 * Turns a picture's bytes into a 32-bit RGB image, reduced on the way when the caller can do with
 * less. The header is read first, and its size must pass the frame size check before any pixels
 * are decoded. TurboJPEG is asked first, and what it cannot read or decode falls through to Qt's
 * reader. The header and pixel calls work on one handle, which also keeps the last error, so they
 * must not overlap.
 */
#include "rendering/picture_decoder.h"

#include "platform/logging.h"
#include "recording/read_cache.h"
#include "rendering/frame_size.h"

#include <QBuffer>
#include <QImageReader>
#include <turbojpeg.h>

namespace movra {

namespace {

// constData() keeps the byte array from detaching into a copy; the cast only fits the pointer to
// the decoder's input parameter, and nothing here writes through it.
unsigned char* jpegData(const QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
}

std::optional<QSize> turboJpegSize(tjhandle handle, const QByteArray& bytes) {
    // A null handle (tjInitDecompress failed) counts as "not a JPEG", so every picture then goes
    // to Qt's reader.
    if (handle == nullptr || bytes.isEmpty())
        return std::nullopt;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(handle, jpegData(bytes), static_cast<unsigned long>(bytes.size()),
                            &width, &height, &subsampling, &colourspace) != 0)
        return std::nullopt;
    return QSize(width, height);
}

std::optional<PictureHeader> qtHeader(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The reader works on the buffer while it reads, so the buffer is declared first and outlives
    // it.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return std::nullopt;
    const QSize size = reader.size();
    if (!isDecodableFrameSize(size))
        return std::nullopt;
    // The flag is false even if Qt recognises a JPEG here: it tells that TurboJPEG did not read
    // the header.
    return PictureHeader{size, false, reader.format()};
}

QImage decodeWithQt(const QByteArray& bytes, QSize atLeast) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (!isDecodableFrameSize(natural))
        return {};
    // Scales only when both sides shrink, and then to exactly atLeast: 1280 x 960 for 320 x 240
    // comes out at 320 x 240, while 640 x 240 stays as it is.
    if (atLeast.isValid() && atLeast.width() < natural.width() &&
        atLeast.height() < natural.height())
        reader.setScaledSize(atLeast);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QSize jpegDecodeSize(QSize natural, QSize atLeast) {
    if (!atLeast.isValid())
        return natural;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        // Compares the fractions by cross-multiplying, without rounding. As best starts at 1/1,
        // enlarging factors are never taken. TJSCALED rounds up: 640 x 480 for at least 200 x 150
        // can take 3/8 (240 x 180) but not 1/4 (160 x 120).
        const bool smaller = f.num * best.denom < best.num * f.denom;
        if (smaller && TJSCALED(natural.width(), f) >= atLeast.width() &&
            TJSCALED(natural.height(), f) >= atLeast.height())
            best = f;
    }
    return {TJSCALED(natural.width(), best), TJSCALED(natural.height(), best)};
}

PictureDecoder::PictureDecoder()
    : handle_(tjInitDecompress()) {}

PictureDecoder::~PictureDecoder() {
    if (handle_ != nullptr)
        tjDestroy(static_cast<tjhandle>(handle_));
}

std::optional<PictureHeader> PictureDecoder::readHeader(const QByteArray& bytes) const {
    if (const auto size = turboJpegSize(static_cast<tjhandle>(handle_), bytes)) {
        if (!isDecodableFrameSize(*size))
            return std::nullopt;
        return PictureHeader{*size, true, QByteArrayLiteral("jpeg")};
    }
    return qtHeader(bytes);
}

QImage PictureDecoder::decode(const QByteArray& bytes, QSize atLeast) const {
    return decodePicture(bytes, atLeast).image;
}

DecodedPicture PictureDecoder::decodePicture(const QByteArray& bytes, QSize atLeast) const {
    if (bytes.isEmpty())
        return {};
    if (const auto size = turboJpegSize(static_cast<tjhandle>(handle_), bytes)) {
        // A picture far beyond any camera frame's size is refused outright: Qt's reader is not
        // asked either.
        if (!isDecodableFrameSize(*size))
            return {};
        // A JPEG whose header reads well but whose pixels fail still gets a second try with Qt
        // below.
        if (DecodedPicture picture = decodeJpeg(bytes, *size, atLeast); !picture.image.isNull())
            return picture;
    }
    return {decodeWithQt(bytes, atLeast), false};
}

QImage PictureDecoder::decodeFile(FileSystem& files, const QString& path, QSize atLeast) const {
    const auto bytes = readFileStart(files, path, MaxPictureFileBytes);
    if (!bytes) {
        qCDebug(lcCard) << "cannot read picture" << path;
        return {};
    }
    QImage image = decode(*bytes, atLeast);
    if (image.isNull())
        qCDebug(lcCard) << "cannot decode picture" << path << "of" << bytes->size() << "bytes";
    return image;
}

DecodedPicture PictureDecoder::decodeJpeg(const QByteArray& bytes, QSize natural,
                                          QSize atLeast) const {
    // The size is one the decoder can produce exactly; tjDecompress2 works out the scaling from
    // the width and height it is given.
    const QSize size = jpegDecodeSize(natural, atLeast);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto handle = static_cast<tjhandle>(handle_);
    // TJPF_BGRX fills the fourth byte with 0xff: exactly Qt's 32-bit RGB layout.
    if (tjDecompress2(handle, jpegData(bytes), static_cast<unsigned long>(bytes.size()),
                      image.bits(), size.width(), static_cast<int>(image.bytesPerLine()),
                      size.height(), TJPF_BGRX, TJFLAG_FASTDCT) == 0)
        return {image, false};
    // A warning (the data ends early, corrupt data) still decodes the picture to its end, the
    // part after the damage filled flat; an error leaves nothing to show.
    if (tjGetErrorCode(handle) == TJERR_WARNING)
        return {image, true};
    return {};
}

} // namespace movra
