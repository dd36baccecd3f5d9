#include "rendering/frame_scaler.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#define MOVRA_SCALER_X86 1
#include <immintrin.h>
#endif

namespace movra {

namespace {

// The picture is scaled in two passes: each picture row it needs is first scaled across into a
// row of 16-bit channels (the value times 256), and each view row is then blended from the two
// such rows about it. Across, a view pixel's weight is in 256ths; down, in 32768ths, so that the
// second pass multiplies 16 by 16 bits and keeps the high half.
constexpr int AcrossOne = 256;
constexpr int DownOne = 32768;

// A view pixel's two picture pixels along one axis: index and index + 1, the second weighing
// weight / one.
struct Tap {
    int index = 0;
    int weight = 0;
};

// The taps of count view pixels that sample the picture from start on in steps of step, the
// picture being size pixels long. With pairAlwaysInside, index + 1 stays inside the picture too
// (when it has two pixels).
std::vector<Tap> taps(int count, double start, double step, int size, int one,
                      bool pairAlwaysInside) {
    std::vector<Tap> result(static_cast<std::size_t>(count));
    const double last = size - 1;
    for (int i = 0; i < count; ++i) {
        const double at = std::clamp(start + (i + 0.5) * step - 0.5, 0.0, last);
        // at is not negative: the conversion rounds down.
        int index = static_cast<int>(at);
        int weight = static_cast<int>(std::lround((at - index) * one));
        if (weight == one) {
            ++index;
            weight = 0;
        }
        if (pairAlwaysInside && size >= 2 && index == size - 1) {
            index = size - 2;
            weight = one;
        }
        result[static_cast<std::size_t>(i)] = {index, weight};
    }
    return result;
}

std::uint32_t channel(std::uint32_t pixel, int which) {
    return (pixel >> (8 * which)) & 0xffu;
}

// What the across pass of every row shares: the taps, the brightness shift, and the weights and
// loads laid out for the vector code.
struct AcrossPlan {
    std::vector<Tap> taps;
    int brightLevel = 0;
    // Per view pixel eight 16-bit weights: four times the left pixel's, four times the right's.
    // For the 256-bit code, per four pixels in the order 0, 2, 1, 3.
    std::vector<std::uint16_t> weights;
    // The 256-bit code, per four view pixels: the first of eight picture pixels that hold all
    // their pairs (-1 where they lie further apart or reach past the row), and where in those
    // eight each of the eight pixels it needs lies.
    std::vector<int> windows;
    std::vector<std::int32_t> windowOrder;
};

// One view pixel of the across pass: four 16-bit channels, the picture pixels shifted first.
void acrossPixel(const std::uint32_t* row, Tap tap, int brightLevel, std::uint16_t* out) {
    std::uint32_t pair[2] = {row[tap.index], row[tap.index + 1]};
    if (brightLevel != 0)
        shiftPixels(pair, pair, 2, brightLevel);
    const auto leftWeight = static_cast<std::uint32_t>(AcrossOne - tap.weight);
    const auto rightWeight = static_cast<std::uint32_t>(tap.weight);
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint16_t>(channel(pair[0], c) * leftWeight +
                                            channel(pair[1], c) * rightWeight);
}

void acrossPlain(const std::uint32_t* row, const AcrossPlan& plan, int from, std::uint16_t* out) {
    const int count = static_cast<int>(plan.taps.size());
    for (int i = from; i < count; ++i)
        acrossPixel(row, plan.taps[static_cast<std::size_t>(i)], plan.brightLevel, out + 4 * i);
}

// One view pixel of the down pass, from two across-pass pixels; the same arithmetic as the
// vector code, so that every way gives the same pixels.
std::uint32_t downPixel(const std::uint16_t* upper, const std::uint16_t* lower,
                        std::uint32_t upperWeight, std::uint32_t lowerWeight) {
    std::uint32_t pixel = 0xff000000u;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t sum =
            ((upper[c] * upperWeight) >> 16) + ((lower[c] * lowerWeight) >> 16) + 64;
        pixel |= std::min(sum >> 7, 255u) << (8 * c);
    }
    return pixel;
}

void downPlain(const std::uint16_t* upper, const std::uint16_t* lower, int weight, int from,
               int count, std::uint32_t* out) {
    const auto lowerWeight = static_cast<std::uint32_t>(weight);
    const auto upperWeight = static_cast<std::uint32_t>(DownOne - weight);
    for (int i = from; i < count; ++i)
        out[i] = downPixel(upper + 4 * i, lower + 4 * i, upperWeight, lowerWeight);
}

#if defined(MOVRA_SCALER_X86)

void layOutWeights(AcrossPlan& plan, bool forAvx2) {
    const std::size_t count = plan.taps.size();
    plan.weights.assign(count * 8, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t slot = i;
        if (forAvx2 && i / 4 * 4 + 4 <= count) {
            constexpr std::size_t Order[4] = {0, 2, 1, 3};
            slot = i / 4 * 4 + Order[i % 4];
        }
        for (std::size_t c = 0; c < 4; ++c) {
            plan.weights[slot * 8 + c] =
                static_cast<std::uint16_t>(AcrossOne - plan.taps[i].weight);
            plan.weights[slot * 8 + 4 + c] = static_cast<std::uint16_t>(plan.taps[i].weight);
        }
    }
}

// Four view pixels of an enlarged or slightly shrunk picture take their pairs from eight
// neighbouring picture pixels: one load and one shuffle instead of four loads.
void layOutWindows(AcrossPlan& plan, int rowLength) {
    const std::size_t groups = plan.taps.size() / 4;
    plan.windows.assign(groups, -1);
    plan.windowOrder.assign(groups * 8, 0);
    for (std::size_t g = 0; g < groups; ++g) {
        const Tap* four = plan.taps.data() + 4 * g;
        const int first = four[0].index;
        if (four[3].index + 1 - first > 7 || first + 8 > rowLength)
            continue;
        plan.windows[g] = first;
        for (std::size_t k = 0; k < 4; ++k) {
            plan.windowOrder[8 * g + 2 * k] = four[k].index - first;
            plan.windowOrder[8 * g + 2 * k + 1] = four[k].index - first + 1;
        }
    }
}

// The shift of the three colour bytes of every pixel, for the saturating byte adds.
std::uint32_t shiftBytes(int brightLevel) {
    const auto magnitude = static_cast<std::uint32_t>(std::min(std::abs(brightLevel), 255));
    return magnitude | (magnitude << 8) | (magnitude << 16);
}

void acrossSse2(const std::uint32_t* row, const AcrossPlan& plan, std::uint16_t* out) {
    const int count = static_cast<int>(plan.taps.size());
    const Tap* taps = plan.taps.data();
    const std::uint16_t* weights = plan.weights.data();
    const __m128i zero = _mm_setzero_si128();
    const __m128i shift = _mm_set1_epi32(static_cast<int>(shiftBytes(plan.brightLevel)));
    const bool brighten = plan.brightLevel > 0;
    const auto pair = [&](int index) {
        const __m128i pixels = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + index));
        return _mm_unpacklo_epi8(
            brighten ? _mm_adds_epu8(pixels, shift) : _mm_subs_epu8(pixels, shift), zero);
    };
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i a =
            _mm_mullo_epi16(pair(taps[i].index),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * i)));
        const __m128i b =
            _mm_mullo_epi16(pair(taps[i + 1].index),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * i + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i),
                         _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)));
    }
    acrossPlain(row, plan, i, out);
}

