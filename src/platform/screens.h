#pragma once

#include <QList>
#include <QRect>

namespace movra {

// The screens the desktop has now.
class Screens {
public:
    virtual ~Screens() = default;
    // The area of each screen that windows may take (without the desktop's panels), in the
    // desktop's coordinates; empty without a screen.
    virtual QList<QRect> availableAreas() const = 0;
};

// A program without windows (movra-cli): no screen.
class NoScreens final : public Screens {
public:
    QList<QRect> availableAreas() const override { return {}; }
};

} // namespace movra
