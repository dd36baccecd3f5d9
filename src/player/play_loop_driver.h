#pragma once

#include <QObject>
#include <QTimer>

namespace movra {

class PlayLoop;
class OperationGate;

// Runs the play loop on a single-shot timer: each pass says how long to wait for the next. A pass
// is an operation of its own (it may load the next recording); while another operation lets
// window events run, no pass runs in the middle of it.
class PlayLoopDriver : public QObject {
    Q_OBJECT

public:
    PlayLoopDriver(PlayLoop& loop, OperationGate& gate, QObject* parent = nullptr);

    void start();
    void stop();

private:
    void runPass();

    PlayLoop& loop_;
    OperationGate& gate_;
    QTimer timer_;
    bool running_ = false;
};

} // namespace movra