void downSse2(const std::uint16_t* upper, const std::uint16_t* lower, int weight, int count,
              std::uint32_t* out) {
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(DownOne - weight));
    const __m128i half = _mm_set1_epi16(64);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const auto blend = [&](const std::uint16_t* up, const std::uint16_t* low) {
        const __m128i sum = _mm_add_epi16(
            _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(up)), upperWeight),
            _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low)), lowerWeight));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 7);
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_packus_epi16(blend(upper + 4 * i, lower + 4 * i),
                                                blend(upper + 4 * i + 8, lower + 4 * i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(pixels, opaque));
    }
    downPlain(upper, lower, weight, i, count, out);
}

std::uint64_t pixelPair(const std::uint32_t* row, int index) {
    std::uint64_t pair = 0;
    std::memcpy(&pair, row + index, sizeof pair);
    return pair;
}

// The pairs of four view pixels: picture pixels 0 1 of each in one 64-bit element.
__attribute__((target("avx2"))) __m256i fourPairs(const std::uint32_t* row, const AcrossPlan& plan,
                                                  std::size_t group) {
    const int window = plan.windows[group];
    if (window >= 0)
        return _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + window)),
            _mm256_loadu_si256(
                reinterpret_cast<const __m256i*>(plan.windowOrder.data() + 8 * group)));
    const Tap* taps = plan.taps.data() + 4 * group;
    return _mm256_set_epi64x(static_cast<long long>(pixelPair(row, taps[3].index)),
                             static_cast<long long>(pixelPair(row, taps[2].index)),
                             static_cast<long long>(pixelPair(row, taps[1].index)),
                             static_cast<long long>(pixelPair(row, taps[0].index)));
}

