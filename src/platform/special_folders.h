#pragma once

#include <QString>
#include <QStringList>

namespace movra {

// The folders the desktop names for the program.
class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;
    virtual QString desktop() const = 0;
    // The user's home folder.
    virtual QString home() const = 0;
    // The user's pictures folder, or the home folder when it does not exist.
    virtual QString pictures() const = 0;
    virtual QString programFolder() const = 0;
    // The desktop's shared data folders, most important first (XDG_DATA_HOME, then
    // XDG_DATA_DIRS).
    virtual QStringList dataFolders() const = 0;
};

} // namespace movra
