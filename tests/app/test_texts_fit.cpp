// The texts that change with what is shown fit their controls at the windows' first sizes, in
// Japanese and in English: the browser's counts, the day fields' form, a long line of the card
// tools' window and the titles of message boxes, each with the longest value a card gives.

#include "browser/browser_view.h"
#include "cardcare/card_backup.h"
#include "platform/program_language.h"
#include "platform/qt_messages.h"
#include "support/fake_platform.h"
#include "windows/browser_window.h"
#include "windows/card_care_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace movra;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(movra::ProgramLanguage)

namespace {

// The language of one case: English installs its translation while the case runs.
std::unique_ptr<ProgramTranslation> speak(ProgramLanguage language) {
    if (language == ProgramLanguage::Japanese)
        return nullptr;
    auto translation = std::make_unique<ProgramTranslation>(language);
    if (!translation->loaded())
        qFatal("the English translation did not load");
    return translation;
}

void addLanguageRows(const char* what) {
    QTest::newRow(qPrintable(u"%1, ja"_s.arg(QLatin1StringView(what))))
        << ProgramLanguage::Japanese;
    QTest::newRow(qPrintable(u"%1, en"_s.arg(QLatin1StringView(what)))) << ProgramLanguage::English;
}

// The browser at its first size, its list filtered, on the last page of a card as full as one
// gets.
std::unique_ptr<BrowserWindow> fullBrowser() {
    auto window = std::make_unique<BrowserWindow>(movra::fakes::machineFiles());
    window->placeStartupControls();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the browser window was not exposed");
    window->findChild<QComboBox*>(u"FilterKind"_s)->setCurrentIndex(1);
    window->showListPage({200, 9950, 48, 9998, 9999});
    QApplication::processEvents();
    return window;
}

// Why a label's text does not show whole, or "" when it does: it is narrower than its text, or
// lies partly outside its window.
QString cutOf(const QLabel& label, const QWidget& window) {
    if (!label.isVisible())
        return u"%1 is hidden"_s.arg(label.objectName());
    if (label.width() < label.sizeHint().width())
        return u"%1 “%2” is %3 wide for %4"_s.arg(label.objectName(), label.text())
            .arg(label.width())
            .arg(label.sizeHint().width());
    const QRect inWindow(label.mapTo(&window, QPoint(0, 0)), label.size());
    if (!window.rect().contains(inWindow))
        return u"%1 “%2” lies outside its window"_s.arg(label.objectName(), label.text());
    return {};
}

} // namespace

class TestTextsFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The counts of the browser: the filter row's "9999 件中 9998 件" (on a line of its own when
    // the fields leave it no room), the status bar's and the page bar's.
    void browserCountsShowWhole_data() {
        QTest::addColumn<ProgramLanguage>("language");
        QTest::addColumn<QString>("label");
        for (const char* label : {"FilterCount", "Panel1", "PageRange"}) {
            QTest::newRow(qPrintable(u"%1, ja"_s.arg(QLatin1StringView(label))))
                << ProgramLanguage::Japanese << QString::fromLatin1(label);
            QTest::newRow(qPrintable(u"%1, en"_s.arg(QLatin1StringView(label))))
                << ProgramLanguage::English << QString::fromLatin1(label);
        }
    }
    void browserCountsShowWhole() {
        QFETCH(ProgramLanguage, language);
        QFETCH(QString, label);
        const auto translation = speak(language);
        const auto window = fullBrowser();
        const auto* shown = window->findChild<QLabel*>(label);
        QVERIFY(shown != nullptr);
        QVERIFY(shown->text().contains(u"9998"_s));
        const QString cut = cutOf(*shown, *window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // The status bar and the filter row count the same list.
    void statusBarAndFilterRowAgree() {
        const auto window = fullBrowser();
        QCOMPARE(window->findChild<QLabel*>(u"Panel1"_s)->text(), u"9998件"_s);
        QCOMPARE(window->findChild<QLabel*>(u"FilterCount"_s)->text(), u"9999 件中 9998 件"_s);
    }

    // An empty day field shows the form a day is typed in, whole.
    void dayFieldsShowTheirForm_data() {
        QTest::addColumn<ProgramLanguage>("language");
        addLanguageRows("days");
    }
    void dayFieldsShowTheirForm() {
        QFETCH(ProgramLanguage, language);
        const auto translation = speak(language);
        const auto window = fullBrowser();
        for (const char* name : {"FilterFrom", "FilterTo"}) {
            const auto* field = window->findChild<QLineEdit*>(QLatin1StringView(name));
            QVERIFY(field != nullptr);
            // The frame on both sides, and the line edit's own margin of 2 pixels inside it.
            const int frame =
                field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
            const int room = field->width() - 2 * frame - 4;
            QVERIFY2(field->fontMetrics().horizontalAdvance(field->placeholderText()) <= room,
                     name);
        }
    }

    // A line of the card tools' window as long as a backup writes wraps at the list's width and
    // is as tall as its wrapped text; the whole line is its tip too.
    void aLongCardToolsLineWraps_data() {
        QTest::addColumn<ProgramLanguage>("language");
        addLanguageRows("backup line");
    }
    void aLongCardToolsLineWraps() {
        QFETCH(ProgramLanguage, language);
        const auto translation = speak(language);
        BackupLine line;
        line.name = u"20071103_162240"_s;
        line.status = BackupLine::Status::Copied;
        line.destination = u"20071103_162240-3"_s;
        line.files = 194;
        line.bytes = 4'000'000;
        line.damagedFrames = 2;
        line.mismatches = {
            {u"20071103_162240"_s, CopyMismatch::Kind::Differs, u"djpeg050.jpg"_s, FileError::None},
            {u"20071103_162240-2"_s, CopyMismatch::Kind::Missing, u"djpeg060.jpg"_s,
             FileError::None}};
        const QString text = backupLineText(line);

        CardCareWindow window;
        window.begin(u"backup"_s, u"…"_s, u"/media/card"_s);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.addLine(text, true);
        window.finish(u"done"_s);
        QApplication::processEvents();
        auto* list = window.findChild<QListWidget*>(u"resultList"_s);
        QListWidgetItem* item = list->item(0);
        const QRect rect = list->visualItemRect(item);
        QVERIFY2(list->fontMetrics().horizontalAdvance(text) > list->viewport()->width(),
                 "the line is no longer than the list is wide: no case");
        QVERIFY(rect.right() <= list->viewport()->width());
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list);
        const QRect needed = list->fontMetrics().boundingRect(
            QRect(0, 0, rect.width() - 2 * (margin + 1), 10000), Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= rect.height(),
                 qPrintable(u"%1 high for %2"_s.arg(rect.height()).arg(needed.height())));
        QCOMPARE(item->toolTip(), text);
    }

    // A message box with a short text is still wide enough for its title beside the window
    // manager's buttons.
    void messageBoxTitlesShowWhole_data() {
        QTest::addColumn<ProgramLanguage>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        for (const ProgramLanguage language :
             {ProgramLanguage::Japanese, ProgramLanguage::English}) {
            const QString suffix = language == ProgramLanguage::Japanese ? u", ja"_s : u", en"_s;
            QTest::newRow(qPrintable(u"second start"_s + suffix))
                << language << u"movra::Viewer"_s << u"多重起動禁止"_s << u"すでに動作中です"_s;
            QTest::newRow(qPrintable(u"firmware updated"_s + suffix))
                << language << u"movra::Firmware"_s << u"アップデート成功"_s
                << u"更新完了しました"_s;
        }
    }
    void messageBoxTitlesShowWhole() {
        QFETCH(ProgramLanguage, language);
        QFETCH(QString, context);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const auto translation = speak(language);
        const QByteArray contextName = context.toUtf8();
        const QString shownTitle =
            QCoreApplication::translate(contextName.constData(), title.toUtf8().constData());
        const QString shownText =
            QCoreApplication::translate(contextName.constData(), text.toUtf8().constData());

        std::optional<int> width;
        QTimer answer;
        connect(&answer, &QTimer::timeout, &answer, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            width = box->width();
            box->accept();
        });
        answer.start(10);
        QtMessages boxes;
        boxes.show({shownText, shownTitle, MessageIcon::None, MessageButtons::Ok, false});
        answer.stop();
        QVERIFY(width.has_value());
        // The title in bold, and an icon and three buttons of 20 pixels beside it.
        QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(shownTitle) + 4 * 20;
        QVERIFY2(
            *width >= needed,
            qPrintable(
                u"%1 wide for “%2”, which needs %3"_s.arg(*width).arg(shownTitle).arg(needed)));
    }
};

QTEST_MAIN(TestTextsFit)
#include "test_texts_fit.moc"
