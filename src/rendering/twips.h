#pragma once

#include "rendering/picture_box.h"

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

    constexpr double right() const { return left + width; }
    friend bool operator==(const TwipsBox&, const TwipsBox&) = default;
};

// The place in whole pixels: left, top, width and height each rounded on its own, so that a size
// in twips gives the same pixels wherever the control stands.
constexpr QRect twipsToPixels(const TwipsBox& twips) {
    return {twipsToPixels(twips.left), twipsToPixels(twips.top), twipsToPixels(twips.width),
            twipsToPixels(twips.height)};
}

// The place in whole pixels with its edges rounded instead, so that controls that meet in twips
// meet on screen too; a side never comes out shorter than minSide.
constexpr QRect twipsEdgesToPixels(const TwipsBox& twips, int minSide = 0) {
    const int x = twipsToPixels(twips.left);
    const int y = twipsToPixels(twips.top);
    const int width = twipsToPixels(twips.left + twips.width) - x;
    const int height = twipsToPixels(twips.top + twips.height) - y;
    return {x, y, width < minSide ? minSide : width, height < minSide ? minSide : height};
}

} // namespace movra
