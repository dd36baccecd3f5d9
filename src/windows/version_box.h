#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QMimeData;

namespace movra {

class Clock;
class FileDialogs;
class FileSystem;
class OperationGate;

// The two main windows, which the version box disables while it is open. Either may be absent
// (nullptr), for instance before the browser exists.
struct VersionBoxWindows {
    QWidget* player = nullptr;
    QWidget* browser = nullptr;
};

// The version box: the program's picture with its version and notice sliding in from below, and a
// drop band that shows the firmware version of a dropped firmware image, or of one chosen with its
// button. Any other click on it, Esc or Enter, or its losing the focus to another window, closes
// it; it deletes itself then. A screen reader sees it as a dialog.
class VersionBox : public QWidget {
    Q_OBJECT

public:
    // The entry point for the version entries of the player's and the browser's menus: opens
    // the box without modality, owned by the window that asked for it, and starts the slide-in.
    // The box disables both main windows until it closes, however it closes.
    // A dropped or chosen firmware image is read as an operation of the program, through gate.
    // The button asks dialogs for the file; without them, the native dialog over the box.
    static VersionBox* showVersionBox(QWidget* owner, const VersionBoxWindows& windows,
                                      Clock& clock, FileSystem& files, OperationGate& gate,
                                      FileDialogs* dialogs = nullptr);

    // Builds the box without showing it; load() shows it.
    VersionBox(QWidget* owner, const VersionBoxWindows& windows, Clock& clock, FileSystem& files,
               OperationGate& gate, FileDialogs* dialogs = nullptr);

    // Empties the dropped image's version, disables the main windows and the box, centres it on
    // the screen, puts the three sliding texts below the picture, shows the box and starts the
    // slide-in.
    void load();
    bool animating() const { return step_ < AnimationSteps; }
    // Runs the steps still to come at once (tests; a box that must be ready now).
    void finishAnimation();

    static constexpr int AnimationSteps = 51;
    // Each step waits this long by the tick count before the texts move on.
    static constexpr int StepWaitMilliseconds = 1;

Q_SIGNALS:
    // The slide-in is over and the box takes clicks.
    void animationFinished();
    // The box closed and gave the main windows back.
    void unloaded();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLabel* makeText(const QString& name, const QString& text, int leftTwips, int topTwips,
                     int widthTwips, int heightTwips, qreal fontPixels);
    void setMainWindowsEnabled(bool enabled);
    void startWait();
    void waitTick();
    void runStep();
    void endAnimation();
    void placeSlidingTexts();
    void dropOnBand(const QMimeData& dropped);
    void chooseFirmware();
    void showFirmwareOf(const QString& path);
    void unload();

    QPointer<QWidget> player_;
    QPointer<QWidget> browser_;
    Clock& clock_;
    FileSystem& files_;
    OperationGate& gate_;
    FileDialogs* dialogs_;

    QWidget* dropBand_ = nullptr;
    QFrame* contentFrame_ = nullptr;
    QWidget* picture_ = nullptr;
    QLabel* versionText_ = nullptr;
    QLabel* copyrightText_ = nullptr;
    QLabel* rightsText_ = nullptr;
    QLabel* droppedVersionText_ = nullptr;

    QTimer stepTimer_;
    int step_ = AnimationSteps;
    std::int32_t waitStartTick_ = 0;
    // Tops of the version, copyright and rights texts in twips, as they rise.
    std::array<int, 3> slidingTops_{};
    bool pressedInside_ = false;
    // A file dialog over the box takes the focus without closing it.
    bool choosingFile_ = false;
    bool unloaded_ = false;
};

} // namespace movra
