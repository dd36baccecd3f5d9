#pragma once

#include <QString>
#include <optional>

namespace movra {

// Where the user chose to save a frame, and whether as PNG (the frame as shown) rather than the
// original JPEG.
struct FrameSaveChoice {
    QString path;
    bool png = false;
};

// The desktop's own dialogs for choosing files and folders, and its file manager. Tests replace
// them with answers of their own.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A folder the user picked in the native folder dialog, which opens on startFolder (the
    // user's documents folder when it is ""; the home folder when that folder does not exist);
    // "" when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& startFolder = {}) = 0;
    // A file to save a frame to; the dialog opens in the folder of suggestedPath (the home folder
    // when it does not exist) and offers its name; nullopt when cancelled.
    virtual std::optional<FrameSaveChoice> chooseFrameFile(const QString& title,
                                                           const QString& suggestedPath) = 0;
    // An existing file the user picked in the native open dialog, offered through nameFilter
    // ("Firmware (MainBoot.bin)"); "" when cancelled.
    virtual QString chooseFile(const QString& title, const QString& nameFilter) = 0;
    // Shows the folder in the desktop's file manager; false when none took it.
    virtual bool openFolder(const QString& path) = 0;
};

} // namespace movra
