#pragma once

#include "rendering/graph_units.h"
#include "state/graph_curves.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace movra {

class PictureBox;
struct LoadedRecording;
struct PlayerState;
struct RecordingParams;

// The five scale labels beside the strip, top to bottom.
using ScaleLabels = std::array<QString, 5>;

// The scale that a recording's peak asks for: 1, 2 or 4 G.
int graphFullScaleFor(double loadedPeakG);
ScaleLabels scaleLabelsFor(int fullScale);

// Draws the G-sensor graph into the graph strip (7240 units across, its height in twips).
class Graph {
public:
    Graph(PictureBox& strip, const LoadedRecording& recording, const PlayerState& player,
          const RecordingParams& params, const GraphToggles& toggles);

    // Called with the new labels whenever draw chooses the scale.
    void setLabelListener(std::function<void(const ScaleLabels&)> listener) {
        labelListener_ = std::move(listener);
    }
    int fullScale() const { return fullScale_; }

    // Clears the strip to the empty graph: the grid, the trigger line and the zero line.
    void drawGrid();
    // The grid with the curves that are on and the cursor on the current frame.
    void draw();
    // Draws again what was drawn last (the empty graph or the full one): after the strip was
    // resized.
    void redraw();

private:
    PictureBox& strip_;
    const LoadedRecording& recording_;
    const PlayerState& player_;
    const RecordingParams& params_;
    const GraphToggles& toggles_;
    // What the last full drawing was made of; drawing the same again would change nothing.
    struct DrawnInputs {
        std::uint64_t tableRevision = 0;
        std::uint64_t stripRevision = 0;
        double loadedPeakG = 0;
        int triggerOffset = 0;
        int frameIndex = 0;
        int frameCount = 0;
        GraphToggles toggles;
        bool operator==(const DrawnInputs&) const = default;
    };
    DrawnInputs currentInputs() const;

    int fullScale_ = 4;
    bool gridOnly_ = true;
    std::optional<DrawnInputs> drawn_;
    std::function<void(const ScaleLabels&)> labelListener_;
};

} // namespace movra
