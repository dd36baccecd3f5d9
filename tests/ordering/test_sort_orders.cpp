#include "ordering/sort_orders.h"
#include "recording/frame_info.h"

#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

const QString Shock = ShockKindText;
const QString Switch = SwitchKindText;

// One entry of a fixture list; an empty name is an entry not in use.
struct Entry {
    QString name;
    double peak = 0;
    QString kind{};
    QString date{};
};

QString pathOf(const QString& name) {
    return name.isEmpty() ? QString() : u"/media/card/VX350/record/"_s + name + u"/djpeg001.jpg"_s;
}

QString nameOf(const QString& path) {
    return path.section(QLatin1Char('/'), -2, -2);
}

// A list with upper bound u holding the entries from index 0, as a scan leaves it.
RecordingList listOf(const QList<Entry>& entries, int u) {
    RecordingList list;
    list.recreate(u);
    for (int i = 0; i < entries.size(); ++i) {
        list.framePaths[i] = pathOf(entries[i].name);
        list.peakG[i] = entries[i].peak;
        list.triggerKinds[i] = entries[i].kind;
        list.captureDates[i] = entries[i].date;
    }
    list.recordingCount = static_cast<int>(entries.size());
    for (int i = 0; i <= u; ++i) {
        list.savedFramePaths[i] = u"saved%1"_s.arg(i);
        list.playlistPaths[i] = u"playlist%1"_s.arg(i);
        list.playlistPeakG[i] = i;
        list.playlistTriggerKinds[i] = Shock;
    }
    return list;
}

