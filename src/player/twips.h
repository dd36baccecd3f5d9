#pragma once

#include "platform/picture_box.h"

namespace movra {

// The window design is measured in twips; every conversion to screen pixels goes through here so
// that all controls round the same way (to the nearest pixel, halves away from zero).
constexpr int twipsToPixels(double twips) {
    const double pixels = twips / TwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

} // namespace movra
