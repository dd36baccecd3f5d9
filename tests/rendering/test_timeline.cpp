/*
 * Checks how dated recordings become marks on a strip, how pixel columns turn back into days and
 * date filters, how the day cursor moves, and which date texts fit along the axis. The helpers
 * build recordings in memory, a Timeline takes them with an area size, and its answers are
 * compared with positions worked out by hand. The tests share no timeline, so they can run in any
 * order. The axis tests pass in their own text measure, which keeps the expected labels
 * independent of installed fonts.
 */
#include "rendering/timeline.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

// Lets the enum travel through addColumn and QFETCH. The macro belongs at global scope, so it
// stands before the unnamed namespace and names the type in full.
Q_DECLARE_METATYPE(movra::DayMove)

namespace {

Recording recordingAt(const QString& date, double peak, TriggerKind kind = TriggerKind::Shock) {
    Recording r;
    r.folder = u"/card/VX350/record/"_s + date + u'/';
    r.peakG = peak;
    r.triggerKind = kind;
    r.captureDate = date;
    return r;
}

// Three days, 2008-01-01 to 2008-01-03, on 3 * 100 + 7 pixels: each day 100 pixels wide.
const QSize Area(2 * 3 + 1 + 300, 40);

// Noon puts the recording in the middle of its day, so rounding at a day's edge cannot move it to
// a neighbour. The digits and colons of the format are copied as they stand.
Recording recordingOn(const QDate& day) {
    return recordingAt(day.toString(u"yyyy:MM:dd 12:00:00"), 1.0);
}

Recordings recordingsOn(const QList<QDate>& days) {
    Recordings recordings;
    for (const QDate& day : days)
        recordings.append(recordingOn(day));
    return recordings;
}

// Six pixels a character, as a plain fixed font would measure.
int sixPixelsEach(const QString& text) {
    // For these digits and slashes a full date takes 60 pixels, a month and day 30, a year and
    // month 42.
    return int(text.size()) * 6;
}

// The list is out of date order with the undated recording at row 2, so a mark's row differs from
// its place among the marks. The undated 5.0 is also the highest peak and would shrink the other
// marks if it counted.
Recordings threeDays() {
    return {
        recordingAt(u"2008:01:01 12:00:00"_s, 1.0),
        recordingAt(u"2008:01:03 18:00:00"_s, 2.0, TriggerKind::Switch),
        recordingAt(QString(), 5.0), // no capture date: no mark
        recordingAt(u"2008:01:02 00:00:00"_s, 0.5),
    };
}

} // namespace

