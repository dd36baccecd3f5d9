#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <Qt>
#include <optional>

namespace movra {

class Player;
class PictureBox;
struct LoadedRecording;

// What seeking asks of the graph strip on screen.
class GraphStripView {
public:
    enum class StripPointer { Hand, Arrow };

    virtual ~GraphStripView() = default;
    virtual void setStripToolTip(const QString& text) = 0;
    virtual void setStripPointer(StripPointer pointer) = 0;
    // Brings the strip's tool tip and drawing on screen up to date.
    virtual void refreshStrip() = 0;
};

// The frame whose slot lies under strip position x: ⌊x / 7230 × 192 + 0.5001⌋ - triggerOffset.
// nullopt when that number does not fit a 16-bit whole number.
std::optional<int> frameAtStripX(double x, int triggerOffset);

// The recording's span on the strip, in strip units: from its first slot to the one after its
// last frame.
struct StripSpan {
    float a = 0;
    float b = 0;
    // The pointer is over the recording only strictly between the ends.
    bool covers(double x) const { return x > a && x < b; }
};
StripSpan recordingSpan(int triggerOffset, int frameCount);

// The hover read-out of frame k: its composite and the three axis readings under the names the
// graph's toggles give them.
QString stripToolTip(const LoadedRecording& recording, int k);

// The keys that move along the graph strip besides the frame keys: End to the last frame, Page
// Up and Page Down a second back or on.
enum class StripKey { End, SecondBack, SecondForward };

// One second on the strip's time axis (192 slots over 20 seconds), in whole frames.
inline constexpr int StripSecondFrames = 10;

// Mouse work on the graph strip: a press or a drag with the left button seeks to the frame under
// the pointer, hovering shows that frame's G readings. Positions come in the strip's units: 7240
// across, its own height down.
class Seeking {
public:
    // window: the one whose piled-up pointer input a seek drops.
    Seeking(Player& player, GraphStripView& view, const PictureBox& strip,
            const QObject* window = nullptr);

    void stripPressed(Qt::MouseButtons buttons, QPointF position);
    void stripMoved(Qt::MouseButtons buttons, QPointF position);
    // A key on the focused strip seeks as a click does, never past the recording's ends.
    void stripKey(StripKey key);

private:
    void seek(Qt::MouseButtons buttons, double x);
    void seekToFrame(int k);
    bool hoverOverRecording(Qt::MouseButtons buttons, double x);
    void choosePointer(QPointF position);

    Player& player_;
    GraphStripView& view_;
    const QObject* window_;
    const PictureBox& strip_;
};

} // namespace movra
