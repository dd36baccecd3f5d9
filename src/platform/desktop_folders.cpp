/*
 * Looks up the user's and the program's folders through Qt afresh on each call; the only state is
 * an optional replacement for the program folder.
 */
#include "platform/desktop_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace movra {

namespace {

QString withoutTrailingSlash(QString path) {
    // The size check keeps the root: "/" stays "/", while "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

DesktopFolders::DesktopFolders(std::optional<QString> programFolder)
    : programFolder_(std::move(programFolder)) {}

QString DesktopFolders::desktop() const {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt may name a desktop folder that does not exist, hence the check on disk.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return withoutTrailingSlash(desktop);
    return withoutTrailingSlash(QDir::homePath());
}

QString DesktopFolders::home() const {
    return withoutTrailingSlash(QDir::homePath());
}

QString DesktopFolders::pictures() const {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return withoutTrailingSlash(pictures);
    return home();
}

QString DesktopFolders::programFolder() const {
    // An empty replacement still counts as set; only nullopt falls back to the application's
    // folder.
    return withoutTrailingSlash(programFolder_.value_or(QCoreApplication::applicationDirPath()));
}

QStringList DesktopFolders::dataFolders() const {
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

} // namespace movra
