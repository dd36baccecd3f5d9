/*
 * Checks how a list of recordings is narrowed by day range, trigger kind and smallest peak, how
 * day texts are read, and how a list is cut into pages of 50 rows. The filter rows run against one
 * fixed card of six recordings named a to f, and the outcome is folded into a string of those
 * letters, so one comparison covers both which recordings stay and their order. The day, capture
 * date and page checks are tables of input and expected output that need no card. Nothing is
 * shared between rows, because each builds its own data.
 */
#include "ordering/recording_filter.h"
#include "ordering/recording_pages.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

// QTest columns carry their values as meta types, which these lines declare for the two types.
// They stand outside the namespaces because the macro specializes a Qt template.
Q_DECLARE_METATYPE(movra::RecordingFilter)
Q_DECLARE_METATYPE(movra::TypedDay::Problem)

namespace {

// The folder ends in a slash, and namesOf() counts on that when it picks the name out of the path.
Recording recordingOf(const QString& name, double peak, TriggerKind kind, const QString& date) {
    Recording r;
    r.folder = u"/media/card/VX350/record/"_s + name + u'/';
    r.firstFramePath = r.folder + u"djpeg001.jpg"_s;
    r.peakG = peak;
    r.triggerKind = kind;
    r.captureDate = date;
    return r;
}

// A recording whose param.ini cannot be read: its kind is nobody's guess.
Recording withoutSettings(Recording recording) {
    // This flag is what sets f apart from e on the card: both have TriggerKind::None, but only e
    // passes a filter for switches.
    recording.settingsMissing = true;
    return recording;
}

// A small card: three days, both kinds, one recording without a capture date, whose param.ini
// does not name a kind (shown as a switch), one without param.ini.
Recordings card() {
    // The order matters, as the expected strings list the letters in this order. The times
    // 23:59:59 and 00:00:00 sit at the edges of a day to test the range bounds.
    return {
        recordingOf(u"a"_s, 2.40, TriggerKind::Shock, u"2008:01:15 17:47:03"_s),
        recordingOf(u"b"_s, 0.42, TriggerKind::Switch, u"2008:01:15 07:05:12"_s),
        recordingOf(u"c"_s, 1.35, TriggerKind::Shock, u"2008:01:16 23:59:59"_s),
        recordingOf(u"d"_s, 0.85, TriggerKind::Switch, u"2008:01:18 00:00:00"_s),
        recordingOf(u"e"_s, 3.05, TriggerKind::None, QString()),
        withoutSettings(recordingOf(u"f"_s, 0, TriggerKind::None, u"2008:01:16 08:00:00"_s)),
    };
}

// Joins the one-letter folder names. For "/media/card/VX350/record/a/" the last section is the
// empty text after the slash, so the name is section -2.
QString namesOf(const Recordings& recordings) {
    QString names;
    for (const Recording& r : recordings)
        names += r.folder.section(u'/', -2, -2);
    return names;
}

} // namespace

class TestRecordingFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The filter's values are first day, last day, kind and smallest peak; {} leaves one unset, so
    // it does not narrow the list.
    void filterNarrowsTheList_data() {
        QTest::addColumn<RecordingFilter>("filter");
        QTest::addColumn<QString>("kept");
        const QDate d15(2008, 1, 15), d16(2008, 1, 16), d18(2008, 1, 18);
        QTest::newRow("empty keeps all, undated too") << RecordingFilter{} << u"abcdef"_s;
        QTest::newRow("one day") << RecordingFilter{d15, d15, {}, {}} << u"ab"_s;
        QTest::newRow("from only, undated left out")
            << RecordingFilter{d16, {}, {}, {}} << u"cdf"_s;
        // Recording c, taken at 23:59:59 on the 16th, must stay: the bound is a day and not its
        // midnight.
        QTest::newRow("to only: the whole last day")
            << RecordingFilter{{}, d16, {}, {}} << u"abcf"_s;
        QTest::newRow("midnight belongs to its day") << RecordingFilter{d18, d18, {}, {}} << u"d"_s;
        QTest::newRow("a day without recordings")
            << RecordingFilter{QDate(2008, 1, 17), QDate(2008, 1, 17), {}, {}} << QString();
        // No day is both on or after the 18th and on or before the 15th, so the result is empty;
        // the two ends are not swapped.
        QTest::newRow("a range backwards lets nothing through")
            << RecordingFilter{d18, d15, {}, {}} << QString();
        QTest::newRow("shocks") << RecordingFilter{{}, {}, TriggerKind::Shock, {}} << u"ac"_s;
        // As the icons show them: every kind but a shock is a switch; a recording without
        // param.ini shows neither.
        QTest::newRow("switches, unnamed kind too")
            << RecordingFilter{{}, {}, TriggerKind::Switch, {}} << u"bde"_s;
        // Recording c has exactly 1.35 and stays. The undated e stays as well, since a missing
        // date counts against a recording only when a day bound is set.
        QTest::newRow("min peak is inclusive, undated kept")
            << RecordingFilter{{}, {}, {}, 1.35} << u"ace"_s;
        // The days leave a, b, c and f, the kind leaves a and c, and the peak of 2.0 then drops c
        // with its 1.35.
        QTest::newRow("all fields together")
            << RecordingFilter{d15, d16, TriggerKind::Shock, 2.0} << u"a"_s;
    }
    void filterNarrowsTheList() {
        QFETCH(RecordingFilter, filter);
        QFETCH(QString, kept);
        QCOMPARE(namesOf(filteredRecordings(card(), filter)), kept);
    }

    void aFromAfterTheToIsMarkedInvalid() {
        const RecordingFilter backwards{QDate(2008, 1, 16), QDate(2008, 1, 15), {}, {}};
        QVERIFY(!backwards.isValid());
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments. A range of a single day is valid.
        QVERIFY((RecordingFilter{QDate(2008, 1, 15), QDate(2008, 1, 15), {}, {}}.isValid()));
        QVERIFY(RecordingFilter{}.isValid());
    }

    // What a filter field takes as a day, and why it refuses the rest.
    void typedDays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<TypedDay::Problem>("problem");
        using P = TypedDay::Problem;
        const QDate june1(2008, 6, 1);
        QTest::newRow("hyphens") << u"2008-06-01"_s << june1 << P::None;
        QTest::newRow("slashes, as the player writes") << u"2008/06/01"_s << june1 << P::None;
        QTest::newRow("one-digit month and day") << u"2008/6/1"_s << june1 << P::None;
        QTest::newRow("spaces around") << u" 2008-06-01 "_s << june1 << P::None;
        QTest::newRow("full-width") << u"２００８／０６／０１"_s << june1 << P::None;
        // A blank field is no mistake: it gives no day and no problem either, unlike the refused
        // texts below.
        QTest::newRow("blank") << u"  "_s << QDate() << P::None;
        // NoSuchDay is for text of the right form that names no calendar day; NotADate is for text
        // whose form is wrong.
        QTest::newRow("no such day") << u"2008-02-30"_s << QDate() << P::NoSuchDay;
        QTest::newRow("month 13") << u"2008/13/01"_s << QDate() << P::NoSuchDay;
        QTest::newRow("leap day") << u"2008-02-29"_s << QDate(2008, 2, 29) << P::None;
        QTest::newRow("words") << u"abc"_s << QDate() << P::NotADate;
        QTest::newRow("mixed separators") << u"2008-06/01"_s << QDate() << P::NotADate;
        QTest::newRow("camera's colons") << u"2008:06:01"_s << QDate() << P::NotADate;
        QTest::newRow("two-digit year") << u"08-06-01"_s << QDate() << P::NotADate;
    }
    void typedDays() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(TypedDay::Problem, problem);
        const TypedDay typed = parseTypedDay(text);
        // A missing day becomes the null QDate, which is what the rows without a day expect.
        QCOMPARE(typed.day.value_or(QDate()), day);
        QCOMPARE(typed.problem, problem);
    }

    void captureDayReadsTheCamerasText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("camera's form") << u"2007:11:03 16:22:40"_s << QDate(2007, 11, 3);
        QTest::newRow("empty") << QString() << QDate();
        QTest::newRow("no such day") << u"2007:02:30 10:00:00"_s << QDate();
        QTest::newRow("zeros of an unset clock") << u"0000:00:00 00:00:00"_s << QDate();
        QTest::newRow("garbage") << u"\u00ff\u00ff:11"_s << QDate();
    }
    void captureDayReadsTheCamerasText() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        const auto read = captureDay(recordingOf(u"x"_s, 0, TriggerKind::None, text));
        QCOMPARE(read.value_or(QDate()), day);
    }

    // Pages count from 1 and rows from 0, so page 3 starts at row (3 - 1) * 50 = 100, and page 5
    // of 236 rows holds the remaining 36.
    void pagesCoverTheList_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("first of 236") << 1 << 236 << 0 << 50;
        QTest::newRow("middle of 236") << 3 << 236 << 100 << 50;
        QTest::newRow("last of 236") << 5 << 236 << 200 << 36;
        // The first row is still worked out as 5 * 50 = 250 and not clamped to the list; the count
        // of 0 says that the page is empty.
        QTest::newRow("past the end") << 6 << 236 << 250 << 0;
        QTest::newRow("exactly 50") << 1 << 50 << 0 << 50;
        QTest::newRow("51st row alone") << 2 << 51 << 50 << 1;
        QTest::newRow("empty list") << 1 << 0 << 0 << 0;
        QTest::newRow("page 0") << 0 << 236 << 0 << 0;
    }
    void pagesCoverTheList() {
        QFETCH(int, page);
        QFETCH(int, total);
        QFETCH(int, first);
        QFETCH(int, count);
        QCOMPARE(pageRows(page, total), (PageRows{first, count}));
    }

    void pageCountsAndRows() {
        // An empty list still has one page, so page 1 exists whatever the list holds.
        QCOMPARE(pageCount(0), 1);
        QCOMPARE(pageCount(50), 1);
        QCOMPARE(pageCount(51), 2);
        QCOMPARE(pageCount(236), 5);
        QCOMPARE(pageOfRow(0), 1);
        QCOMPARE(pageOfRow(49), 1);
        // Row 50 is the 51st row, 50 / 50 + 1 = 2, and so opens the second page.
        QCOMPARE(pageOfRow(50), 2);
        QCOMPARE(pageOfRow(149), 3);
    }
};

QTEST_GUILESS_MAIN(TestRecordingFilter)
#include "test_recording_filter.moc"