QStringList namesOf(const RecordingList& list) {
    QStringList names;
    for (const QString& path : list.framePaths)
        names.append(nameOf(path));
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestSortOrders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orders_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QStringList>("expected"); // names of indices 0 to 5

        const QList<Entry> names{{u"beta"_s, 1, Shock, {}},
                                 {u"Alpha"_s, 1, Shock, {}},
                                 {u"alpha"_s, 1, Shock, {}},
                                 {u"Gamma"_s, 1, Shock, {}}};
        QTest::newRow("A: names ascending, case ignored, ties keep their order")
            << 1 << names << QStringList{u"Alpha"_s, u"alpha"_s, u"beta"_s, u"Gamma"_s, {}, {}};
        QTest::newRow("A: case-only twins stay as they were")
            << 1 << QList<Entry>{{u"ALPHA"_s}, {u"alpha"_s}, {u"Alpha"_s}}
            << QStringList{u"ALPHA"_s, u"alpha"_s, u"Alpha"_s, {}, {}, {}};
        QTest::newRow("B: names descending")
            << 2 << names << QStringList{u"Gamma"_s, u"beta"_s, u"Alpha"_s, u"alpha"_s, {}, {}};
        QTest::newRow("A: full-width and half-width letters are one name")
            << 1 << QList<Entry>{{u"ｂ"_s}, {u"Ｂ"_s}, {u"a"_s}}
            << QStringList{u"a"_s, u"ｂ"_s, u"Ｂ"_s, {}, {}, {}};

        const QList<Entry> peaks{
            {u"a"_s, 1.0, Shock, {}},
            {u"b"_s, 2.0, Shock, {}},
            {u"c"_s, 1.0, Shock, {}},
            {u"d"_s, 3.0, Shock, {}},
        };
        QTest::newRow("C: largest peak first, equal peaks keep their order")
            << 3 << peaks << QStringList{u"d"_s, u"b"_s, u"a"_s, u"c"_s, {}, {}};
        QTest::newRow("D: smallest peak first")
            << 4 << peaks << QStringList{u"a"_s, u"c"_s, u"b"_s, u"d"_s, {}, {}};

        QTest::newRow("E: shocks by peak, then the switch")
            << 5
            << QList<Entry>{{u"shock07"_s, 0.7, Shock, {}},
                            {u"switch20"_s, 2.0, Switch, {}},
                            {u"shock15"_s, 1.5, Shock, {}}}
            << QStringList{u"shock15"_s, u"shock07"_s, u"switch20"_s, {}, {}, {}};
        QTest::newRow("E: no kind read goes with the shocks; switches by peak")
            << 5
            << QList<Entry>{{u"sw1"_s, 1.0, Switch, {}},
                            {u"unread"_s, 0.0, {}, {}},
                            {u"sw3"_s, 3.0, Switch, {}},
                            {u"shock2"_s, 2.0, Shock, {}},
                            {u"spaced"_s, 0.5, u"スイッチ "_s, {}}}
            << QStringList{u"shock2"_s, u"spaced"_s, u"unread"_s, u"sw3"_s, u"sw1"_s, {}};

        const QList<Entry> dates{
            {u"b"_s, 1, Shock, u"2008:02:07 07:30:25"_s},
            {u"a"_s, 1, Shock, u"2007:11:03 16:22:40"_s},
            {u"nodate"_s, 1, Shock, {}},
            {u"c"_s, 1, Shock, u"2008:02:07 07:30:26"_s},
        };
        QTest::newRow("F: oldest first, a recording without a date first of all")
            << 6 << dates << QStringList{u"nodate"_s, u"a"_s, u"b"_s, u"c"_s, {}, {}};
        QTest::newRow("G: newest first")
            << 7 << dates << QStringList{u"c"_s, u"b"_s, u"a"_s, u"nodate"_s, {}, {}};

        const QList<Entry> gaps{
            {{}, 9.0, Switch, u"stale"_s}, {u"b"_s, 1, Shock, {}}, {}, {u"a"_s, 2, Shock, {}}};
        QTest::newRow("A: unused entries last")
            << 1 << gaps << QStringList{u"a"_s, u"b"_s, {}, {}, {}, {}};
        QTest::newRow("C: unused entries last")
            << 3 << gaps << QStringList{u"a"_s, u"b"_s, {}, {}, {}, {}};

        // A scan never fills the last slot; if something does, the passes leave it out.
        QTest::newRow("A: the last slot stays out of the passes")
            << 1 << QList<Entry>{{u"e"_s}, {u"d"_s}, {u"c"_s}, {u"b"_s}, {}, {u"a"_s}}
            << QStringList{u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"a"_s, {}};

        QTest::newRow("0: nothing moves")
            << 0 << names << QStringList{u"beta"_s, u"Alpha"_s, u"alpha"_s, u"Gamma"_s, {}, {}};
        QTest::newRow("8: nothing moves")
            << 8 << gaps << QStringList{{}, u"b"_s, {}, u"a"_s, {}, {}};
    }
    void orders() {
        QFETCH(int, order);
        QFETCH(QList<Entry>, entries);
        QFETCH(QStringList, expected);

        RecordingList list = listOf(entries, 5);
        const RecordingList before = list;
        QCOMPARE(sortRecordingTables(order, list, list.framePaths.value(1)), isSortOrder(order));
        QCOMPARE(namesOf(list), expected);
        QCOMPARE(list.recordingCount, 5);

        // Every table moved with framePaths; the playlist and the saved copy did not move.
        for (int i = 0; i < list.framePaths.size(); ++i) {
            const QString& path = list.framePaths[i];
            if (path.isEmpty())
                continue;
            const qsizetype from = before.framePaths.indexOf(path);
            QCOMPARE(list.peakG[i], before.peakG[from]);
            QCOMPARE(list.triggerKinds[i], before.triggerKinds[from]);
            QCOMPARE(list.captureDates[i], before.captureDates[from]);
        }
        QCOMPARE(list.savedFramePaths, before.savedFramePaths);
        QCOMPARE(list.playlistPaths, before.playlistPaths);
        QCOMPARE(list.playlistPeakG, before.playlistPeakG);
        QCOMPARE(list.playlistTriggerKinds, before.playlistTriggerKinds);
    }

    // Equal keys never pass each other, so choosing C after A gives the names in order within
    // each peak.
    void ordersBuildOnEachOther() {
        RecordingList list = listOf({{u"c"_s, 1.0, Shock, {}},
                                     {u"a"_s, 2.0, Switch, {}},
                                     {u"b"_s, 1.0, Switch, {}},
                                     {u"d"_s, 2.0, Shock, {}}},
                                    5);
        const QString current = list.framePaths[0];
        sortRecordingTables(sortOrderNumber(SortOrder::NameAscending), list, current);
        sortRecordingTables(sortOrderNumber(SortOrder::PeakGDescending), list, current);
        QCOMPARE(namesOf(list), (QStringList{u"a"_s, u"d"_s, u"b"_s, u"c"_s, {}, {}}));
        sortRecordingTables(sortOrderNumber(SortOrder::TriggerKind), list, current);
        QCOMPARE(namesOf(list), (QStringList{u"d"_s, u"c"_s, u"a"_s, u"b"_s, {}, {}}));
    }

    // An empty currentFramePath means the scan found no recording: the tables stay as they are.
    void noRecordingNothingMoves() {
        for (int order = 1; order <= 7; ++order) {
            RecordingList list =
                listOf({{}, {u"b"_s, 1, Switch, u"2"_s}, {u"a"_s, 2, Shock, u"1"_s}}, 5);
            list.recordingCount = 3;
            const RecordingList before = list;
            QVERIFY(sortRecordingTables(order, list, QString()));
            QCOMPARE(list.framePaths, before.framePaths);
            QCOMPARE(list.peakG, before.peakG);
            QCOMPARE(list.recordingCount, 5);
        }
    }

    void threeRecordingsInElevenSlots() {
        RecordingList list = listOf({{}, {u"c"_s}, {}, {u"a"_s}, {u"b"_s}}, 10);
        sortRecordingTables(sortOrderNumber(SortOrder::NameAscending), list, list.framePaths[1]);
        QCOMPARE(list.recordingCount, 10);
        QCOMPARE(namesOf(list).mid(0, 3), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        for (int i = 3; i <= 10; ++i)
            QVERIFY(list.framePaths[i].isEmpty());
    }

    void moveEmptyToEnd() {
        RecordingList list = listOf({{}, {u"b"_s, 1}, {}, {}, {u"a"_s, 2}, {u"c"_s, 3}}, 5);
        movra::moveEmptyToEnd(list);
        QCOMPARE(namesOf(list), (QStringList{u"b"_s, u"a"_s, u"c"_s, {}, {}, {}}));
        QCOMPARE(list.peakG.mid(0, 3), (QList<double>{1, 2, 3}));
    }
};

QTEST_GUILESS_MAIN(TestSortOrders)
#include "test_sort_orders.moc"
