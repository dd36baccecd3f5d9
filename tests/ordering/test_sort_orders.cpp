/*
 * Checks the seven sort orders, marked A to G in the row names, and the rule that entries without
 * a first frame go to the end. Fixtures are short lists of entries that listOf() turns into
 * recordings; after sorting, namesOf() reads the folder names back out of the frame paths for
 * comparison. The order of equal entries is part of what is expected, because one sort is meant to
 * build on the one before. Sorting also takes the current frame path, and an empty one must leave
 * the list untouched.
 */
#include "ordering/sort_orders.h"
#include "recording/frame_info.h"

#include <QTest>
#include <algorithm>
#include <tuple>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

// These are the texts that listOf() hands to triggerKindOf(), so the fixtures give a kind as text
// and not as the enum value.
const QString Shock = ShockKindText;
const QString Switch = SwitchKindText;

// One entry of a fixture list; an empty name is an entry not in use.
struct Entry {
    // The defaults let a row give only what its order looks at: {u"a"_s} is a recording with peak
    // 0 and no kind or date, and {} is an unused entry.
    QString name;
    double peak = 0;
    QString kind{};
    QString date{};
};

// An empty name gives an empty path, and the empty path is what marks an entry as unused.
QString pathOf(const QString& name) {
    return name.isEmpty() ? QString() : u"/media/card/VX350/record/"_s + name + u"/djpeg001.jpg"_s;
}

// Undoes pathOf(): the file name is the last section and the folder name the one before it. An
// empty path gives an empty name.
QString nameOf(const QString& path) {
    return path.section(QLatin1Char('/'), -2, -2);
}

// The entries in the order a scan leaves them.
Recordings listOf(const QList<Entry>& entries) {
    Recordings list;
    for (const Entry& entry : entries) {
        // Unused entries go through here too and keep their peak, kind and date, so a test can
        // leave old values in an entry without a frame.
        Recording recording = recordingOfFirstFrame(pathOf(entry.name));
        recording.peakG = entry.peak;
        recording.triggerKind = triggerKindOf(entry.kind);
        recording.captureDate = entry.date;
        list.append(recording);
    }
    return list;
}

// The folder names of the first count entries; "" for an entry without a frame and past the end.
QStringList namesOf(const Recordings& list, qsizetype count) {
    QStringList names;
    // The count may be larger than the list, since value() returns a default recording past the
    // end. Four entries read with a count of 6 give two empty names at the end.
    for (qsizetype i = 0; i < count; ++i)
        names.append(nameOf(list.value(i).firstFramePath));
    return names;
}

// Gives two lists the same order before they are compared. Peak and date break ties because unused
// entries all share the empty path.
bool byFramePath(const Recording& a, const Recording& b) {
    return std::tie(a.firstFramePath, a.peakG, a.captureDate) <
           std::tie(b.firstFramePath, b.peakG, b.captureDate);
}

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(movra::SortOrder)

class TestSortOrders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orders_data() {
        QTest::addColumn<SortOrder>("order");
        QTest::addColumn<QList<Entry>>("entries");
        // Each row lists six names, as orders() reads six; {} stands for an unused entry or a
        // place past the end of the list.
        QTest::addColumn<QStringList>("expected"); // names of indices 0 to 5

        const QList<Entry> names{{u"beta"_s, 1, Shock, {}},
                                 {u"Alpha"_s, 1, Shock, {}},
                                 {u"alpha"_s, 1, Shock, {}},
                                 {u"Gamma"_s, 1, Shock, {}}};
        QTest::newRow("A: names ascending, case ignored, ties keep their order")
            << SortOrder::NameAscending << names
            << QStringList{u"Alpha"_s, u"alpha"_s, u"beta"_s, u"Gamma"_s, {}, {}};
        QTest::newRow("A: case-only twins stay as they were")
            << SortOrder::NameAscending << QList<Entry>{{u"ALPHA"_s}, {u"alpha"_s}, {u"Alpha"_s}}
            << QStringList{u"ALPHA"_s, u"alpha"_s, u"Alpha"_s, {}, {}, {}};
        // Alpha stays ahead of alpha here as well, so descending order is not simply ascending
        // order reversed: ties keep the order they came in.
        QTest::newRow("B: names descending")
            << SortOrder::NameDescending << names
            << QStringList{u"Gamma"_s, u"beta"_s, u"Alpha"_s, u"alpha"_s, {}, {}};
        QTest::newRow("A: full-width and half-width letters are one name")
            << SortOrder::NameAscending << QList<Entry>{{u"ｂ"_s}, {u"Ｂ"_s}, {u"a"_s}}
            << QStringList{u"a"_s, u"ｂ"_s, u"Ｂ"_s, {}, {}, {}};

