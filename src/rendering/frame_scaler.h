#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <cstdint>

namespace movra {

// Writes n pixels of from to to with level added to their blue, green and red, each clamped to
// 0 .. 255; the fourth byte stays. from and to may be the same pixels.
void shiftPixels(const std::uint32_t* from, std::uint32_t* to, qsizetype n, int level);

// Sets n pixels to colour.
void fillPixels(std::uint32_t* to, qsizetype n, std::uint32_t colour);

// The instructions the scaler may use; Best picks the widest the processor has. The others are
// there so that each way can be compared with the plain one.
enum class ScalerInstructions { Best, Plain, Sse2, Avx2 };

// Whether this build and processor can run the given instructions.
bool scalerCanUse(ScalerInstructions instructions);

// Draws the part from of picture (in picture pixels, fractional, may reach past the picture's
// edges, whose pixels then repeat) bilinearly scaled into the whole-pixel rectangle to of view,
// which must lie inside view. Every picture pixel's blue, green and red are shifted by
// brightLevel first, clamped to 0 .. 255, as adjustBrightness does. Pixel centres are matched:
// view pixel to.x() + i samples the picture at from.x() + (i + 0.5) * from.width() / to.width()
// - 0.5. Both images are 32-bit RGB; the result is within one step of exact bilinear
// interpolation in each channel.
void scaleBilinear(const QImage& picture, const QRectF& from, QImage& view, const QRect& to,
                   int brightLevel, ScalerInstructions instructions = ScalerInstructions::Best);

} // namespace movra
