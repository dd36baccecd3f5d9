#include "recording/frame_reader.h"

#include "recording/param_ini.h"
#include "recording/read_cache.h"

namespace movra {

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

// Bytes of the file from its head when they lie there, otherwise read from the file.
std::optional<QByteArray> bytesAt(const QString& path, const FileProbe& probe, std::int64_t offset,
                                  std::int64_t length) {
    if (probe.head && offset + length <= probe.head->size())
        return probe.head->mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    if (probe.sizeIsExact && offset + length > probe.size.value_or(0))
        return std::nullopt;
    return readFileRange(path, offset, length);
}

QString latin1Text(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// The device data of a UserComment value: marker bytes and readings.
struct DeviceData {
    bool markerClear = false;
    QByteArray readings; // 12 bytes
};

enum class DeviceDataOutcome { Found, NotFound, Failed };

DeviceDataOutcome readDeviceData(const QString& path, const FileProbe& probe, DeviceData& data) {
    if (!probe.head)
        return DeviceDataOutcome::Failed;
    const auto entry = findTag(*probe.head, UserCommentTag, UserCommentSearchWords);
    if (!entry)
        return DeviceDataOutcome::NotFound;
    if (entry->valueOffset < 0)
        return DeviceDataOutcome::Failed;
    const std::int64_t valueStart = TiffStart + entry->valueOffset;
    const auto bytes =
        bytesAt(path, probe, valueStart + MarkerOffset, DeviceDataEnd - MarkerOffset);
    if (!bytes)
        return DeviceDataOutcome::NotFound;
    data.markerClear = bytes->at(0) == 0 && bytes->at(1) == 0 && bytes->at(2) == 0;
    data.readings = bytes->mid(static_cast<qsizetype>(ReadingsOffset - MarkerOffset), 12);
    return DeviceDataOutcome::Found;
}

// "0125" → "01.25".
QString gText(const QByteArray& fourBytes) {
    return latin1Text(fourBytes.left(2)) + QLatin1Char('.') + latin1Text(fourBytes.mid(2, 2));
}

} // namespace

void readCaptureTime(const QString& path, FrameInfo& info, ReadCache* cache) {
    const FileProbe probe = probeFile(path, cache);
    if (!probe.head)
        return;
    const auto entry = findTag(*probe.head, DateTimeOriginalTag, CaptureTimeSearchWords);
    if (!entry)
        return;
    const std::int64_t length = entry->count - 1; // the terminating zero is not read
    if (length <= 0) {
        info.captureDateTime = QString(QLatin1String(""));
        return;
    }
    if (entry->valueOffset < 0)
        return;
    if (const auto bytes = bytesAt(path, probe, TiffStart + entry->valueOffset, length))
        info.captureDateTime = latin1Text(*bytes);
}

bool readFrameInfo(const QString& path, FrameInfo& info, RecordingParams& params,
                   ReadCache* cache) {
    DeviceData data;
    const DeviceDataOutcome outcome = readDeviceData(path, probeFile(path, cache), data);
    if (outcome == DeviceDataOutcome::Failed)
        return false;
    if (outcome == DeviceDataOutcome::Found) {
        info.gTextX = gText(data.readings.mid(0, 4));
        info.gTextY = gText(data.readings.mid(4, 4));
        info.gTextZ = gText(data.readings.mid(8, 4));
    }
    const bool paramsRead = readTriggerParams(path, params, cache);
    return outcome == DeviceDataOutcome::Found && data.markerClear && paramsRead;
}

bool hasCameraMarker(const QString& path) {
    DeviceData data;
    return readDeviceData(path, probeFile(path), data) == DeviceDataOutcome::Found &&
           data.markerClear;
}

} // namespace movra