        const QList<Entry> peaks{
            {u"a"_s, 1.0, Shock, {}},
            {u"b"_s, 2.0, Shock, {}},
            {u"c"_s, 1.0, Shock, {}},
            {u"d"_s, 3.0, Shock, {}},
        };
        QTest::newRow("C: largest peak first, equal peaks keep their order")
            << SortOrder::PeakGDescending << peaks
            << QStringList{u"d"_s, u"b"_s, u"a"_s, u"c"_s, {}, {}};
        QTest::newRow("D: smallest peak first")
            << SortOrder::PeakGAscending << peaks
            << QStringList{u"a"_s, u"c"_s, u"b"_s, u"d"_s, {}, {}};

        // The kind outranks the peak: the switch has the largest peak, 2.0, and still comes after
        // the shock with 0.7.
        QTest::newRow("E: shocks by peak, then the switch")
            << SortOrder::TriggerKind
            << QList<Entry>{{u"shock07"_s, 0.7, Shock, {}},
                            {u"switch20"_s, 2.0, Switch, {}},
                            {u"shock15"_s, 1.5, Shock, {}}}
            << QStringList{u"shock15"_s, u"shock07"_s, u"switch20"_s, {}, {}, {}};
        // The kind text with a space at its end is not taken as a switch, so that entry sorts
        // among the shocks by its 0.5, between 2.0 and 0.0.
        QTest::newRow("E: no kind read goes with the shocks; switches by peak")
            << SortOrder::TriggerKind
            << QList<Entry>{{u"sw1"_s, 1.0, Switch, {}},
                            {u"unread"_s, 0.0, {}, {}},
                            {u"sw3"_s, 3.0, Switch, {}},
                            {u"shock2"_s, 2.0, Shock, {}},
                            {u"spaced"_s, 0.5, u"スイッチ "_s, {}}}
            << QStringList{u"shock2"_s, u"spaced"_s, u"unread"_s, u"sw3"_s, u"sw1"_s, {}};

        // Entries b and c are one second apart, so the order has to look at the whole date text,
        // down to the seconds.
        const QList<Entry> dates{
            {u"b"_s, 1, Shock, u"2008:02:07 07:30:25"_s},
            {u"a"_s, 1, Shock, u"2007:11:03 16:22:40"_s},
            {u"nodate"_s, 1, Shock, {}},
            {u"c"_s, 1, Shock, u"2008:02:07 07:30:26"_s},
        };
        QTest::newRow("F: oldest first, a recording without a date first of all")
            << SortOrder::DateAscending << dates
            << QStringList{u"nodate"_s, u"a"_s, u"b"_s, u"c"_s, {}, {}};
        QTest::newRow("G: newest first")
            << SortOrder::DateDescending << dates
            << QStringList{u"c"_s, u"b"_s, u"a"_s, u"nodate"_s, {}, {}};

