#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace movra::samplecard {

// The standard distributions are free to differ between standard libraries; drawing straight from
// mt19937 (whose output the standard fixes) keeps a seed's card the same everywhere.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed)
        : engine_(seed) {}
    double uniform() { return static_cast<double>(engine_()) / 4294967296.0; }
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    double normal();
    std::uint32_t bits() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// A stateless hash for things that must not depend on the order in which they are drawn, such as
// where the tree with a given number stands.
std::uint64_t mixBits(std::uint64_t value);
double hashUnit(std::uint64_t value); // in [0, 1)

// How one recording's drive looks and moves.
struct SceneSettings {
    int variant = 0; // time of day and colours; any number, taken modulo lookCount()
    int frameCount = 193;
    int triggerFrame = 115;
    // 0 for a calm event (the driver pressed the button), up to 1 for a hard shock: how close the
    // car ahead comes and how hard the own car brakes and shakes.
    double impact = 0;
    std::uint32_t seed = 2008;
};

// A road seen through the windscreen. Frame k depends only on k, so frames can be drawn in any
// order and the same settings give the same pixels.
class RoadScene {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    explicit RoadScene(const SceneSettings& settings);
    static int lookCount();

    QImage frame(int k) const; // k from 1 to frameCount

private:
    struct Motion {
        double travelled = 0; // metres since frame 1
        double gap = 20;      // distance to the car ahead
        double cameraX = 0;   // sideways position in the lane
        double shake = 0;     // vertical jolt, whole pixels
        bool braking = false;
    };

    int look_;
    std::uint32_t seed_;
    std::vector<Motion> motion_; // index k
    QImage backdrop_;            // sky, hills and fields; taller than a frame so that it can shake
    QRgb carColour_;
    std::vector<std::int8_t> grain_;
    std::array<std::uint8_t, Width * 4> columnShade_{}; // per byte of a line
    std::array<std::uint8_t, Height> rowShade_{};
};

} // namespace movra::samplecard
