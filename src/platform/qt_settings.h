#pragma once

#include "platform/settings.h"

namespace movra {

// The user's settings file of Qt (~/.config/movra/movra.conf).
class QtSettings final : public Settings {
public:
    QString value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
};

} // namespace movra
