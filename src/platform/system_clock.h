#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>

namespace movra {

// The low 32 bits of a millisecond count, read as a signed number: after 2^31 - 1 comes -2^31,
// the same wrap that tick arithmetic elsewhere is written for.
std::int32_t tickFromMilliseconds(std::int64_t milliseconds);

class SystemClock final : public Clock {
public:
    SystemClock();

    std::int32_t tick() const override;
    QDateTime now() const override;

private:
    QElapsedTimer timer_;
};

} // namespace movra
