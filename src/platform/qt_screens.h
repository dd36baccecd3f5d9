#pragma once

#include "platform/screens.h"

namespace movra {

// The screens Qt knows (QGuiApplication::screens()).
class QtScreens final : public Screens {
public:
    QList<QRect> availableAreas() const override;
};

} // namespace movra
