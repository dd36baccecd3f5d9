#pragma once

#include <QString>

namespace movra {

// What the program remembers from one run to the next (the last backup folder), by key.
class Settings {
public:
    virtual ~Settings() = default;
    // "" when nothing is remembered under key.
    virtual QString value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
};

} // namespace movra
