#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

namespace movra {

// The languages the program speaks: Japanese is its own (the texts of the source), English comes
// from the translation built into the program.
enum class ProgramLanguage { Japanese, English };

// What the language is chosen from: the user's UI languages in order of preference
// (QLocale::uiLanguages(), "en-US", "ja", ...), the MOVRA_LANGUAGE override ("ja", "en", or
// anything else, which is ignored) and whether the system's locale is C/POSIX.
struct LanguageInputs {
    QStringList uiLanguages;
    QString override;
    bool localeIsC = false;
};

// The first language the user prefers that the program has; English when the user prefers
// neither (a German or French desktop), and Japanese under the C/POSIX locale (what scripts that
// read movra-cli expect). A valid MOVRA_LANGUAGE wins over all of them.
ProgramLanguage chooseProgramLanguage(const LanguageInputs& inputs);

// The inputs of this process: QLocale::system() and the environment.
LanguageInputs systemLanguageInputs();

// Installs the translators of one language into the application while it lives: the program's
// own texts and Qt's (standard buttons, the command-line parser's messages).
class ProgramTranslation {
public:
    explicit ProgramTranslation(ProgramLanguage language);
    ProgramTranslation(const ProgramTranslation&) = delete;
    ProgramTranslation& operator=(const ProgramTranslation&) = delete;
    ~ProgramTranslation() = default;

    // False when the language's translation could not be loaded (the texts stay Japanese).
    [[nodiscard]] bool loaded() const { return loaded_; }

private:
    QTranslator program_;
    QTranslator qt_;
    bool loaded_ = true;
};

} // namespace movra
