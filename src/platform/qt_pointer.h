#pragma once

#include "platform/pointer.h"

namespace movra {

// The busy pointer is a state, not a stack: asking for it again while it shows changes nothing,
// and one setNormal brings the arrow back. Only the override cursors set here are taken back,
// so a pointer that another part of the program pushed stays.
class QtPointer final : public Pointer {
public:
    QtPointer() = default;
    ~QtPointer() override;
    QtPointer(const QtPointer&) = delete;
    QtPointer& operator=(const QtPointer&) = delete;

    void setBusy() override;
    void setNormal() override;
    QPoint position() const override;

private:
    bool busy_ = false;
};

} // namespace movra
