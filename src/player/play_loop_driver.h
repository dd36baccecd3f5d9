#pragma once

#include <QObject>
#include <QTimer>

namespace movra {

class PlayLoop;
class Player;

// Runs the play loop on a single-shot timer: each pass says how long to wait for the next. While
// an operation lets window events run (a recording loading), no pass runs in the middle of it.
class PlayLoopDriver : public QObject {
    Q_OBJECT

public:
    PlayLoopDriver(PlayLoop& loop, const Player& player, QObject* parent = nullptr);

    void start();
    void stop();

private:
    void runPass();

    PlayLoop& loop_;
    const Player& player_;
    QTimer timer_;
};

} // namespace movra
