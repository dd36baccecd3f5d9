#pragma once

// Looking for a colour in a picture; alpha does not count.

#include <QImage>
#include <QRgb>

namespace movra::fixtures {

// How many of the picture's pixels are exactly this colour.
inline int pixelsOfColour(const QImage& image, QRgb colour) {
    int matching = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            matching += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    return matching;
}

inline bool hasColour(const QImage& image, QRgb colour) {
    return pixelsOfColour(image, colour) > 0;
}

} // namespace movra::fixtures
