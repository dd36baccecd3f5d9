/*
 * Sets up and runs the file dialogs, and turns what the user picked into a path or a save choice.
 * Each dialog is built for one call, opens on a folder that was checked to exist or on the home
 * folder, and gives an empty result when cancelled. The set-up functions and the reading of the
 * save choice stand apart from the calls that run a dialog, so they work without one being shown.
 */
#include "platform/qt_file_dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace movra {

namespace {

// The filter's translated text is also its identity: the dialog reports the chosen filter as this
// string, and it is compared with a fresh translation. Listing and comparing must therefore both
// go through these functions.
QString jpegFilter() {
    return QCoreApplication::translate("movra::QtFileDialogs", "JPEG 元の画像 (*.jpg)");
}

QString pngFilter() {
    return QCoreApplication::translate("movra::QtFileDialogs", "PNG 表示のままの画像 (*.png)");
}

} // namespace

QString dialogStartFolder(const QString& wanted) {
    // The documents folder gets the same check as a given one, so it too gives way to the home
    // folder when it doesn't exist.
    const QString folder = wanted.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : wanted;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return QDir::cleanPath(folder);
    return QDir::homePath();
}

void setUpFolderDialog(QFileDialog& dialog, const QString& startFolder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(dialogStartFolder(startFolder));
}

QString QtFileDialogs::chooseFolder(const QString& title, const QString& start) {
    QFileDialog dialog(owner_, title);
    setUpFolderDialog(dialog, start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setUpFrameDialog(QFileDialog& dialog, const QString& suggestedPath) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({jpegFilter(), pngFilter()});
    dialog.selectNameFilter(jpegFilter());
    // Matches the filter preselected above; the handler below changes it when the user picks
    // another filter.
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         dialog.setDefaultSuffix(filter == pngFilter() ? QStringLiteral("png")
                                                                       : QStringLiteral("jpg"));
                     });
    dialog.selectFile(suggestedPath);
}

FrameSaveChoice frameSaveChoiceOf(const QString& path, const QString& filter) {
    // The ending outranks the filter: "a.PNG" under the JPEG filter is saved as PNG, while "a.bmp"
    // goes by the filter.
    bool png = filter == pngFilter();
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        png = true;
    else if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
             path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        png = false;
    return FrameSaveChoice{path, png};
}

std::optional<FrameSaveChoice> QtFileDialogs::chooseFrameFile(const QString& title,
                                                              const QString& suggestedPath) {
    QFileDialog dialog(owner_, title);
    const QFileInfo suggested(suggestedPath);
    // Only the folder of the suggestion may be replaced: if /gone doesn't exist, /gone/a.jpg is
    // offered as a.jpg in the home folder.
    setUpFrameDialog(dialog,
                     QDir(dialogStartFolder(suggested.path())).filePath(suggested.fileName()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return frameSaveChoiceOf(dialog.selectedFiles().first(), dialog.selectedNameFilter());
}

QString QtFileDialogs::chooseFile(const QString& title, const QString& nameFilter) {
    QFileDialog dialog(owner_, title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter);
    dialog.setDirectory(dialogStartFolder({}));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtFileDialogs::openFolder(const QString& path) {
    // Building the URL from a local path keeps characters such as # and ? as part of the folder's
    // name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace movra
