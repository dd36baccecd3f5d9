#pragma once

#include <array>

namespace movra {

class Settings;

// The sizes a thumbnail can have, in pixels of its square canvas, smallest first. The first start
// shows the smallest.
inline constexpr std::array<int, 6> ThumbnailSizes{64, 96, 128, 192, 256, 320};
inline constexpr int DefaultThumbSize = ThumbnailSizes.front();
inline constexpr int LargestThumbSize = ThumbnailSizes.back();
// The player's list is narrow: its thumbnails are never larger than this, whatever the browser
// shows.
inline constexpr int PlayerListThumbLimit = 128;

// Whether size is one of ThumbnailSizes.
bool isThumbnailSize(int size);
// The size サイズ変更 goes to from size: the next larger one, and after the largest the smallest.
int nextThumbSize(int size);
// The size steps sizes larger than size (fewer than 0: smaller), held at the smallest and the
// largest. A size that is not one of ThumbnailSizes counts as the nearest smaller one.
int steppedThumbSize(int size, int steps);
// The thumbnails of the player's list for a browser that shows size.
int playerListThumbSize(int size);

// The size the user chose last, from an earlier run; DefaultThumbSize when none is remembered or
// what is remembered is not one of ThumbnailSizes.
int rememberedThumbSize(const Settings& settings);
void rememberThumbSize(Settings& settings, int size);

// Turns the turns of a mouse wheel into size steps: 120 units (one notch) are one step, and a
// touchpad's smaller deltas add up until they make one. A turn away from the user is positive.
class WheelSteps {
public:
    // The whole steps that angleDelta completes, the rest kept for the next turn; a turn the
    // other way drops what was kept.
    int add(int angleDelta);

private:
    int pending_ = 0;
};

} // namespace movra
