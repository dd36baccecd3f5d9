#include "platform/program_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>

namespace movra {

namespace {

// The primary language subtag of a BCP 47 name ("en-US" -> "en"), lower case.
QString primaryLanguage(const QString& uiLanguage) {
    const qsizetype end = uiLanguage.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    return uiLanguage.left(end).toLower();
}

} // namespace

ProgramLanguage chooseProgramLanguage(const LanguageInputs& inputs) {
    if (inputs.override == QLatin1String("en"))
        return ProgramLanguage::English;
    if (inputs.override == QLatin1String("ja") || inputs.localeIsC)
        return ProgramLanguage::Japanese;
    for (const QString& uiLanguage : inputs.uiLanguages) {
        const QString language = primaryLanguage(uiLanguage);
        if (language == QLatin1String("en"))
            return ProgramLanguage::English;
        if (language == QLatin1String("ja"))
            return ProgramLanguage::Japanese;
    }
    // A user who reads neither reads English sooner than Japanese.
    return ProgramLanguage::English;
}

LanguageInputs systemLanguageInputs() {
    const QLocale system = QLocale::system();
    return {system.uiLanguages(), qEnvironmentVariable("MOVRA_LANGUAGE"),
            system.language() == QLocale::C};
}

ProgramTranslation::ProgramTranslation(ProgramLanguage language) {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == ProgramLanguage::English) {
        // Qt's own texts are English already.
        loaded_ = program_.load(QStringLiteral(":/i18n/movra_en.qm"));
        if (loaded_)
            QCoreApplication::installTranslator(&program_);
        return;
    }
    // Standard buttons read "OK" / "キャンセル" as everywhere else in the program.
    if (qt_.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                 qtFolder))
        QCoreApplication::installTranslator(&qt_);
}

} // namespace movra
