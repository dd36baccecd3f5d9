/*
 * Builds JPEG frames in memory with hand-made Exif data, so that tests control the bytes a reader
 * meets, including wrong counts and offsets. A picture is encoded first; then an APP1 segment
 * holding a small TIFF block is put between its start-of-image marker and the rest. The size
 * helpers are shared by the code that writes the block and by entryOffset, which tells where an
 * entry lands, so a change of layout must go through them. Helpers for changing the claimed
 * picture size, formatting g readings and handling files complete the set.
 */
#include "support/frame_builder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>

namespace movra::fixtures {

namespace {

constexpr std::uint16_t DateTimeOriginal = 0x9003;
constexpr std::uint16_t UserComment = 0x9286;
// The sum of what comes before it: start-of-image marker 2, APP1 marker 2, segment length 2 and
// the Exif identifier 6.
constexpr int TiffStart = 12;     // file offset of the TIFF header
constexpr int TiffHeaderSize = 8; // "II", 42, offset of the first directory
constexpr int UserCommentSize = 128;

// Low byte first, as the "II" header announces: 0x9003 is written as 03 90.
void putWord(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>(value >> 8));
}

void putLong(QByteArray& bytes, std::uint32_t value) {
    putWord(bytes, static_cast<std::uint16_t>(value & 0xffff));
    putWord(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Both the directory offset and the filler bytes are taken from this size, so they agree. Padding
// 4 with a decoy and the odd offset gives max(4, 10) + 1 = 11, which puts the directory at TIFF
// offset 19.
int fillerSize(const ExifOptions& options) {
    int filler = options.paddingBeforeDirectory;
    // Ten bytes have room for the decoy word and four followers of two bytes each.
    if (options.decoyWord)
        filler = std::max(filler, 10);
    return filler + (options.oddTagOffset ? 1 : 0);
}

int entryCount(const ExifOptions& options) {
    return (options.captureTime ? 1 : 0) + (options.gReadings ? 1 : 0);
}

// TIFF offset of the directory: after the header and the filler.
int directoryOffset(const ExifOptions& options) {
    return TiffHeaderSize + fillerSize(options);
}

// Needs gReadings to be set, since it is dereferenced unchecked. The marker lands in bytes 90 to
// 92 and the readings in bytes 99 to 110; the rest stays zero.
QByteArray userCommentValue(const ExifOptions& options) {
    QByteArray value(UserCommentSize, '\0');
    for (int i = 0; i < 3; ++i)
        value[90 + i] = static_cast<char>(options.marker[static_cast<size_t>(i)]);
    // Cut or filled up with '0' to exactly 12 bytes, so the replacement below cannot change the
    // 128-byte size that the directory entry states.
    const QByteArray readings = options.gReadings->leftJustified(12, '0', true);
    value.replace(99, 12, readings);
    return value;
}

QByteArray filler(const ExifOptions& options) {
    QByteArray bytes(fillerSize(options), '\x55');
    if (options.decoyWord) {
        QByteArray decoy;
        putWord(decoy, *options.decoyWord);
        for (const std::uint16_t follower : options.decoyFollowers)
            putWord(decoy, follower);
        // The filler starts at an even file offset (12 + 8); keep the decoy there.
        bytes.replace(0, decoy.size(), decoy);
    }
    return bytes;
}

// The TIFF data: header, filler, one directory with the two entries, then their values.
QByteArray tiffData(const ExifOptions& options) {
    const int entries = entryCount(options);
    // Entry count 2, 12 bytes for each entry and 4 for the next-directory link. Without filler and
    // with both entries this is 8 + 2 + 24 + 4 = 38.
    const int directoryEnd = directoryOffset(options) + 2 + 12 * entries + 4;
    int valueOffset = directoryEnd + (directoryEnd % 2);

    QByteArray directory;
    // Starts with the padding byte, if there is one, so that directoryEnd plus the size of values
    // is the offset of the next value.
    QByteArray values(valueOffset - directoryEnd, '\0');
    putWord(directory, static_cast<std::uint16_t>(entries));
    if (options.captureTime) {
        // The closing NUL belongs to the value and is counted: 19 characters give a count of 20.
        const QByteArray text = *options.captureTime + '\0';
        putWord(directory, DateTimeOriginal);
        putWord(directory, 2); // ASCII
        putLong(directory, options.captureCount.value_or(static_cast<std::uint32_t>(text.size())));
        putLong(directory,
                options.captureOffsetOverride.value_or(static_cast<std::uint32_t>(valueOffset)));
        values.append(text);
        if (values.size() % 2 != 0)
            values.append('\0');
        // With the directory ending at 38 and a 20-byte text, the user comment starts at 58.
        valueOffset = directoryEnd + static_cast<int>(values.size());
    }
    if (options.gReadings) {
        putWord(directory, UserComment);
        putWord(directory, 7); // UNDEFINED
        putLong(directory, UserCommentSize);
        // An override changes only the offset in the entry; the value itself is still written at
        // its usual place.
        putLong(directory, options.userCommentOffsetOverride.value_or(
                               static_cast<std::uint32_t>(valueOffset)));
        values.append(userCommentValue(options));
    }
    putLong(directory, 0); // no next directory

    QByteArray tiff("II");
    putWord(tiff, 42);
    putLong(tiff, static_cast<std::uint32_t>(directoryOffset(options)));
    tiff.append(filler(options));
    tiff.append(directory);
    tiff.append(values);
    return tiff;
}

QByteArray app1Segment(const ExifOptions& options) {
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiffData(options);
    // The length field counts its own two bytes but not the marker: a payload of 192 bytes gives
    // 194, stored high byte first as 00 C2. It has 16 bits, so the payload must not exceed 65533
    // bytes.
    const int length = static_cast<int>(payload.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(static_cast<char>((length >> 8) & 0xff));
    segment.append(static_cast<char>(length & 0xff));
    segment.append(payload);
    return segment;
}

} // namespace

// Gives the file offset of the 12-byte directory entry, not of its value, or -1 when the options
// leave the tag out. Without filler and with both entries, the capture time is at 12 + 8 + 2 = 22
// and the user comment at 34. It holds for frames from buildFrameFromJpeg, where the Exif segment
// comes first.
int entryOffset(const ExifOptions& options, std::uint16_t tag) {
    int index = 0;
    if (tag == DateTimeOriginal) {
        if (!options.captureTime)
            return -1;
    } else if (tag == UserComment) {
        if (!options.gReadings)
            return -1;
        index = options.captureTime ? 1 : 0;
    } else {
        return -1;
    }
    return TiffStart + directoryOffset(options) + 2 + 12 * index;
}

QByteArray encodeJpeg(const QImage& picture, int quality) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(picture);
    return jpeg;
}

// The first two bytes of jpeg are dropped unchecked, so it must begin with its start-of-image
// marker.
QByteArray buildFrameFromJpeg(const QByteArray& jpeg, const ExifOptions& options) {
    QByteArray frame("\xff\xd8", 2);
    frame.append(app1Segment(options));
    frame.append(jpeg.mid(2)); // the picture's own data after its start-of-image marker
    return frame;
}

QByteArray buildFrame(const QImage& picture, const ExifOptions& options, int quality) {
    return buildFrameFromJpeg(encodeJpeg(picture, quality), options);
}

// Changes only the size stated in the header; the compressed picture data stays as it is. The
// result is empty when the walk meets no SOF0 segment, as with a progressive JPEG.
QByteArray withClaimedSize(const QByteArray& jpeg, int width, int height) {
    // Walk the marker segments after SOI up to the baseline start-of-frame, SOF0: FF C0, its
    // length, the precision, then the height and the width as big-endian 16-bit numbers.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xff) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        const int length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) |
                           static_cast<unsigned char>(jpeg[at + 3]);
        // The last byte patched is at + 8, so nine bytes must be there.
        if (marker == 0xc0 && at + 9 <= jpeg.size()) {
            QByteArray patched = jpeg;
            patched[at + 5] = static_cast<char>((height >> 8) & 0xff);
            patched[at + 6] = static_cast<char>(height & 0xff);
            patched[at + 7] = static_cast<char>((width >> 8) & 0xff);
            patched[at + 8] = static_cast<char>(width & 0xff);
            return patched;
        }
        // The length includes its own two bytes but not the marker: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return {};
}

QImage testPicture(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Writes each axis as four characters in hundredths, 12 in all, the size userCommentValue expects.
// 1.25 becomes "0125"; values beyond 99.99 or -9.99 are clamped to keep the width.
QByteArray gReadingBytes(double x, double y, double z) {
    QByteArray bytes;
    for (const double value : {x, y, z}) {
        // Rounding matters: 0.29 * 100 is slightly below 29 in a double and would be cut to 28.
        const long hundredths = std::lround(std::abs(value) * 100);
        if (value < 0) {
            // A minus sign takes the place of the first digit: -0.30 is "-030".
            const long clamped = std::min(hundredths, 999L);
            bytes.append('-');
            bytes.append(
                QByteArray::number(static_cast<qlonglong>(clamped)).rightJustified(3, '0'));
        } else {
            const long clamped = std::min(hundredths, 9999L);
            bytes.append(
                QByteArray::number(static_cast<qlonglong>(clamped)).rightJustified(4, '0'));
        }
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure too.
    return file.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace movra::fixtures
