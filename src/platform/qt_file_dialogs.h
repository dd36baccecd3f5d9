#pragma once

#include "platform/file_dialogs.h"

class QFileDialog;
class QWidget;

namespace movra {

// The native dialogs of Qt's platform integration, over the given window.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner)
        : owner_(owner) {}

    QString chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<FrameSaveChoice> chooseFrameFile(const QString& title,
                                                   const QString& suggestedPath) override;
    QString chooseFile(const QString& title, const QString& nameFilter) override;
    bool openFolder(const QString& path) override;

private:
    QWidget* owner_;
};

// Where a dialog opens that was asked to open on wanted: wanted itself when it is a folder, else
// the home folder. "" stands for the user's documents folder. A dialog told a folder that does not
// exist opens somewhere else and cannot choose the folder it shows.
QString dialogStartFolder(const QString& wanted);

// The folder dialog set up: folders only, opened on dialogStartFolder(startFolder), whose choose
// button takes the folder shown as it opens.
void setUpFolderDialog(QFileDialog& dialog, const QString& startFolder);

// The frame's save dialog set up: the JPEG and PNG filters, and the default suffix following the
// chosen filter, so that a name typed without an ending gets the filter's and the dialog's
// question about replacing a file is about the very file that will be written.
void setUpFrameDialog(QFileDialog& dialog, const QString& suggestedPath);

// What the user chose in that dialog: the file exactly as the dialog named it, as PNG when its
// name ends in .png, as the original JPEG when it ends in .jpg or .jpeg, else as the filter says.
FrameSaveChoice frameSaveChoiceOf(const QString& path, const QString& filter);

} // namespace movra