__attribute__((target("avx2"))) void acrossAvx2(const std::uint32_t* row, const AcrossPlan& plan,
                                                std::uint16_t* out) {
    const int count = static_cast<int>(plan.taps.size());
    const std::uint16_t* weights = plan.weights.data();
    const __m256i zero = _mm256_setzero_si256();
    const __m256i shift = _mm256_set1_epi32(static_cast<int>(shiftBytes(plan.brightLevel)));
    const bool brighten = plan.brightLevel > 0;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m256i pairs = fourPairs(row, plan, static_cast<std::size_t>(i / 4));
        pairs = brighten ? _mm256_adds_epu8(pairs, shift) : _mm256_subs_epu8(pairs, shift);
        // Pixels 0 and 2 in the low half of each lane, 1 and 3 in the high half.
        const __m256i evens = _mm256_mullo_epi16(
            _mm256_unpacklo_epi8(pairs, zero),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * i)));
        const __m256i odds = _mm256_mullo_epi16(
            _mm256_unpackhi_epi8(pairs, zero),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * i + 16)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i),
                            _mm256_add_epi16(_mm256_unpacklo_epi64(evens, odds),
                                             _mm256_unpackhi_epi64(evens, odds)));
    }
    acrossPlain(row, plan, i, out);
}

// Eight channels (two pixels) of the down pass, as 16-bit values.
__attribute__((target("avx2"))) __m256i blendAvx2(const std::uint16_t* upper,
                                                  const std::uint16_t* lower, __m256i upperWeight,
                                                  __m256i lowerWeight) {
    const __m256i sum = _mm256_add_epi16(
        _mm256_mulhi_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper)),
                           upperWeight),
        _mm256_mulhi_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower)),
                           lowerWeight));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(64)), 7);
}

__attribute__((target("avx2"))) void downAvx2(const std::uint16_t* upper,
                                              const std::uint16_t* lower, int weight, int count,
                                              std::uint32_t* out) {
    const __m256i lowerWeight = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i upperWeight = _mm256_set1_epi16(static_cast<short>(DownOne - weight));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The pack works per lane: pixels 0 1 4 5 | 2 3 6 7, put back in order.
        const __m256i pixels = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(
                blendAvx2(upper + 4 * i, lower + 4 * i, upperWeight, lowerWeight),
                blendAvx2(upper + 4 * i + 16, lower + 4 * i + 16, upperWeight, lowerWeight)),
            0xd8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(pixels, opaque));
    }
    downPlain(upper, lower, weight, i, count, out);
}

#endif

ScalerInstructions resolve(ScalerInstructions wanted) {
    if (wanted != ScalerInstructions::Best)
        return scalerCanUse(wanted) ? wanted : ScalerInstructions::Plain;
    if (scalerCanUse(ScalerInstructions::Avx2))
        return ScalerInstructions::Avx2;
    if (scalerCanUse(ScalerInstructions::Sse2))
        return ScalerInstructions::Sse2;
    return ScalerInstructions::Plain;
}

// The across pass of one picture row, in the chosen instructions.
class AcrossPass {
public:
    AcrossPass(const QImage& picture, std::vector<Tap> taps, int brightLevel,
               ScalerInstructions instructions)
        : picture_(picture)
        , instructions_(instructions) {
        plan_.taps = std::move(taps);
        plan_.brightLevel = brightLevel;
#if defined(MOVRA_SCALER_X86)
        if (instructions_ != ScalerInstructions::Plain)
            layOutWeights(plan_, instructions_ == ScalerInstructions::Avx2);
        if (instructions_ == ScalerInstructions::Avx2)
            layOutWindows(plan_, picture_.width());
#endif
    }

    void run(int pictureRow, std::uint16_t* out) const {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(picture_.constScanLine(pictureRow));
        // A picture one pixel wide goes through a copy with its pixel repeated: every pair has
        // two pixels.
        const std::uint32_t repeated[2] = {row[0], row[0]};
        if (picture_.width() < 2)
            row = repeated;
        switch (instructions_) {
#if defined(MOVRA_SCALER_X86)
        case ScalerInstructions::Avx2:
            acrossAvx2(row, plan_, out);
            return;
        case ScalerInstructions::Sse2:
            acrossSse2(row, plan_, out);
            return;
#endif
        default:
            acrossPlain(row, plan_, 0, out);
        }
    }

private:
    const QImage& picture_;
    ScalerInstructions instructions_;
    AcrossPlan plan_;
};

