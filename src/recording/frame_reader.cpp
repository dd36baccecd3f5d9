#include "recording/frame_reader.h"

#include "recording/param_ini.h"
#include "recording/read_cache.h"

#include <algorithm>

namespace movra {

QString GReadingCharacters::axisText(int axis) const {
    const char* reading = bytes.data() + 4 * axis;
    QString text(5, Qt::Uninitialized);
    QChar* out = text.data();
    out[0] = QLatin1Char(reading[0]);
    out[1] = QLatin1Char(reading[1]);
    out[2] = QLatin1Char('.');
    out[3] = QLatin1Char(reading[2]);
    out[4] = QLatin1Char(reading[3]);
    return text;
}

namespace {

// How far into the file each reader looks for its tag, in 16-bit words.
constexpr int CaptureTimeSearchWords = 101;
constexpr int UserCommentSearchWords = 201;

// EXIF offsets count from the TIFF header, which the camera puts at file offset 12.
constexpr std::int64_t TiffStart = 12;

// Where the device data of the UserComment value lies.
constexpr std::int64_t MarkerOffset = 90;
constexpr std::int64_t ReadingsOffset = 99;
constexpr std::int64_t DeviceDataEnd = 111;
constexpr qsizetype ReadingBytes = 12;

struct TagEntry {
    std::int16_t count = 0;
    std::int16_t valueOffset = 0;
};

std::uint16_t wordAt(const QByteArray& bytes, std::int64_t offset) {
    const auto low = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(offset)]);
    const auto high = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(offset + 1)]);
    return static_cast<std::uint16_t>(low | (high << 8));
}

// The camera's readers do not walk the EXIF directory: they take the first 16-bit word at an
// even offset that equals the tag, wherever it stands, and read the next four words as type,
// count (low, high) and value offset (low). An entry cut off by the end of the file is no entry.
std::optional<TagEntry> findTag(const QByteArray& head, std::uint16_t tag, int searchWords) {
    for (std::int64_t i = 0; i < searchWords; ++i) {
        const std::int64_t at = 2 * i;
        if (at + 2 > head.size())
            return std::nullopt;
        if (wordAt(head, at) != tag)
            continue;
        if (at + 10 > head.size())
            return std::nullopt;
        return TagEntry{static_cast<std::int16_t>(wordAt(head, at + 4)),
                        static_cast<std::int16_t>(wordAt(head, at + 8))};
    }
    return std::nullopt;
}

// Bytes [offset, offset + length) of the file: from the head when they lie there, otherwise
// fetched. Anything but exactly length bytes is missing.
std::optional<QByteArray> bytesAt(const QByteArray& head, const FetchBytes& more,
                                  std::int64_t offset, std::int64_t length) {
    if (offset < 0 || length < 0)
        return std::nullopt;
    if (offset + length <= head.size())
        return head.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    if (!more)
        return std::nullopt;
    auto bytes = more(offset, length);
    if (!bytes || bytes->size() != length)
        return std::nullopt;
    return bytes;
}

QString latin1Text(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// What a reader of the file passes to the parsers: the probe's head, and reads past it unless
// the head already is the whole file.
FetchBytes fetchPastHead(FileSystem& files, const QString& path, const FileProbe& probe) {
    if (probe.headIsWholeFile())
        return {};
    return [&files, path](std::int64_t offset, std::int64_t length) {
        return readFileRange(files, path, offset, length);
    };
}

FrameComment readFrameComment(FileSystem& files, const QString& path, const FileProbe& probe) {
    if (!probe.head) {
        FrameComment unreadable;
        unreadable.outcome = FrameComment::Outcome::Unreadable;
        return unreadable;
    }
    return parseFrameComment(*probe.head, fetchPastHead(files, path, probe));
}

} // namespace

std::optional<QString> parseCaptureTime(const QByteArray& head, const FetchBytes& more) {
    const auto entry = findTag(head, DateTimeOriginalTag, CaptureTimeSearchWords);
    if (!entry)
        return std::nullopt;
    const std::int64_t length = entry->count - 1; // the terminating zero is not read
    if (length <= 0)
        return QString(QLatin1String(""));
    if (entry->valueOffset < 0)
        return std::nullopt;
    if (const auto bytes = bytesAt(head, more, TiffStart + entry->valueOffset, length))
        return latin1Text(*bytes);
    return std::nullopt;
}

FrameComment parseFrameComment(const QByteArray& head, const FetchBytes& more) {
    FrameComment comment;
    const auto entry = findTag(head, UserCommentTag, UserCommentSearchWords);
    if (!entry)
        return comment;
    if (entry->valueOffset < 0) {
        comment.outcome = FrameComment::Outcome::Unreadable;
        return comment;
    }
    const std::int64_t valueStart = TiffStart + entry->valueOffset;
    const auto bytes = bytesAt(head, more, valueStart + MarkerOffset, DeviceDataEnd - MarkerOffset);
    if (!bytes)
        return comment;
    comment.outcome = FrameComment::Outcome::Found;
    comment.markerClear = bytes->at(0) == 0 && bytes->at(1) == 0 && bytes->at(2) == 0;
    const char* readings = bytes->constData() + (ReadingsOffset - MarkerOffset);
    std::copy_n(readings, ReadingBytes, comment.readings.bytes.begin());
    return comment;
}

bool readCaptureTime(const QString& path, FrameInfo& info, ReadCache& cache) {
    const FileProbe& probe = cache.probe(path);
    if (!probe.head)
        return false;
    auto text = parseCaptureTime(*probe.head, fetchPastHead(cache.files(), path, probe));
    if (!text)
        return false;
    info.captureDateTime = std::move(*text);
    return true;
}

bool readFrameInfo(const QString& path, FrameInfo& info, RecordingParams& params,
                   ReadCache& cache) {
    const FrameComment& comment = cache.frameComment(path);
    if (comment.outcome == FrameComment::Outcome::Unreadable)
        return false;
    if (comment.outcome == FrameComment::Outcome::Found)
        info.gReadings = comment.readings;
    const bool paramsRead = readTriggerParams(path, params, cache);
    return comment.hasCameraMarker() && paramsRead;
}

FrameComment readFrameComment(ReadCache& cache, const QString& path) {
    return readFrameComment(cache.files(), path, cache.probe(path));
}

bool hasCameraMarker(FileSystem& files, const QString& path) {
    return readFrameComment(files, path, probeFile(files, path)).hasCameraMarker();
}

} // namespace movra
