#pragma once

// Finding a window's controls by their objectName, as the window names them.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace movra::fixtures {

// The named control below parent. A missing one ends the test program: every check after it
// would only fail on a null pointer.
template <typename T = QWidget> T* control(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (found == nullptr)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

// The text of a named label.
inline QString labelText(const QObject& parent, const QString& name) {
    return control<QLabel>(parent, name)->text();
}

// Whether a named control takes input; for a menu, whether its entry in the menu bar does.
inline bool controlEnabled(const QObject& parent, const QString& name) {
    if (auto* menu = parent.findChild<QMenu*>(name))
        return menu->menuAction()->isEnabled();
    return control(parent, name)->isEnabled();
}

} // namespace movra::fixtures
