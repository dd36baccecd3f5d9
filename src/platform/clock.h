#pragma once

#include <QDateTime>
#include <cstdint>

namespace movra {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed start, as a signed 32-bit number that wraps.
    virtual std::int32_t tick() const = 0;
    virtual QDateTime now() const = 0;
};

} // namespace movra
