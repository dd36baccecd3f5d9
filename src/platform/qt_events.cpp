#include "platform/qt_events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <array>

namespace movra {

namespace {

constexpr std::array PointerInputTypes{
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::MouseMove,
    QEvent::Wheel,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
    QEvent::TouchEnd,
    QEvent::TouchCancel,
};

bool isPointerInput(QEvent::Type type) {
    return std::find(PointerInputTypes.cbegin(), PointerInputTypes.cend(), type) !=
           PointerInputTypes.cend();
}

bool isInside(const QObject* object, const QObject* window) {
    for (; object != nullptr; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

void removePostedPointerInput(QObject* object) {
    for (const QEvent::Type type : PointerInputTypes)
        QCoreApplication::removePostedEvents(object, type);
}

// Swallows the window's pointer input that the window system delivers before the event loop
// next waits for input, then removes itself. The loop may need a pass or two to turn what the
// window system has queued into events, so the filter stays until the third time the loop is
// about to wait.
class PendingPointerDropper final : public QObject {
public:
    explicit PendingPointerDropper(const QObject* window)
        : window_(const_cast<QObject*>(window)) {
        QCoreApplication::instance()->installEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                    &PendingPointerDropper::loopAboutToWait);
        else
            deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        return !window_.isNull() && isPointerInput(event->type()) && isInside(watched, window_);
    }

private:
    static constexpr int WaitsBeforeRemoval = 3;

    void loopAboutToWait() {
        if (++waits_ >= WaitsBeforeRemoval || window_.isNull())
            deleteLater();
    }

    QPointer<QObject> window_;
    int waits_ = 0;
};

} // namespace

void QtEvents::processPending() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

void QtEvents::dropPendingPointerInput(const QObject* window) {
    if (QCoreApplication::instance() == nullptr || window == nullptr)
        return;
    auto* target = const_cast<QObject*>(window);
    removePostedPointerInput(target);
    for (QObject* child : target->findChildren<QObject*>())
        removePostedPointerInput(child);
    new PendingPointerDropper(window);
}

} // namespace movra
