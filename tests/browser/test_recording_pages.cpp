#include "browser/browser.h"
#include "browser/thumbnail_list.h"
#include "browser/thumbnail_sizes.h"
#include "state/viewer_state.h"
#include "support/fake_browser_view.h"
#include "support/fake_platform.h"
#include "support/recording_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace movra::fakes;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

constexpr int DatedRecordings = 120;

// A browser's list of 122 recordings as a scan leaves it: rec001 … rec120, ten a day from
// 1 May 2008 (rec001 … rec010 on the first day), one in four a switch (rec002, rec006 …), peaks
// 0.3 to 3.2 G; then
// und1 and und2, whose first frames carry no capture time. Every first frame is the same small
// picture.
class ListOnDisk {
public:
    ListOnDisk() {
        RecordingSpec spec;
        spec.frameCount = 1;
        QFile written(writeRecording(dir_.filePath(u"picture"_s), spec));
        written.open(QIODevice::ReadOnly);
        const QByteArray picture = written.readAll();
        for (int i = 0; i < DatedRecordings; ++i) {
            Recording recording = add(u"rec%1"_s.arg(i + 1, 3, 10, QLatin1Char('0')), picture);
            const QDateTime at(QDate(2008, 5, 1 + i / 10), QTime(8 + i % 10, 30));
            recording.captureDate = at.toString(u"yyyy:MM:dd HH:mm:ss"_s);
            recording.triggerKind = i % 4 == 1 ? TriggerKind::Switch : TriggerKind::Shock;
            recording.peakG = (3 + i * 7 % 30) / 10.0;
            recordings_.append(recording);
        }
        for (const QString& name : {u"und1"_s, u"und2"_s}) {
            Recording recording = add(name, picture);
            recording.peakG = 2.5;
            recording.triggerKind = TriggerKind::Shock;
            recordings_.append(recording);
        }
    }

    // Made once for all tests: the files are only read.
    static const Recordings& recordings() {
        static const ListOnDisk list;
        return list.recordings_;
    }

private:
    // Written, not copied: a copy syncs every file to the disk.
    Recording add(const QString& name, const QByteArray& picture) const {
        QDir().mkpath(dir_.filePath(name));
        const QString first = dir_.filePath(name + u"/djpeg0001.jpg"_s);
        QFile file(first);
        if (file.open(QIODevice::WriteOnly))
            file.write(picture);
        return recordingOfFirstFrame(first);
    }

    QTemporaryDir dir_;
    Recordings recordings_;
};

// The browser over that list, sorted by name, page 1 shown.
struct PagedList {
    FakePlatform fakes;
    ViewerState state;
    FakeBrowserView view;
    Browser browser{state, fakes.platform(), view};

    PagedList() {
        state.recordings = ListOnDisk::recordings();
        state.player.currentFramePath = state.recordings.first().firstFramePath;
        browser.sortRecordings(SortOrder::NameAscending);
    }

    QStringList rowTexts() const {
        QStringList texts;
        for (const ThumbnailRow& row : view.rows)
            texts.append(row.text);
        return texts;
    }
};

QStringList names(const QString& prefix, int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i)
        list.append(prefix + u"%1"_s.arg(i, 3, 10, QLatin1Char('0')));
    return list;
}

} // namespace

class TestRecordingPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("first") << 1 << names(u"rec"_s, 1, 50);
        QTest::newRow("middle") << 2 << names(u"rec"_s, 51, 100);
        QTest::newRow("last") << 3 << names(u"rec"_s, 101, 120) + QStringList{u"und1"_s, u"und2"_s};
    }
    // Page k shows rows 50(k - 1) + 1 to 50k of the list; each row keeps its recording's index in
    // the whole list, the page bar says where the page stands, and the timeline highlights its
    // rows.
    void pages() {
        QFETCH(int, page);
        QFETCH(QStringList, rows);
        PagedList list;
        list.browser.showPage(page);
        QCOMPARE(list.state.page, page);
        QCOMPARE(list.rowTexts(), rows);
        const qsizetype first = (page - 1) * 50;
        QCOMPARE(list.view.rows.first().tableIndex, first);
        QCOMPARE(list.view.rows.last().tableIndex, first + rows.size() - 1);
        QCOMPARE(list.view.page, (ListPage{page, first, rows.size(), 122, 122}));
        QCOMPARE(list.view.timelineRecordings, list.state.recordings);
        QCOMPARE(list.view.timelineHighlighted.size(), rows.size());
        QVERIFY(list.view.timelineHighlighted.contains(first));
        QVERIFY(!list.view.timelineHighlighted.contains(first + rows.size()));
    }

    // The running numbers go on from the page before: page 3's first thumbnail is number 101.
    void pageNumbersCountOn() {
        PagedList list;
        list.browser.showPage(3);
        const Recordings first{list.state.recordings.value(100)};
        const auto numbered101 = buildThumbnailRows(list.fakes.files, first, 64, {}, 101);
        const auto numbered1 = buildThumbnailRows(list.fakes.files, first, 64);
        QVERIFY(!list.view.rows.first().picture.isNull());
        QCOMPARE(list.view.rows.first().picture, numbered101->first().picture);
        QVERIFY(list.view.rows.first().picture != numbered1->first().picture);
    }

    // A page outside the list, or the page shown, changes nothing.
    void pageOutsideTheList() {
        PagedList list;
        list.browser.showPage(2);
        list.view.calls.clear();
        for (int page : {0, -1, 4, 2})
            list.browser.showPage(page);
        QCOMPARE(list.state.page, 2);
        QVERIFY(list.view.calls.isEmpty());
    }

    // A new sort order shows page 1 of the newly ordered list.
    void sortShowsPageOne() {
        PagedList list;
        list.browser.showPage(3);
        list.browser.sortRecordings(SortOrder::NameDescending);
        QCOMPARE(list.state.page, 1);
        QCOMPARE(
            list.rowTexts(), QStringList({u"und2"_s, u"und1"_s}) + [] {
                QStringList down = names(u"rec"_s, 73, 120);
                std::reverse(down.begin(), down.end());
                return down;
            }());
        QCOMPARE(list.view.page.page, 1);
    }

    void filters_data() {
        QTest::addColumn<RecordingFilter>("filter");
        QTest::addColumn<QStringList>("rows"); // the first rows of page 1
        QTest::addColumn<int>("listed");
        RecordingFilter from;
        from.from = QDate(2008, 5, 12);
        QTest::newRow("from") << from << names(u"rec"_s, 111, 120) << 10;
        RecordingFilter to;
        to.to = QDate(2008, 5, 1);
        QTest::newRow("to") << to << names(u"rec"_s, 1, 10) << 10;
        RecordingFilter shock;
        shock.kind = TriggerKind::Shock;
        QTest::newRow("shock") << shock << QStringList{u"rec001"_s, u"rec003"_s, u"rec004"_s}
                               << 90 + 2;
        RecordingFilter switches;
        switches.kind = TriggerKind::Switch;
        QTest::newRow("switch") << switches << QStringList{u"rec002"_s, u"rec006"_s} << 30;
        RecordingFilter peak;
        peak.minPeakG = 2.95;
        // 3.0 G and more: rec005, rec018, rec022 and every 30th after them; the undated ones peak
        // at 2.5.
        QTest::newRow("least peak")
            << peak << QStringList{u"rec005"_s, u"rec018"_s, u"rec022"_s} << 12;
        RecordingFilter all;
        all.from = QDate(2008, 5, 2);
        all.to = QDate(2008, 5, 3);
        all.kind = TriggerKind::Shock;
        all.minPeakG = 1.0;
        QTest::newRow("combined") << all
                                  << QStringList{u"rec011"_s, u"rec012"_s, u"rec013"_s, u"rec015"_s}
                                  << 12;
    }
    // Each field narrows the list before it is paged; recordings without a capture date stay
    // listed unless a date is asked for, and always count in the total.
    void filters() {
        QFETCH(RecordingFilter, filter);
        QFETCH(QStringList, rows);
        QFETCH(int, listed);
        PagedList list;
        list.browser.showPage(2);
        list.browser.setFilter(filter);
        QCOMPARE(list.state.filter, filter);
        QCOMPARE(list.view.filter, filter);
        QCOMPARE(list.state.page, 1);
        QCOMPARE(list.rowTexts().mid(0, rows.size()), rows);
        QCOMPARE(list.view.page.listed, listed);
        QCOMPARE(list.view.page.total, 122);
        QCOMPARE(list.view.rows.size(), std::min(listed, 50));
        const bool datesAsked = filter.from || filter.to;
        QCOMPARE(list.rowTexts().contains(u"und1"_s),
                 !datesAsked && listed <= 50 && filter.accepts(list.state.recordings[120]));
        // Every row's number follows its place in the filtered list.
        for (const ThumbnailRow& row : list.view.rows)
            QVERIFY(filter.accepts(list.state.recordings[row.tableIndex]));

        list.browser.setFilter({});
        QCOMPARE(list.view.page, (ListPage{1, 0, 50, 122, 122}));
    }

    // The undated recordings are listed (and counted) without a filter and with one that asks no
    // date; the last page holds them.
    void undatedRecordingsAreListed() {
        PagedList list;
        RecordingFilter peak;
        peak.minPeakG = 2.5;
        list.browser.setFilter(peak);
        QVERIFY(list.rowTexts().contains(u"und1"_s));
        QVERIFY(list.rowTexts().contains(u"und2"_s));
    }

    // A from day after the to day asks for days that do not exist: it applies, and the list
    // shows nothing on its one page.
    void reversedDaysSelectNothing() {
        PagedList list;
        list.browser.showPage(2);
        RecordingFilter reversed;
        reversed.from = QDate(2008, 5, 9);
        reversed.to = QDate(2008, 5, 2);
        list.browser.setFilter(reversed);
        QCOMPARE(list.state.filter, reversed);
        QCOMPARE(list.state.page, 1);
        QVERIFY(list.rowTexts().isEmpty());
        QCOMPARE(list.view.page.listed, 0);
        QVERIFY(list.view.page.total > 0);
    }

    // A filter that lets nothing through empties the list and hides the page bar.
    void filterOfNothing() {
        PagedList list;
        RecordingFilter later;
        later.from = QDate(2009, 1, 1);
        list.browser.setFilter(later);
        QVERIFY(list.view.rows.isEmpty());
        QCOMPARE(list.view.page, (ListPage{1, 0, 0, 0, 122}));
        QVERIFY(list.view.timelineHighlighted.isEmpty());
    }

    // A new size rebuilds the rows of the page shown, with their numbers and indexes, marks the
    // size in the menu and remembers it for the next run; the size shown already rebuilds nothing.
    void newSizeKeepsThePage() {
        PagedList list;
        list.browser.showPage(2);
        const QStringList before = list.rowTexts();
        list.browser.setThumbSize(LargestThumbSize, static_cast<int>(list.view.rows.size()));
        QCOMPARE(list.state.thumbSize, LargestThumbSize);
        QCOMPARE(list.view.thumbSize, LargestThumbSize);
        QCOMPARE(list.view.markedThumbSize, LargestThumbSize);
        QCOMPARE(list.rowTexts(), before);
        QCOMPARE(list.view.rows.first().tableIndex, 50);
        QCOMPARE(list.view.rows.first().picture.size(), QSize(LargestThumbSize, LargestThumbSize));
        QCOMPARE(rememberedThumbSize(list.fakes.settings), LargestThumbSize);

        list.view.calls.clear();
        list.browser.setThumbSize(LargestThumbSize, static_cast<int>(list.view.rows.size()));
        list.browser.setThumbSize(100, static_cast<int>(list.view.rows.size())); // not a size
        QVERIFY(list.view.calls.isEmpty());
        QCOMPARE(list.state.thumbSize, LargestThumbSize);
    }
};

QTEST_MAIN(TestRecordingPages)
#include "test_recording_pages.moc"
