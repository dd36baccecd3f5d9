/*
 * Steps through the fixed thumbnail sizes, keeps the chosen one in the settings and gathers wheel
 * movement into whole steps. The lookups use binary search, so they hold only while ThumbnailSizes
 * is sorted upwards. WheelSteps::add gives a signed count in the form that steppedThumbSize takes.
 */
#include "browser/thumbnail_sizes.h"

#include "platform/settings.h"

#include <QString>
#include <algorithm>
#include <iterator>

namespace movra {

namespace {

constexpr int WheelNotch = 120;

QString thumbSizeKey() {
    return QStringLiteral("browser/thumbnailSize");
}

// The index in ThumbnailSizes of size, or of the nearest smaller size (0 below the smallest).
std::ptrdiff_t indexOfSize(int size) {
    const auto* const after = std::upper_bound(ThumbnailSizes.begin(), ThumbnailSizes.end(), size);
    // The search lands one past the wanted entry: 100 finds index 2 and gives 1 (96), while 50
    // finds 0 and is raised from -1 to 0.
    return std::max<std::ptrdiff_t>(0, std::distance(ThumbnailSizes.begin(), after) - 1);
}

} // namespace

bool isThumbnailSize(int size) {
    return std::find(ThumbnailSizes.begin(), ThumbnailSizes.end(), size) != ThumbnailSizes.end();
}

int nextThumbSize(int size) {
    const auto* const next = std::upper_bound(ThumbnailSizes.begin(), ThumbnailSizes.end(), size);
    return next == ThumbnailSizes.end() ? ThumbnailSizes.front() : *next;
}

int steppedThumbSize(int size, int steps) {
    const auto last = static_cast<std::ptrdiff_t>(ThumbnailSizes.size()) - 1;
    // Held at both ends instead of wrapping as nextThumbSize does: 256 is index 4, and 3 steps
    // make 7, held at 5 (320).
    const std::ptrdiff_t index = std::clamp<std::ptrdiff_t>(indexOfSize(size) + steps, 0, last);
    return ThumbnailSizes[static_cast<std::size_t>(index)];
}

int playerListThumbSize(int size) {
    return std::min(size, PlayerListThumbLimit);
}

int rememberedThumbSize(const Settings& settings) {
    bool number = false;
    const int size = settings.value(thumbSizeKey()).toInt(&number);
    return number && isThumbnailSize(size) ? size : DefaultThumbSize;
}

void rememberThumbSize(Settings& settings, int size) {
    settings.setValue(thumbSizeKey(), QString::number(size));
}

int WheelSteps::add(int angleDelta) {
    // Three deltas of 50 give 0, 0 and 1 step and keep 30; a following -50 drops the 30 and leaves
    // -50.
    if ((pending_ > 0 && angleDelta < 0) || (pending_ < 0 && angleDelta > 0))
        pending_ = 0;
    pending_ += angleDelta;
    const int steps = pending_ / WheelNotch; // towards 0: the rest keeps its sign
    pending_ -= steps * WheelNotch;
    return steps;
}

} // namespace movra
