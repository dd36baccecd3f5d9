#pragma once

namespace movra {

class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void setBusy() = 0;
    virtual void setNormal() = 0;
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