        // The first entry has no name but keeps a peak of 9.0. Under C it would lead the list if
        // anything but the missing frame path decided that it is unused.
        const QList<Entry> gaps{
            {{}, 9.0, Switch, u"stale"_s}, {u"b"_s, 1, Shock, {}}, {}, {u"a"_s, 2, Shock, {}}};
        QTest::newRow("A: unused entries last")
            << SortOrder::NameAscending << gaps << QStringList{u"a"_s, u"b"_s, {}, {}, {}, {}};
        QTest::newRow("C: unused entries last")
            << SortOrder::PeakGDescending << gaps << QStringList{u"a"_s, u"b"_s, {}, {}, {}, {}};
    }
    void orders() {
        QFETCH(SortOrder, order);
        QFETCH(QList<Entry>, entries);
        QFETCH(QStringList, expected);

        Recordings list = listOf(entries);
        const Recordings before = list;
        // Index 1 holds a named entry in each row, while index 0 is unused in the rows with gaps;
        // an empty path here would stop the sort. value() returns a copy, so the path does not
        // change while the list is reordered.
        orderRecordings(list, order, list.value(1).firstFramePath);
        QCOMPARE(namesOf(list, 6), expected);

        // The same recordings, each whole, none lost or doubled.
        Recordings sorted = list;
        // Sorting both copies by the same rule leaves only the contents to differ, so a recording
        // that was lost, doubled or mixed with another shows up.
        Recordings original = before;
        std::sort(sorted.begin(), sorted.end(), byFramePath);
        std::sort(original.begin(), original.end(), byFramePath);
        QCOMPARE(sorted, original);
    }

    // Equal keys never pass each other, so choosing C after A gives the names in order within
    // each peak.
    void ordersBuildOnEachOther() {
        Recordings list = listOf({{u"c"_s, 1.0, Shock, {}},
                                  {u"a"_s, 2.0, Switch, {}},
                                  {u"b"_s, 1.0, Switch, {}},
                                  {u"d"_s, 2.0, Shock, {}}});
        // Copied before the first sort, because list[0] holds another recording afterwards.
        const QString current = list[0].firstFramePath;
        orderRecordings(list, SortOrder::NameAscending, current);
        // Order A gave a, b, c, d. By peak, a and d (2.0) come before b and c (1.0), and each pair
        // keeps its order by name.
        orderRecordings(list, SortOrder::PeakGDescending, current);
        QCOMPARE(namesOf(list, 6), (QStringList{u"a"_s, u"d"_s, u"b"_s, u"c"_s, {}, {}}));
        // The shocks come first by peak, d (2.0) and c (1.0), then the switches a (2.0) and b
        // (1.0).
        orderRecordings(list, SortOrder::TriggerKind, current);
        QCOMPARE(namesOf(list, 6), (QStringList{u"d"_s, u"c"_s, u"a"_s, u"b"_s, {}, {}}));
    }

    // An empty currentFramePath means the scan found no recording: the tables stay as they are.
    void noRecordingNothingMoves() {
        // Walks the orders by number, which needs the numbers from first to last to have no holes,
        // as each one is cast back to a SortOrder.
        for (int order = sortOrderNumber(FirstSortOrder); order <= sortOrderNumber(LastSortOrder);
             ++order) {
            // The unused entry in front and b ahead of a would both move in a sort by name, so an
            // unchanged list shows that the sort was skipped.
            Recordings list = listOf({{}, {u"b"_s, 1, Switch, u"2"_s}, {u"a"_s, 2, Shock, u"1"_s}});
            const Recordings before = list;
            orderRecordings(list, static_cast<SortOrder>(order), QString());
            QCOMPARE(list, before);
        }
    }

    void threeRecordingsAmongUnusedEntries() {
        Recordings list = listOf({{}, {u"c"_s}, {}, {u"a"_s}, {u"b"_s}});
        orderRecordings(list, SortOrder::NameAscending, list[1].firstFramePath);
        QCOMPARE(namesOf(list, 11).mid(0, 3), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        // Places 3 and 4 are the two unused entries, now behind the recordings. From 5 on the
        // index is past the five entries, where value() gives a default recording.
        for (int i = 3; i <= 10; ++i)
            QVERIFY(!hasFirstFrame(list.value(i)));
    }

    void entriesWithoutFrameLast() {
        Recordings list = listOf({{}, {u"b"_s, 1}, {}, {}, {u"a"_s, 2}, {u"c"_s, 3}});
        // This step only moves the gaps: b, a and c keep their order and are not sorted by name.
        moveEntriesWithoutFrameLast(list);
        QCOMPARE(namesOf(list, 6), (QStringList{u"b"_s, u"a"_s, u"c"_s, {}, {}, {}}));
        // The peaks must travel with their names, which shows that whole recordings moved and not
        // just their paths.
        QCOMPARE(list[0].peakG, 1);
        QCOMPARE(list[1].peakG, 2);
        QCOMPARE(list[2].peakG, 3);
    }
};

// Runs with a core application only, which is enough because the tests use no windows.
QTEST_GUILESS_MAIN(TestSortOrders)
#include "test_sort_orders.moc"
