#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace movra::fixtures {

// How to write the EXIF block of a frame. The defaults give a frame as the camera writes it:
// an APP1/EXIF block right after the start-of-image marker with a DateTimeOriginal entry and a
// UserComment entry whose value carries the marker bytes and the G readings.
struct ExifOptions {
    // DateTimeOriginal text without its terminating zero; nullopt leaves the entry out.
    std::optional<QByteArray> captureTime = QByteArray("2008:02:07 07:30:25");
    // Count written into the DateTimeOriginal entry; by default the text length plus one.
    std::optional<std::uint32_t> captureCount;
    // The twelve ASCII bytes of the X, Y and Z readings (c1 c2 c3 c4 each; "0125" is 01.25).
    // nullopt leaves the UserComment entry out.
    std::optional<QByteArray> gReadings = QByteArray("012500501000");
    // The three marker bytes at value offset 90; all zero in a frame of the camera.
    std::array<std::uint8_t, 3> marker{0, 0, 0};
    // Raw value offsets written into the entries instead of the real ones (0x8000 and more read
    // as negative numbers).
    std::optional<std::uint32_t> captureOffsetOverride;
    std::optional<std::uint32_t> userCommentOffsetOverride;
    // Filler bytes between the TIFF header and the EXIF directory: moves both entries back by
    // that many bytes, for example beyond the range that the readers search.
    int paddingBeforeDirectory = 0;
    // Shifts the directory by one byte so that every tag number lies at an odd file offset.
    bool oddTagOffset = false;
    // A 16-bit word written as data (in the filler, at an even offset) before the real entries.
    std::optional<std::uint16_t> decoyWord;
    // The words that follow the decoy word: type, count low, count high, offset low.
    std::array<std::uint16_t, 4> decoyFollowers{2, 20, 0, 0};
};

// File offset of the first byte of the given tag's entry in a frame built with these options
// (the offset of its tag number); -1 when the entry is left out.
int entryOffset(const ExifOptions& options, std::uint16_t tag);

// A complete JPEG file: SOI, our APP1/EXIF block, then the picture's own JPEG data.
QByteArray buildFrame(const QImage& picture, const ExifOptions& options = {}, int quality = 80);

// The same from JPEG data already encoded (encodeJpeg), for tests that write many frames.
QByteArray buildFrameFromJpeg(const QByteArray& jpeg, const ExifOptions& options = {});
QByteArray encodeJpeg(const QImage& picture, int quality = 80);

// The same JPEG file with its start-of-frame header claiming another size; the picture data
// stays that of the real, smaller picture. Empty when the file has no SOF0 header.
QByteArray withClaimedSize(const QByteArray& jpeg, int width, int height);

// A small plain picture for tests that do not look at pixels.
QImage testPicture(int width = 32, int height = 24, QRgb colour = 0xff808080);

// The twelve reading bytes for three G values, as the camera writes them: each value with two
// decimals, its digits without the point, a minus sign taking the first digit's place.
// (1.25, 0.5, -0.3) gives "01250050-030".
QByteArray gReadingBytes(double x, double y, double z);

// Writes a whole file, making its folder first; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);
// A whole file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace movra::fixtures
