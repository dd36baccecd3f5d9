#pragma once

#include "platform/messages.h"

class QWidget;

namespace movra {

class QtMessages final : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr)
        : parent_(parent) {}

    // Shows a modal box and waits for the answer. Closing the box without a button counts as
    // Cancel when there is one, else as OK.
    MessageAnswer show(const MessageBoxSpec& box) override;

private:
    QWidget* parent_;
};

} // namespace movra
