#pragma once

#include <QString>

namespace movra {

class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;
    virtual QString desktop() const = 0;
    virtual QString programFolder() const = 0;
};

} // namespace movra
