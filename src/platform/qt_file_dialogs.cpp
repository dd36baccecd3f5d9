#include "platform/qt_file_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

namespace movra {

namespace {

const QString JpegFilter = QStringLiteral("JPEG 元の画像 (*.jpg)");
const QString PngFilter = QStringLiteral("PNG 表示のままの画像 (*.png)");

QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

QString QtFileDialogs::chooseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(owner_, title, startFolder(),
                                             QFileDialog::ShowDirsOnly);
}

std::optional<FrameSaveChoice> QtFileDialogs::chooseFrameFile(const QString& title,
                                                              const QString& suggestedName) {
    QString filter = JpegFilter;
    QString path =
        QFileDialog::getSaveFileName(owner_, title, QDir(startFolder()).filePath(suggestedName),
                                     JpegFilter + QStringLiteral(";;") + PngFilter, &filter);
    if (path.isEmpty())
        return std::nullopt;
    const bool png =
        filter == PngFilter || path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    // The picked type decides the file's ending.
    const QString ending = png ? QStringLiteral(".png") : QStringLiteral(".jpg");
    if (!path.endsWith(ending, Qt::CaseInsensitive) &&
        !(!png && path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        if (dot > path.lastIndexOf(QLatin1Char('/')))
            path.truncate(dot);
        path += ending;
    }
    return FrameSaveChoice{path, png};
}

void QtFileDialogs::openFolder(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace movra
