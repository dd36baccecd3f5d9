#pragma once

#include <QString>

class QWidget;

namespace movra {

class Screens;
class Settings;

// Remembers a main window's place between runs under one settings key: its normal area, and
// whether it was maximised or full screen (see WindowPlace).
class WindowMemory {
public:
    WindowMemory(QWidget& window, Settings& settings, const Screens& screens, QString key);

    // Before the window is first shown: puts it where it was at the end of the last run, in the
    // state it had, when that place fits on a screen the desktop has now. False when nothing was
    // restored: the window keeps the place it has.
    bool restore();
    // Remembers where the window is now, shown or hidden.
    void save() const;

private:
    QWidget& window_;
    Settings& settings_;
    const Screens& screens_;
    QString key_;
};

} // namespace movra
