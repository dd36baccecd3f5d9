#pragma once

#include "recording/frame_info.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace movra {

class FileSystem;
class ReadCache;

inline constexpr std::uint16_t DateTimeOriginalTag = 0x9003;
inline constexpr std::uint16_t UserCommentTag = 0x9286;

// Bytes [offset, offset + length) of a frame file beyond the head the parsers were given;
// nullopt when any of them is missing.
using FetchBytes =
    std::function<std::optional<QByteArray>(std::int64_t offset, std::int64_t length)>;

// What the UserComment entry of a frame gives.
struct FrameComment {
    enum class Outcome {
        Found,     // the entry and its device data are there
        NotFound,  // no entry in the searched range, or its value lies past the end
        Unreadable // the file could not be read, or the entry points before the TIFF header
    };
    Outcome outcome = Outcome::NotFound;
    bool markerClear = false; // the three marker bytes are all zero
    GReadingCharacters readings;

    // The marker test: the device data is there and its marker bytes are all zero.
    bool hasCameraMarker() const { return outcome == Outcome::Found && markerClear; }
};

// The parsers over bytes. head holds the first bytes of a frame file (the tags are searched for
// in its first 402 bytes); a value that lies beyond it is asked of more, or is missing when more
// is empty (head is then the whole file).
//
// The DateTimeOriginal text; nullopt when the frame holds none that can be read (a count of 1 or
// less gives "").
std::optional<QString> parseCaptureTime(const QByteArray& head, const FetchBytes& more = {});
// The marker bytes and the characters of the three G readings of the UserComment value.
FrameComment parseFrameComment(const QByteArray& head, const FetchBytes& more = {});

// Sets captureDateTime from the frame's DateTimeOriginal entry; true when the frame has one (else
// captureDateTime keeps what the frame read before left).
bool readCaptureTime(const QString& path, FrameInfo& info, ReadCache& cache);

// Sets the three G readings from the frame's UserComment entry, then reads the recording's
// param.ini (triggerOffset, triggerKindText). True for a frame of the camera: marker bytes all
// zero and param.ini read through its third line.
bool readFrameInfo(const QString& path, FrameInfo& info, RecordingParams& params, ReadCache& cache);

// The UserComment of a frame file read through the cache, parsed afresh.
FrameComment readFrameComment(ReadCache& cache, const QString& path);

// The marker test alone: true when the marker bytes of the UserComment are all zero.
bool hasCameraMarker(FileSystem& files, const QString& path);

} // namespace movra