class TestTimeline : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three pixels stay free on the left, then each day takes 100: noon on the first day lies at
    // 0.5 * 100 = 50, 18:00 on the third at 2.75 * 100 = 275. The marks keep the order of the
    // list, not of the dates.
    void marksStandByTimeAndPeak() {
        const Timeline timeline(threeDays(), Area);
        QCOMPARE(timeline.firstDay(), std::optional<QDate>(QDate(2008, 1, 1)));
        QCOMPARE(timeline.lastDay(), std::optional<QDate>(QDate(2008, 1, 3)));
        const QList<TimelineMark>& marks = timeline.marks();
        QCOMPARE(marks.size(), 3); // the recording without a date has no place
        QCOMPARE(marks[0].row, 0);
        QCOMPARE(marks[0].x, 3 + 50);
        QCOMPARE(marks[1].row, 1);
        QCOMPARE(marks[1].x, 3 + 275);
        QCOMPARE(marks[1].kind, TriggerKind::Switch);
        QCOMPARE(marks[2].row, 3);
        QCOMPARE(marks[2].x, 3 + 100);
        // Heights against the tallest dated peak: 2 G fills the strip, 1 G half of it.
        QCOMPARE(marks[1].height, 39);
        // Half of 39 is 19.5, so 20 shows that the height is rounded and not cut.
        QCOMPARE(marks[0].height, 20);
    }

    // Column 160 lies (160 - 3) / 100 = 1.57 days in, on the second day. Column 101 lies 0.98 days
    // in, still on the first, but the mark at 103 is two pixels away and its day wins. Columns
    // beyond either end count for the nearest day.
    void aClickSetsTheFilterToItsDay_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<QDate>("day");
        QTest::newRow("on a mark") << 53 << QDate(2008, 1, 1);
        QTest::newRow("empty part of day 2") << 160 << QDate(2008, 1, 2);
        QTest::newRow("near the midnight mark takes its day") << 101 << QDate(2008, 1, 2);
        QTest::newRow("left of everything") << 0 << QDate(2008, 1, 1);
        QTest::newRow("right of everything") << 400 << QDate(2008, 1, 3);
    }
    void aClickSetsTheFilterToItsDay() {
        QFETCH(int, x);
        QFETCH(QDate, day);
        const Timeline timeline(threeDays(), Area);
        RecordingFilter base;
        base.kind = TriggerKind::Shock;
        const RecordingFilter filter = timeline.filterForClick(x, base);
        QCOMPARE(filter.from, std::optional<QDate>(day));
        QCOMPARE(filter.to, std::optional<QDate>(day));
        QCOMPARE(filter.kind, std::optional<TriggerKind>(TriggerKind::Shock)); // kept
    }

    // 160 falls 1.57 days in and 290 falls 2.87 days in, so the span covers the second and third
    // day. A drag can run right to left, and from must still be the earlier day.
    void aDraggedSpanTakesItsDaysEitherWay() {
        const Timeline timeline(threeDays(), Area);
        for (const auto& [x0, x1] : {std::pair{160, 290}, std::pair{290, 160}}) {
            const RecordingFilter filter = timeline.filterForSpan(x0, x1);
            QCOMPARE(filter.from, std::optional<QDate>(QDate(2008, 1, 2)));
            QCOMPARE(filter.to, std::optional<QDate>(QDate(2008, 1, 3)));
        }
    }

    // With no dated recording there is no day to answer with: dayAt gives no value, and a click
    // hands back the base filter, here the default one.
    void anUndatedListHasNoTimeline() {
        const Timeline timeline({recordingAt(QString(), 1.0)}, Area);
        QVERIFY(timeline.isEmpty());
        QCOMPARE(timeline.dayAt(10), std::nullopt);
        QCOMPARE(timeline.filterForClick(10), RecordingFilter{});
    }

    void daysCountTheirRecordings() {
        Recordings recordings = threeDays();
        // The last second of 3 January must still count for that day and not for the next.
        recordings.append(recordingAt(u"2008:01:03 23:59:59"_s, 1.0));
        const Timeline timeline(recordings, Area);
        QCOMPARE(timeline.countOn(QDate(2008, 1, 1)), 1);
        QCOMPARE(timeline.countOn(QDate(2008, 1, 3)), 2);
        QCOMPARE(timeline.countOn(QDate(2008, 1, 4)), 0);
        // One recording on the 2nd and two on the 3rd make three. The later day is passed first,
        // so the ends have to be put in order before counting.
        QCOMPARE(timeline.countBetween(QDate(2008, 1, 3), QDate(2008, 1, 2)), 3);
        // A day's columns reach up to the next day's first one.
        QCOMPARE(timeline.columnsOfDay(QDate(2008, 1, 2)), std::pair(103, 203));
        const RecordingFilter filter = timeline.filterForDays(QDate(2008, 1, 3), QDate(2008, 1, 2));
        QCOMPARE(filter.from, std::optional<QDate>(QDate(2008, 1, 2)));
        QCOMPARE(filter.to, std::optional<QDate>(QDate(2008, 1, 3)));
    }

    // Recordings on 1, 2 and 10 January: the cursor stays on those ten days.
    void theDayCursorMovesWithinTheDays_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<DayMove>("move");
        QTest::addColumn<QDate>("to");
        const QDate first(2008, 1, 1);
        const QDate second(2008, 1, 2);
        const QDate empty(2008, 1, 5);
        const QDate last(2008, 1, 10);
        QTest::newRow("next day") << first << DayMove::NextDay << second;
        QTest::newRow("next day onto a day without recordings")
            << QDate(2008, 1, 4) << DayMove::NextDay << empty;
        QTest::newRow("previous day at the first stays") << first << DayMove::PreviousDay << first;
        QTest::newRow("next day at the last stays") << last << DayMove::NextDay << last;
        QTest::newRow("next recorded day skips the empty days")
            << second << DayMove::NextRecordedDay << last;
        QTest::newRow("previous recorded day from an empty day")
            << empty << DayMove::PreviousRecordedDay << second;
        QTest::newRow("no later recorded day stays") << last << DayMove::NextRecordedDay << last;
        QTest::newRow("no earlier recorded day stays")
            << first << DayMove::PreviousRecordedDay << first;
        QTest::newRow("home") << empty << DayMove::FirstDay << first;
        QTest::newRow("end") << empty << DayMove::LastDay << last;
        // The cursor is brought to the nearest end first and moved afterwards: 24 December becomes
        // 1 January, and the next day is the 2nd. In the row after this one, 2009 becomes the 10th
        // and then the 9th.
        QTest::newRow("a day before the timeline starts from its first")
            << QDate(2007, 12, 24) << DayMove::NextDay << second;
        QTest::newRow("a day after the timeline starts from its last")
            << QDate(2009, 1, 1) << DayMove::PreviousDay << QDate(2008, 1, 9);
    }
    void theDayCursorMovesWithinTheDays() {
        QFETCH(QDate, from);
        QFETCH(DayMove, move);
        QFETCH(QDate, to);
        // The days are handed over unsorted, so the ends of the list are not the ends of the
        // timeline.
        const Timeline timeline(
            recordingsOn({QDate(2008, 1, 10), QDate(2008, 1, 1), QDate(2008, 1, 2)}), Area);
        QCOMPARE(timeline.movedDay(from, move), std::optional<QDate>(to));
    }

    void anEmptyTimelineHasNoCursor() {
        const Timeline timeline({}, Area);
        QCOMPARE(timeline.movedDay(QDate(2008, 1, 1), DayMove::NextDay), std::nullopt);
        QCOMPARE(timeline.nearestDay(QDate(2008, 1, 1)), std::nullopt);
        QVERIFY(axisLabels(timeline, sixPixelsEach).isEmpty());
    }

    // The dates along the axis, as dense as six pixels a character allows. Whatever the
    // spacing, no text touches the next or leaves the area.
    void datesAlongTheAxis_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("every day, the year on the first")
            << QDate(2008, 1, 1) << QDate(2008, 1, 3) << 307
            << QStringList{u"2008/01/01"_s, u"01/02"_s, u"01/03"_s};
        QTest::newRow("the year again where it changes")
            << QDate(2007, 12, 30) << QDate(2008, 1, 2) << 407
            << QStringList{u"2007/12/30"_s, u"12/31"_s, u"2008/01/01"_s, u"01/02"_s};
        // 240 pixels over six days give 40 a day. A full date of 60 would run into the next day's
        // text, while a step of two days leaves 80.
        QTest::newRow("every other day") << QDate(2008, 1, 1) << QDate(2008, 1, 6) << 247
                                         << QStringList{u"2008/01/01"_s, u"01/03"_s, u"01/05"_s};
        QTest::newRow("every week") << QDate(2008, 1, 1) << QDate(2008, 1, 20) << 207
                                    << QStringList{u"2008/01/01"_s, u"01/08"_s, u"01/15"_s};
        // 300 pixels over 158 days are about 1.9 a day, so a week has some 13 pixels and a month
        // nearly 60, enough for the 42 of a year and month. January gets no text because its first
        // day lies before the timeline.
        QTest::newRow("months, from the first whole one")
            << QDate(2008, 1, 15) << QDate(2008, 6, 20) << 307
            << QStringList{u"2008/02"_s, u"2008/03"_s, u"2008/04"_s, u"2008/05"_s, u"2008/06"_s};
        QTest::newRow("every other year")
            << QDate(2001, 1, 1) << QDate(2010, 12, 31) << 307
            << QStringList{u"2002"_s, u"2004"_s, u"2006"_s, u"2008"_s, u"2010"_s};
        // The full date needs 60 of these 67 pixels and leaves no room for a second text. At 50
        // only the 42 of a year and month fit, and at 20 not even the 24 of a bare year.
        QTest::newRow("a narrow strip names only the first day")
            << QDate(2008, 1, 1) << QDate(2008, 1, 3) << 67 << QStringList{u"2008/01/01"_s};
        QTest::newRow("narrower, the month")
            << QDate(2008, 1, 1) << QDate(2008, 1, 3) << 50 << QStringList{u"2008/01"_s};
        QTest::newRow("too narrow for any date")
            << QDate(2008, 1, 1) << QDate(2008, 1, 3) << 20 << QStringList{};
    }
    void datesAlongTheAxis() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(int, width);
        QFETCH(QStringList, texts);
        const Timeline timeline(recordingsOn({first, last}), QSize(width, 20));
        const QList<AxisLabel> labels = axisLabels(timeline, sixPixelsEach);
        QStringList shown;
        // The first column the next text may take. Starting at 0 also rejects a text that begins
        // left of the area, and the + 1 added below asks for a clear column between two texts.
        int freeFrom = 0;
        for (const AxisLabel& label : labels) {
            shown.append(label.text);
            QCOMPARE(label.x, timeline.xOfDay(label.day));
            QVERIFY2(label.left >= freeFrom, qPrintable(label.text));
            freeFrom = label.left + sixPixelsEach(label.text) + 1;
            QVERIFY2(freeFrom - 1 <= width, qPrintable(label.text));
        }
        QCOMPARE(shown, texts);
    }

    // Equal days give a single date, different ones a span with the earlier day first, even when
    // they are passed the other way round.
    void tipsNameTheDaysAndTheirCount() {
        QCOMPARE(timelineDaysText(QDate(2008, 6, 1), QDate(2008, 6, 1), 3), u"2008/06/01：3 件"_s);
        QCOMPARE(timelineDaysText(QDate(2008, 6, 9), QDate(2008, 6, 1), 0),
                 u"2008/06/01 〜 2008/06/09：0 件"_s);
    }

    // A single day takes the whole strip. Column 0 lies in the left margin and Area.width() one
    // past the last column, and both still answer with that day.
    void oneRecordingFillsItsDay() {
        const Timeline timeline({recordingAt(u"2008:05:02 21:36:17"_s, 1.8)}, Area);
        QCOMPARE(timeline.marks().size(), 1);
        QCOMPARE(timeline.dayAt(0), std::optional<QDate>(QDate(2008, 5, 2)));
        QCOMPARE(timeline.dayAt(Area.width()), std::optional<QDate>(QDate(2008, 5, 2)));
    }
};

// No window or font is made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTimeline)
#include "test_timeline.moc"
