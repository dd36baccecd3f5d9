// The language the program speaks: the choice over the user's UI languages, the override and the
// C locale; and movra-cli speaking it with the translation built into the program.

#include "platform/program_language.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using movra::ProgramLanguage;
using namespace Qt::StringLiterals;

namespace {

constexpr auto Japanese = ProgramLanguage::Japanese;
constexpr auto English = ProgramLanguage::English;

// movra-cli without a command under the given environment changes: what it says on stderr.
QString complaintOfCliUnder(const QStringList& set, const QStringList& unset) {
    // The child inherits the test's own environment, with only the named variables changed, so it
    // still finds the libraries and paths it needs to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removals run before insertions, so a name in both lists ends with the value from set. The
    // override rows rely on this: MOVRA_LANGUAGE is in the unset list of every row, and they put
    // it back.
    for (const QString& name : unset)
        environment.remove(name);
    // The name is the part before the first equals sign and the value is everything after it:
    // LANG=en_US.UTF-8 gives LANG and en_US.UTF-8, and a value may itself contain equals signs.
    for (const QString& pair : set)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MOVRA_CLI_PATH), {});
    // The result is not checked here. A child that does not start leaves stderr empty, so the
    // caller's search for the expected text is what fails.
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardError());
}

} // namespace

class TestProgramLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("override");
        QTest::addColumn<bool>("localeIsC");
        QTest::addColumn<ProgramLanguage>("expected");
        // The lists go from most to least preferred, and one language may appear in several
        // spellings.
        const QStringList enUS{u"en-US"_s, u"en-Latn-US"_s, u"en"_s};
        const QStringList ja{u"ja-JP"_s, u"ja-Jpan-JP"_s, u"ja"_s};
        // What Qt 6.4 gives under LANG=C (and C.UTF-8, POSIX, unset): "C"; other Qt versions
        // give "en-US" under C, which must not make the program English.
        const QStringList underC{u"C"_s};
        QTest::newRow("en_US") << enUS << u""_s << false << English;
        QTest::newRow("en_GB") << QStringList{u"en-GB"_s, u"en-Latn-GB"_s, u"en"_s} << u""_s
                               << false << English;
        QTest::newRow("en underscore") << QStringList{u"en_AU"_s} << u""_s << false << English;
        QTest::newRow("ja_JP") << ja << u""_s << false << Japanese;
        // Languages other than Japanese and English are passed over. German is skipped here and
        // English is the next match; in the row below, ja stands before en and wins.
        QTest::newRow("de_DE then en")
            << QStringList{u"de"_s, u"de-DE"_s, u"en"_s, u"en-US"_s} << u""_s << false << English;
        QTest::newRow("de then ja then en")
            << QStringList{u"de"_s, u"ja"_s, u"en"_s} << u""_s << false << Japanese;
        QTest::newRow("ja then en")
            << QStringList{u"ja-JP"_s, u"en-US"_s} << u""_s << false << Japanese;
        // With neither language in the list the answer is English, and the same holds for an empty
        // list further down.
        QTest::newRow("fr only") << QStringList{u"fr-FR"_s, u"fr-Latn-FR"_s, u"fr"_s} << u""_s
                                 << false << English;
        QTest::newRow("de_DE only")
            << QStringList{u"de-DE"_s, u"de-Latn-DE"_s, u"de"_s} << u""_s << false << English;
        QTest::newRow("zh then ja")
            << QStringList{u"zh-CN"_s, u"ja"_s} << u""_s << false << Japanese;
        QTest::newRow("no languages") << QStringList{} << u""_s << false << English;
        QTest::newRow("override ja over de")
            << QStringList{u"de-DE"_s} << u"ja"_s << false << Japanese;
        QTest::newRow("C") << underC << u""_s << true << Japanese;
        // The same list as in the en_US row gives Japanese once localeIsC is true, so the flag
        // outranks the list.
        QTest::newRow("C saying en-US") << enUS << u""_s << true << Japanese;
        QTest::newRow("POSIX") << QStringList{u"POSIX"_s} << u""_s << true << Japanese;
        // A valid override outranks both the list and the C locale, as the next row shows.
        QTest::newRow("override en over ja") << ja << u"en"_s << false << English;
        QTest::newRow("override en under C") << underC << u"en"_s << true << English;
        QTest::newRow("override ja over en") << enUS << u"ja"_s << false << Japanese;
        // An unrecognised override is ignored and the list decides. The row below shows it best:
        // EN_us is not taken as en, so the Japanese list still gives Japanese.
        QTest::newRow("override junk, en") << enUS << u"english"_s << false << English;
        QTest::newRow("override junk, ja") << ja << u"EN_us"_s << false << Japanese;
        QTest::newRow("override empty, C") << underC << u""_s << true << Japanese;
    }

    void choice() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, override);
        QFETCH(bool, localeIsC);
        QFETCH(ProgramLanguage, expected);
        QCOMPARE(movra::chooseProgramLanguage({uiLanguages, override, localeIsC}), expected);
    }

    // The English translation is part of the program and translates a text of each tool.
    void englishTranslationIsBuiltIn() {
        // A named object, not a temporary, so that it still exists when translate() is called
        // below.
        const movra::ProgramTranslation translation(English);
        QVERIFY(translation.loaded());
        // Without a matching entry translate() returns its source text, which would be the
        // Japanese sentence. The context CliText and the source text must both match the catalogue
        // exactly.
        QCOMPARE(QCoreApplication::translate("CliText", "コマンドがありません。"),
                 QStringLiteral("No command given."));
    }

    void cliSpeaksTheUsersLanguage_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << QStringList{u"LANG=en_US.UTF-8"_s} << u"No command given."_s;
        QTest::newRow("C") << QStringList{u"LANG=C"_s} << u"コマンドがありません。"_s;
        QTest::newRow("C.UTF-8") << QStringList{u"LANG=C.UTF-8"_s} << u"コマンドがありません。"_s;
        QTest::newRow("ja_JP") << QStringList{u"LANG=ja_JP.UTF-8"_s} << u"コマンドがありません。"_s;
        QTest::newRow("de_DE") << QStringList{u"LANG=de_DE.UTF-8"_s} << u"No command given."_s;
        QTest::newRow("fr_FR") << QStringList{u"LANG=fr_FR.UTF-8"_s} << u"No command given."_s;
        QTest::newRow("POSIX") << QStringList{u"LANG=POSIX"_s} << u"コマンドがありません。"_s;
        QTest::newRow("override ja under de_DE")
            << QStringList{u"LANG=de_DE.UTF-8"_s, u"MOVRA_LANGUAGE=ja"_s}
            << u"コマンドがありません。"_s;
        QTest::newRow("override en under C")
            << QStringList{u"LANG=C.UTF-8"_s, u"MOVRA_LANGUAGE=en"_s} << u"No command given."_s;
    }

    void cliSpeaksTheUsersLanguage() {
        QFETCH(QStringList, set);
        QFETCH(QString, expected);
        // LC_ALL and LC_MESSAGES take precedence over LANG, and LANGUAGE and MOVRA_LANGUAGE can
        // also change the outcome. Left over from the machine running the tests, they could decide
        // in place of the row's LANG.
        const QStringList unset{u"MOVRA_LANGUAGE"_s, u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s};
        // A search within the output rather than an exact match, so line ends or further text
        // around the complaint do not matter.
        QVERIFY2(complaintOfCliUnder(set, unset).contains(expected),
                 qPrintable(complaintOfCliUnder(set, unset)));
    }
};

QTEST_GUILESS_MAIN(TestProgramLanguage)
#include "test_program_language.moc"
