#include "rendering/timeline.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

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
        QCOMPARE(marks[0].height, 20);
    }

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

    void aDraggedSpanTakesItsDaysEitherWay() {
        const Timeline timeline(threeDays(), Area);
        for (const auto& [x0, x1] : {std::pair{160, 290}, std::pair{290, 160}}) {
            const RecordingFilter filter = timeline.filterForSpan(x0, x1);
            QCOMPARE(filter.from, std::optional<QDate>(QDate(2008, 1, 2)));
            QCOMPARE(filter.to, std::optional<QDate>(QDate(2008, 1, 3)));
        }
    }

    void anUndatedListHasNoTimeline() {
        const Timeline timeline({recordingAt(QString(), 1.0)}, Area);
        QVERIFY(timeline.isEmpty());
        QCOMPARE(timeline.dayAt(10), std::nullopt);
        QCOMPARE(timeline.filterForClick(10), RecordingFilter{});
    }

    void oneRecordingFillsItsDay() {
        const Timeline timeline({recordingAt(u"2008:05:02 21:36:17"_s, 1.8)}, Area);
        QCOMPARE(timeline.marks().size(), 1);
        QCOMPARE(timeline.dayAt(0), std::optional<QDate>(QDate(2008, 5, 2)));
        QCOMPARE(timeline.dayAt(Area.width()), std::optional<QDate>(QDate(2008, 5, 2)));
    }
};

QTEST_GUILESS_MAIN(TestTimeline)
#include "test_timeline.moc"
