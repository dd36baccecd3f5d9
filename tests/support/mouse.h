#pragma once

// Mouse events sent straight to one control, for the buttons and moves QTest cannot give: a
// move with buttons held, a press of any button.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace movra::fixtures {

inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace movra::fixtures
