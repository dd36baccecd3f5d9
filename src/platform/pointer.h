#pragma once

#include <QPoint>

namespace movra {

class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void setBusy() = 0;
    virtual void setNormal() = 0;
    // Where the pointer is on the screen, in global coordinates.
    virtual QPoint position() const = 0;
};

// Shows the busy pointer for its lifetime; the normal pointer comes back on every way out.
class BusyPointer {
public:
    explicit BusyPointer(Pointer& pointer)
        : pointer_(pointer) {
        pointer_.setBusy();
    }
    ~BusyPointer() { pointer_.setNormal(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Pointer& pointer_;
};

} // namespace movra
