#include "platform/qt_file_dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

namespace movra {

namespace {

QString jpegFilter() {
    return QCoreApplication::translate("movra::QtFileDialogs", "JPEG 元の画像 (*.jpg)");
}

QString pngFilter() {
    return QCoreApplication::translate("movra::QtFileDialogs", "PNG 表示のままの画像 (*.png)");
}

QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

QString QtFileDialogs::chooseFolder(const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(owner_, title, start.isEmpty() ? startFolder() : start,
                                             QFileDialog::ShowDirsOnly);
}

void setUpFrameDialog(QFileDialog& dialog, const QString& suggestedPath) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({jpegFilter(), pngFilter()});
    dialog.selectNameFilter(jpegFilter());
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         dialog.setDefaultSuffix(filter == pngFilter() ? QStringLiteral("png")
                                                                       : QStringLiteral("jpg"));
                     });
    dialog.selectFile(suggestedPath);
}

FrameSaveChoice frameSaveChoiceOf(const QString& path, const QString& filter) {
    bool png = filter == pngFilter();
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        png = true;
    else if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
             path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        png = false;
    return FrameSaveChoice{path, png};
}

std::optional<FrameSaveChoice> QtFileDialogs::chooseFrameFile(const QString& title,
                                                              const QString& suggestedName) {
    QFileDialog dialog(owner_, title);
    setUpFrameDialog(dialog, QDir(startFolder()).filePath(suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return frameSaveChoiceOf(dialog.selectedFiles().first(), dialog.selectedNameFilter());
}

void QtFileDialogs::openFolder(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace movra
