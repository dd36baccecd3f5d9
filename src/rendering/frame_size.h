#pragma once

#include <QSize>
#include <cstdint>

namespace movra {

// The camera writes 640 × 480 frames. A picture header can claim any size up to 65535 × 65535,
// and decoding such a claim would take gigabytes for every frame shown; so a picture whose
// decoded pixels would go far beyond any camera's is not decoded at all. Its size is read from
// the header first and checked before anything is allocated.
inline constexpr int MaxFrameSide = 8192;
inline constexpr std::int64_t MaxFramePixelBytes = std::int64_t{256} * 1024 * 1024;

// True when a picture of width × height pixels may be decoded into 32-bit pixels.
constexpr bool isDecodableFrameSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaxFrameSide && height <= MaxFrameSide &&
           width * height * 4 <= MaxFramePixelBytes;
}

inline bool isDecodableFrameSize(QSize size) {
    return isDecodableFrameSize(size.width(), size.height());
}

} // namespace movra