void downPass(const std::uint16_t* upper, const std::uint16_t* lower, int weight, int count,
              std::uint32_t* out, ScalerInstructions instructions) {
    switch (instructions) {
#if defined(MOVRA_SCALER_X86)
    case ScalerInstructions::Avx2:
        downAvx2(upper, lower, weight, count, out);
        return;
    case ScalerInstructions::Sse2:
        downSse2(upper, lower, weight, count, out);
        return;
#endif
    default:
        downPlain(upper, lower, weight, 0, count, out);
    }
}

// The across-pass rows of the two picture rows a view row blends, each made once: the view
// rows go down the picture, so two rows at a time are enough.
class AcrossRows {
public:
    AcrossRows(const AcrossPass& pass, int width)
        : pass_(pass) {
        for (auto& row : rows_)
            row.resize(static_cast<std::size_t>(width) * 4);
    }

    // The across-pass row of picture row, keeping that of keep when it is held.
    const std::uint16_t* row(int pictureRow, int keep) {
        for (int slot = 0; slot < 2; ++slot) {
            if (held_[slot] == pictureRow)
                return rows_[slot].data();
        }
        const int slot = held_[0] == keep ? 1 : 0;
        pass_.run(pictureRow, rows_[slot].data());
        held_[slot] = pictureRow;
        return rows_[slot].data();
    }

private:
    const AcrossPass& pass_;
    std::vector<std::uint16_t> rows_[2];
    int held_[2] = {-1, -1};
};

} // namespace

void shiftPixels(const std::uint32_t* from, std::uint32_t* to, qsizetype n, int level) {
    const auto magnitude = static_cast<std::uint32_t>(std::min(std::abs(level), 255));
    const bool brighten = level > 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const std::uint32_t lane = magnitude | (magnitude << 8) | (magnitude << 16);
    const __m128i shift = _mm_set1_epi32(static_cast<int>(lane));
    for (; i + 4 <= n; i += 4) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         brighten ? _mm_adds_epu8(value, shift) : _mm_subs_epu8(value, shift));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t pixel = from[i];
        std::uint32_t result = pixel & 0xff000000u;
        for (int c = 0; c < 3; ++c) {
            const int value = static_cast<int>(channel(pixel, c));
            const int shifted = std::clamp(value + level, 0, 255);
            result |= static_cast<std::uint32_t>(shifted) << (8 * c);
        }
        to[i] = result;
    }
}

void fillPixels(std::uint32_t* to, qsizetype n, std::uint32_t colour) {
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        // The C library's fill of 32-bit characters is the fastest fill at hand.
        std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(colour),
                     static_cast<std::size_t>(n));
    } else {
        std::fill_n(to, n, colour);
    }
}

bool scalerCanUse(ScalerInstructions instructions) {
#if defined(MOVRA_SCALER_X86)
    if (instructions == ScalerInstructions::Avx2)
        return __builtin_cpu_supports("avx2") != 0;
    return true;
#else
    return instructions == ScalerInstructions::Best || instructions == ScalerInstructions::Plain;
#endif
}

void scaleBilinear(const QImage& picture, const QRectF& from, QImage& view, const QRect& to,
                   int brightLevel, ScalerInstructions instructions) {
    if (picture.isNull() || to.isEmpty() || from.isEmpty())
        return;
    const ScalerInstructions chosen = resolve(instructions);
    const std::vector<Tap> down =
        taps(to.height(), from.y(), from.height() / to.height(), picture.height(), DownOne, false);
    AcrossPass pass(
        picture,
        taps(to.width(), from.x(), from.width() / to.width(), picture.width(), AcrossOne, true),
        brightLevel, chosen);
    AcrossRows rows(pass, to.width());
    const int lastRow = picture.height() - 1;
    for (int y = 0; y < to.height(); ++y) {
        const Tap tap = down[static_cast<std::size_t>(y)];
        const int below = std::min(tap.index + 1, lastRow);
        const std::uint16_t* upper = rows.row(tap.index, below);
        const std::uint16_t* lower = rows.row(below, tap.index);
        auto* out = reinterpret_cast<std::uint32_t*>(view.scanLine(to.y() + y)) + to.x();
        downPass(upper, lower, tap.weight, to.width(), out, chosen);
    }
}

} // namespace movra
