#pragma once

#include "platform/platform.h"
#include "player/form1.h"
#include "player/play_loop.h"
#include "player/play_loop_driver.h"
#include "player/player.h"
#include "player/seeking.h"
#include "player/transport.h"
#include "player/viewer_state.h"
#include "rendering/frame_display.h"
#include "rendering/graph.h"
#include "rendering/sliders.h"

#include <QList>
#include <QObject>
#include <QString>

namespace movra {

// The program: its state, its windows and the logic between them, wired together.
class Viewer : public QObject {
    Q_OBJECT

public:
    explicit Viewer(const Platform& platform, QObject* parent = nullptr);

    // The start-up. False when another copy of the program runs: the user was told, and the
    // program ends.
    bool start();

    // Hands recordings to the player: fills the playlist and the player's list, then loads and
    // shows row 1.
    void openRecordings(const QList<QString>& firstFrames, const QList<double>& peaks,
                        const QList<QString>& triggerKinds);

    ViewerState& state() { return state_; }
    Form1& form1() { return form1_; }
    Player& player() { return player_; }
    Transport& transport() { return transport_; }
    PlayLoop& loop() { return loop_; }

private:
    void connectPlayerWindow();
    void connectSlidersAndGraph();
    void playButtonReleased();
    void transportClicked(const QString& name);
    void quit();

    Platform platform_;
    ViewerState state_;
    Form1 form1_;
    FrameDisplay display_;
    Graph graph_;
    Player player_;
    Transport transport_;
    Sliders sliders_;
    Seeking seeking_;
    PlayLoop loop_;
    PlayLoopDriver driver_;
};

} // namespace movra
