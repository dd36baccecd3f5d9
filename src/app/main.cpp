#include "app/linux_platform.h"
#include "app/viewer.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("movra"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The viewer keeps its own pictures; Qt's pixmap cache only holds styled widget parts and
    // would otherwise grow to its 10 MB default over a long session (seen in the soak test).
    QPixmapCache::setCacheLimit(1024);

    // Standard buttons read "OK" / "キャンセル" as everywhere else in the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    movra::LinuxPlatform machine;
    movra::Viewer viewer(machine.platform());
    if (!viewer.start())
        return 0;
    return QApplication::exec();
}
