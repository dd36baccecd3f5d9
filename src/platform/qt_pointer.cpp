#include "platform/qt_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace movra {

namespace {

// The command-line tools run on a QCoreApplication, where there is no pointer to change.
bool hasGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QtPointer::~QtPointer() {
    setNormal();
}

void QtPointer::setBusy() {
    if (busy_ || !hasGuiApplication())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    busy_ = true;
}

void QtPointer::setNormal() {
    if (busy_ && hasGuiApplication())
        QGuiApplication::restoreOverrideCursor();
    busy_ = false;
}

QPoint QtPointer::position() const {
    return hasGuiApplication() ? QCursor::pos() : QPoint();
}

} // namespace movra
