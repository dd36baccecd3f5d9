#pragma once

#include "platform/picture_box.h"

#include <QRect>

namespace movra {

// The window layouts are measured in twips; every conversion to screen pixels goes through here so
// that all controls round the same way (to the nearest pixel, halves away from zero).
constexpr int twipsToPixels(double twips) {
    const double pixels = twips / TwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

// A control's place in twips, as a window layout works it out step by step.
struct TwipsBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The place in whole pixels: left, top, width and height each rounded on its own, so that a size
// in twips gives the same pixels wherever the control stands.
constexpr QRect twipsToPixels(const TwipsBox& twips) {
    return {twipsToPixels(twips.left), twipsToPixels(twips.top), twipsToPixels(twips.width),
            twipsToPixels(twips.height)};
}

} // namespace movra
