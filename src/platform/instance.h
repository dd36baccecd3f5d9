#pragma once

namespace movra {

class Instance {
public:
    virtual ~Instance() = default;
    // True when another copy of the program is running already.
    virtual bool anotherRunning() = 0;
};

} // namespace movra
