#include "platform/system_clock.h"

namespace movra {

std::int32_t tickFromMilliseconds(std::int64_t milliseconds) {
    // Unsigned truncation is defined for every value; the signed view of it is defined in C++20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

SystemClock::SystemClock() {
    timer_.start();
}

std::int32_t SystemClock::tick() const {
    return tickFromMilliseconds(timer_.elapsed());
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

} // namespace movra
