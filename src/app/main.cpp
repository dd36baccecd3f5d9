#include "app/linux_platform.h"
#include "app/viewer.h"
#include "platform/program_language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A command line the viewer cannot follow: the reason on stderr, exit status 2.
[[noreturn]] void endWithUsageError(const QString& reason) {
    std::fprintf(stderr, "movra-viewer: %s\n", qPrintable(reason));
    std::exit(2);
}

// movra-viewer [FOLDER]: the folder to start on, "" for the desktop folder. --help and --version
// print and end the program (exit status 0); a folder that is not there ends it with status 2.
QString startFolderFromArguments() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "ドライブレコーダーのカードの記録を G センサーのグラフと一緒に再生します。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QCoreApplication::translate(
            "main", "デスクトップの代わりに開くフォルダ（カード、その記録フォルダ、記録）"),
        QStringLiteral("[FOLDER]"));
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    if (!parsed)
        endWithUsageError(parser.errorText());
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        endWithUsageError(QCoreApplication::translate("main", "フォルダは 1 つだけです"));
    if (folders.isEmpty())
        return {};
    const QFileInfo folder(folders.constFirst());
    if (!folder.isDir())
        endWithUsageError(QCoreApplication::translate("main", "フォルダが見つかりません: %1")
                              .arg(folders.constFirst()));
    return QDir::cleanPath(folder.absoluteFilePath());
}

// True when the command line asks only for a text (--help, --version): the program prints it
// without the window system, so that it works over SSH and in scripts.
bool asksOnlyForText(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (std::strcmp(argument, "--") == 0)
            return false;
        for (const char* option : {"-h", "-?", "--help", "-v", "--version"}) {
            if (std::strcmp(argument, option) == 0)
                return true;
        }
    }
    return false;
}

void nameTheApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("movra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOVRA_VERSION));
}

// Prints the text asked for and ends the program; an unknown option beside it is no error.
[[noreturn]] void printTextAndEnd(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    nameTheApplication();
    const movra::ProgramTranslation translation(
        movra::chooseProgramLanguage(movra::systemLanguageInputs()));
    startFolderFromArguments();
    std::exit(0);
}

} // namespace

int main(int argc, char* argv[]) {
    if (asksOnlyForText(argc, argv))
        printTextAndEnd(argc, argv);
    QApplication app(argc, argv);
    nameTheApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    // The viewer keeps its own pictures; Qt's pixmap cache only holds styled widget parts and
    // would otherwise grow to its 10 MB default over a long session (seen in the soak test).
    QPixmapCache::setCacheLimit(1024);

    const movra::ProgramTranslation translation(
        movra::chooseProgramLanguage(movra::systemLanguageInputs()));
    const QString startFolder = startFolderFromArguments();

    movra::LinuxPlatform machine;
    movra::Viewer viewer(machine.platform());
    viewer.setStartFolder(startFolder);
    if (!viewer.start())
        return 0;
    return QApplication::exec();
}
