#include "platform/qt_events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QInputEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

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

// Milliseconds of the monotonic clock, cut to 32 bits. The window system stamps pointer input
// with the same clock: the X server and the Wayland compositors count the monotonic clock in
// milliseconds, as 32-bit times that wrap.
std::uint32_t monotonicMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// How long input may have waited in the queue: a program busy longer than this without running
// its events is not this one, and a time stamp that far from now is on another clock (a remote
// display, or input that a program made up), which tells nothing about when the input was made.
constexpr std::int32_t LongestWaitMilliseconds = 60000;
// The monotonic clock that stamps the input may run a tick coarser than ours; input stamped
// this close before the drop may have been made just after it, and is kept.
constexpr std::int32_t ClockSlackMilliseconds = 10;

// Input stamped before the moment of the drop was made before it: it was waiting in the queue.
bool madeBefore(const QEvent& event, std::uint32_t moment) {
    const auto* input = dynamic_cast<const QInputEvent*>(&event);
    if (input == nullptr)
        return false;
    const auto stamp = static_cast<std::uint32_t>(input->timestamp());
    const auto age = static_cast<std::int32_t>(moment - stamp);
    return age > ClockSlackMilliseconds && age <= LongestWaitMilliseconds;
}

// Swallows the window's pointer input that was made before the moment of the drop but reaches
// the window only after it, then removes itself. Input made later always passes. The loop may
// need a pass or two to turn what the window system has queued into events, so the filter stays
// until the third time the loop is about to wait. It is the application's child, so a program
// that ends sooner takes it along (and the window is told of no new child).
class PendingPointerDropper final : public QObject {
public:
    explicit PendingPointerDropper(QObject* window)
        : QObject(QCoreApplication::instance())
        , window_(window)
        , moment_(monotonicMilliseconds()) {
        QCoreApplication::instance()->installEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                    &PendingPointerDropper::loopAboutToWait);
        else
            deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        return !window_.isNull() && isPointerInput(event->type()) && isInside(watched, window_) &&
               madeBefore(*event, moment_);
    }

private:
    static constexpr int WaitsBeforeRemoval = 3;

    void loopAboutToWait() {
        if (++waits_ >= WaitsBeforeRemoval || window_.isNull())
            deleteLater();
    }

    QPointer<QObject> window_;
    std::uint32_t moment_;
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
    new PendingPointerDropper(target);
}

} // namespace movra
