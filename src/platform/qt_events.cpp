#include "platform/qt_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace movra {

namespace {

bool isPointerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

class PointerInputSwallower final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return isPointerInput(event->type()); }
};

} // namespace

void QtEvents::processPending() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

void QtEvents::dropPendingMouseInput() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    PointerInputSwallower swallower;
    application->installEventFilter(&swallower);
    QCoreApplication::processEvents();
    application->removeEventFilter(&swallower);
}

} // namespace movra
