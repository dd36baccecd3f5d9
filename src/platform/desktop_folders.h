#pragma once

#include "platform/special_folders.h"

#include <optional>

namespace movra {

// The user's desktop as the desktop environment names it (the XDG user-dirs file, so a
// localised "デスクトップ" is found), the folder the program runs from, and the desktop's data
// folders.
class DesktopFolders final : public SpecialFolders {
public:
    // programFolder replaces the application's folder, for a program that is not installed
    // next to its files.
    explicit DesktopFolders(std::optional<QString> programFolder = std::nullopt);

    // The desktop folder, or the home folder when the desktop folder does not exist.
    QString desktop() const override;
    QString home() const override;
    QString pictures() const override;
    QString programFolder() const override;
    QStringList dataFolders() const override;

private:
    std::optional<QString> programFolder_;
};

} // namespace movra
