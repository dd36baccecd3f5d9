#include "cli/cli_commands.h"
#include "platform/program_language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    // The export draws text into its video frames, which needs the fonts of a GUI application;
    // it never shows a window, so it works without a display.
    const bool drawsText = argc > 1 && std::strcmp(argv[1], "export") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (drawsText) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("movra-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOVRA_VERSION));
    // The program's texts and the parser's own ("Usage", its errors) in the user's language.
    const movra::ProgramTranslation translation(
        movra::chooseProgramLanguage(movra::systemLanguageInputs()));

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments == QStringList{QStringLiteral("--version")}) {
        out << "movra-cli " MOVRA_VERSION "\n";
        return 0;
    }
    return movra::cli::run(arguments, out, err);
}
