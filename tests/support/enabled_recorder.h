#pragma once

// Records, in order, the names of the controls whose enabled state changes.

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace movra::fixtures {

class EnabledRecorder : public QObject {
public:
    QStringList names;

    void watch(QWidget* widget) { widget->installEventFilter(this); }
    // A menu is told through its entry in the menu bar.
    void watch(QMenu* menu) {
        connect(menu->menuAction(), &QAction::changed, this,
                [this, menu] { names.append(menu->objectName()); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            names.append(watched->objectName());
        return false;
    }
};

} // namespace movra::fixtures
