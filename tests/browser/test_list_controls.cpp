/*
 * Exercises the filter row, the page bar and the timeline strip as a user would, by typing,
 * clicking, dragging and pressing keys, and checks what they display and which signals they send.
 * The filter row and the strip both speak in RecordingFilter values: the row builds one from its
 * fields, and the strip takes a base filter and answers with a copy narrowed to certain days. Each
 * test builds its own widgets, so the tests share no state and can run in any order. Displayed
 * texts are compared literally, so rewording a label or tooltip means changing the expectation
 * here too.
 */
#include "support/mouse.h"
#include "widgets/list_controls.h"
#include "widgets/timeline_strip.h"

#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace movra;
using namespace Qt::StringLiterals;

// RecordingFilter travels inside QVariant here, both as a spied signal argument and as a column of
// a data table. The macro belongs at global scope, outside any namespace, hence the fully
// qualified name.
Q_DECLARE_METATYPE(movra::RecordingFilter)

namespace {

// Looks a control up by object name, so the names used in these tests are part of each widget's
// contract. findChild gives null when either the name or the type does not match; the assertion
// stops there instead of at a later dereference.
template <typename T> T* child(QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    Q_ASSERT(found);
    return found;
}

// Dates are written with colons, as in "2008:01:01 08:00:00"; an empty string makes an undated
// recording.
Recording recordingAt(const QString& captureDate) {
    Recording recording;
    recording.captureDate = captureDate;
    return recording;
}

// Four recordings on 1 (two), 3 and 9 January 2008, on a strip whose days are 100 pixels wide.
void fillNineDays(TimelineStrip& strip) {
    // The axis runs from the first recorded day to the last, both included, so 1 to 9 January
    // needs nine day widths and not eight. The pixel positions in the tests rely on this: x = 50
    // lies in 1 January, 160 in 2 January and 250 in 3 January.
    strip.resize(9 * 100 + 7, strip.sizeHint().height());
    strip.setRecordings(
        {recordingAt(u"2008:01:01 08:00:00"_s), recordingAt(u"2008:01:01 18:00:00"_s),
         recordingAt(u"2008:01:03 12:00:00"_s), recordingAt(u"2008:01:09 12:00:00"_s)});
}

// setText alone does not emit editingFinished, so the signal is emitted by hand to stand for the
// user leaving the field.
void typeDay(QWidget& row, const QString& field, const QString& text) {
    auto* edit = child<QLineEdit>(row, field);
    edit->setText(text);
    Q_EMIT edit->editingFinished();
}

} // namespace

// Qt Test runs each private slot as a test, except initTestCase, which runs once before them, and
// slots ending in _data, which fill the table for the test of the same name.
class TestListControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<RecordingFilter>(); }

    void eachFieldOfTheFilterRowApplies() {
        FilterRow row;
        QSignalSpy changed(&row, &FilterRow::filterChanged);
        typeDay(row, u"FilterFrom"_s, u"2008-01-15"_s);
        typeDay(row, u"FilterTo"_s, u"2008-01-16"_s);
        child<QComboBox>(row, u"FilterKind"_s)->setCurrentIndex(2);
        child<QDoubleSpinBox>(row, u"FilterMinPeak"_s)->setValue(1.5);
        // One signal for each of the four edits. The count is taken before the clear button is
        // pressed; after that only the last signal is compared, so clearing may send one signal or
        // several.
        QCOMPARE(changed.size(), 4);
        const RecordingFilter expected{QDate(2008, 1, 15), QDate(2008, 1, 16), TriggerKind::Switch,
                                       1.5};
        QCOMPARE(row.filter(), expected);
        QCOMPARE(changed.last().at(0).value<RecordingFilter>(), expected);

        row.setCounts(12, 236);
        QCOMPARE(child<QLabel>(row, u"FilterCount"_s)->text(), u"236 件中 12 件"_s);

        child<QPushButton>(row, u"FilterClear"_s)->click();
        QCOMPARE(row.filter(), RecordingFilter{});
        QCOMPARE(changed.last().at(0).value<RecordingFilter>(), RecordingFilter{});
        // With every recording matching, the label drops the "of" form and gives the total alone.
        row.setCounts(236, 236);
        QCOMPARE(child<QLabel>(row, u"FilterCount"_s)->text(), u"236 件"_s);
    }

    // A day the field cannot read is marked with its reason and left out while the other fields
    // apply; a backwards range is applied and says why nothing is shown.
    void wrongDaysSayWhy_data() {
        // Values streamed into a row must follow the order of these columns, while the test
        // fetches them by column name.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<RecordingFilter>("applied");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("fromMarked");
        QTest::addColumn<bool>("toMarked");
        const QDate jan31(2008, 1, 31), feb1(2008, 2, 1);
        // Every expected filter carries this peak, which the test sets before typing any day. A
        // bad day that discarded the other fields would therefore show up as a missing 1.5.
        const double peak = 1.5;
        QTest::newRow("slashes are a day")
            << u"2008/02/01"_s << QString() << RecordingFilter{feb1, {}, {}, peak} << QString()
            << false << false;
        QTest::newRow("from after to")
            << u"2008-02-01"_s << u"2008-01-31"_s << RecordingFilter{feb1, jan31, {}, peak}
            << u"開始日が終了日より後になっています"_s << true << true;
        // 2008-02-30 has the right shape but February 2008 ends on the 29th. The start day stays
        // unset, the valid end day still applies, and only the start field is marked.
        QTest::newRow("no such day")
            << u"2008-02-30"_s << u"2008-01-31"_s << RecordingFilter{{}, jan31, {}, peak}
            << u"開始日 2008-02-30 という日はありません"_s << true << false;
        QTest::newRow("words")
            << QString() << u"abc"_s << RecordingFilter{{}, {}, {}, peak}
            << u"終了日「abc」は日付ではありません（2008-06-01 か 2008/06/01 の形で入力します）"_s
            << false << true;
    }
    void wrongDaysSayWhy() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(RecordingFilter, applied);
        QFETCH(QString, problem);
        QFETCH(bool, fromMarked);
        QFETCH(bool, toMarked);
        FilterRow row;
        QSignalSpy changed(&row, &FilterRow::filterChanged);
        child<QDoubleSpinBox>(row, u"FilterMinPeak"_s)->setValue(1.5);
        typeDay(row, u"FilterTo"_s, to);
        typeDay(row, u"FilterFrom"_s, from);

        QCOMPARE(row.filter(), applied);
        QCOMPARE(changed.last().at(0).value<RecordingFilter>(), applied);
        QCOMPARE(child<QLabel>(row, u"FilterProblem"_s)->text(), problem);
        // A backwards range counts as invalid here even though both of its days are in the applied
        // filter.
        QCOMPARE(row.fieldsValid(), problem.isEmpty());
        auto* fromField = child<QLineEdit>(row, u"FilterFrom"_s);
        auto* toField = child<QLineEdit>(row, u"FilterTo"_s);
        QCOMPARE(fromField->property("invalid").toBool(), fromMarked);
        QCOMPARE(toField->property("invalid").toBool(), toMarked);
        if (fromMarked)
            QCOMPARE(fromField->toolTip(), problem);

        // The browser echoes the filter applied: what was typed stays, a wrong day too.
        const QString fromText = fromField->text();
        const QString toText = toField->text();
        // The filter alone cannot restore the text: for "2008-02-30" its start day is empty, and
        // for "2008/02/01" it holds a date without the slashes. Rewriting the fields from it would
        // lose what the user typed.
        row.setFilter(row.filter());
        QCOMPARE(fromField->text(), fromText);
        QCOMPARE(toField->text(), toText);
        QCOMPARE(fromField->property("invalid").toBool(), fromMarked);

        // Mended: the marks and the reason go.
        typeDay(row, u"FilterFrom"_s, QString());
        typeDay(row, u"FilterTo"_s, QString());
        QVERIFY(!fromField->property("invalid").toBool());
        QVERIFY(!toField->property("invalid").toBool());
        QCOMPARE(child<QLabel>(row, u"FilterProblem"_s)->text(), QString());
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments. Emptying the day fields leaves the peak in place, unlike the clear
        // button below, which resets that too.
        QCOMPARE(row.filter(), (RecordingFilter{{}, {}, {}, 1.5}));

        // クリア empties every field, a wrong day that applied nothing too.
        typeDay(row, u"FilterTo"_s, to);
        typeDay(row, u"FilterFrom"_s, from);
        child<QPushButton>(row, u"FilterClear"_s)->click();
        QCOMPARE(fromField->text(), QString());
        QCOMPARE(toField->text(), QString());
        QCOMPARE(child<QLabel>(row, u"FilterProblem"_s)->text(), QString());
        QCOMPARE(row.filter(), RecordingFilter{});
    }

    void thePageBarNamesItsRowsAndStopsAtTheEnds() {
        PageBar bar;
        QSignalSpy requested(&bar, &PageBar::pageRequested);
        auto* range = child<QLabel>(bar, u"PageRange"_s);
        auto* previous = child<QPushButton>(bar, u"PagePrevious"_s);
        auto* next = child<QPushButton>(bar, u"PageNext"_s);

        // Pages hold 50 rows, so 236 recordings make five pages. Page 5 starts at 4 × 50 + 1 = 201
        // and its end is cut from 250 to 236.
        bar.setPage(1, 236);
        QCOMPARE(range->text(), u"1–50 / 236"_s);
        QVERIFY(!previous->isEnabled());
        next->click();
        QCOMPARE(requested.last().at(0).toInt(), 2);

        bar.setPage(5, 236);
        QCOMPARE(range->text(), u"201–236 / 236"_s);
        QVERIFY(!next->isEnabled());
        previous->click();
        QCOMPARE(requested.last().at(0).toInt(), 4);

        bar.setPage(1, 50);
        QVERIFY(bar.isHidden()); // one page: no bar
    }

    void aClickOnTheTimelineAsksForThatDay() {
        TimelineStrip strip;
        // Three days, 1 to 3 January, at 100 pixels each plus the same 7 pixels as in
        // fillNineDays. The click at x = 160 thus falls on 2 January, a day without recordings,
        // which can still be asked for.
        strip.resize(307, 28);
        Recording a;
        a.captureDate = u"2008:01:01 12:00:00"_s;
        Recording b;
        b.captureDate = u"2008:01:03 18:00:00"_s;
        strip.setRecordings({a, b});
        RecordingFilter base;
        base.minPeakG = 1.0;
        strip.setBaseFilter(base);
        QSignalSpy requested(&strip, &TimelineStrip::filterRequested);
        QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(160, 10));
        QCOMPARE(requested.size(), 1);
        const auto filter = requested.last().at(0).value<RecordingFilter>();
        QCOMPARE(filter.from, std::optional<QDate>(QDate(2008, 1, 2)));
        QCOMPARE(filter.to, std::optional<QDate>(QDate(2008, 1, 2)));
        QCOMPARE(filter.minPeakG, std::optional<double>(1.0));
    }

    // From the keyboard the strip is a day cursor. It starts on the day the filter asks for and
    // stays on the timeline's days; a screen reader hears of each day and its count.
    void theTimelinesDayCursor_data() {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QString>("day"); // what the strip says of its cursor
        const QKeyCombination left(Qt::Key_Left);
        const QKeyCombination right(Qt::Key_Right);
        QTest::newRow("starts on the filter's day")
            << QList<QKeyCombination>{} << u"2008/01/03：1 件"_s;
        QTest::newRow("a day on") << QList{right} << u"2008/01/04：0 件"_s;
        // From 3 January two steps reach 1 January; the third must leave the cursor there.
        QTest::newRow("back past the first day")
            << QList{left, left, left} << u"2008/01/01：2 件"_s;
        QTest::newRow("Ctrl+→ to the next day with recordings")
            << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_Right)} << u"2008/01/09：1 件"_s;
        // Two steps right lead to 5 January; the jump back passes the empty 4 January and lands on
        // the 3rd.
        QTest::newRow("Ctrl+← from an empty day")
            << QList{right, right, QKeyCombination(Qt::ControlModifier, Qt::Key_Left)}
            << u"2008/01/03：1 件"_s;
        QTest::newRow("End") << QList{QKeyCombination(Qt::Key_End)} << u"2008/01/09：1 件"_s;
        QTest::newRow("Home") << QList{QKeyCombination(Qt::Key_Home)} << u"2008/01/01：2 件"_s;
    }
    void theTimelinesDayCursor() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, day);
        TimelineStrip strip;
        fillNineDays(strip);
        RecordingFilter base;
        base.from = QDate(2008, 1, 3);
        base.minPeakG = 1.0;
        strip.setBaseFilter(base);
        strip.show();
        strip.activateWindow();
        // A widget only gets keyboard focus while its window is active, so this wait has to come
        // before setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&strip));
        strip.setFocus(Qt::TabFocusReason);
        for (const QKeyCombination key : keys)
            QTest::keyClick(&strip, key.key(), key.keyboardModifiers());
        // What a screen reader reads of the strip (Qt tells it of each change).
        QCOMPARE(QAccessible::queryAccessibleInterface(&strip)->text(QAccessible::Description),
                 day);

        // Enter asks for the cursor's day as a click on it does, the filter's other fields kept.
        QSignalSpy requested(&strip, &TimelineStrip::filterRequested);
        QTest::keyClick(&strip, Qt::Key_Return);
        // The spy is created after the cursor keys were sent, so this counts Enter's request
        // alone.
        QCOMPARE(requested.size(), 1);
        const auto filter = requested.last().at(0).value<RecordingFilter>();
        // Both ends become the cursor's day, replacing the base filter's start of 3 January when
        // the cursor has moved.
        QCOMPARE(filter.from, strip.cursorDay());
        QCOMPARE(filter.to, strip.cursorDay());
        QCOMPARE(filter.minPeakG, std::optional<double>(1.0));

        // Drawn for the keyboard's user; a click is the mouse's, and hides it.
        QVERIFY(strip.cursorShown());
        fixtures::sendMouse(&strip, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton,
                            Qt::LeftButton);
        QVERIFY(!strip.cursorShown());
    }

    // The tip names the day under the pointer and its count; while a span is dragged, the span's
    // days and theirs.
    void theTimelinesTips() {
        TimelineStrip strip;
        fillNineDays(strip);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const QPoint onDay2(160, 10);
        // The help event is sent directly, so the test does not wait for the hover delay. Only the
        // tip's first line is compared here; the drag's tip further down is compared whole.
        QHelpEvent hover(QEvent::ToolTip, onDay2, strip.mapToGlobal(onDay2));
        QCoreApplication::sendEvent(&strip, &hover);
        QCOMPARE(QToolTip::text().section(u'\n', 0, 0), u"2008/01/02：0 件"_s);
        const QPoint onFirstMarks(53, 10);
        QHelpEvent hoverMarks(QEvent::ToolTip, onFirstMarks, strip.mapToGlobal(onFirstMarks));
        QCoreApplication::sendEvent(&strip, &hoverMarks);
        QCOMPARE(QToolTip::text().section(u'\n', 0, 0), u"2008/01/01：2 件"_s);

        using fixtures::sendMouse;
        sendMouse(&strip, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton, Qt::LeftButton);
        // A move event names no button of its own; the held left button in the last argument is
        // what makes it a drag. From x = 50 to 250 it spans three days with 2 + 0 + 1 = 3
        // recordings.
        sendMouse(&strip, QEvent::MouseMove, {250, 10}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(QToolTip::text(), u"2008/01/01 〜 2008/01/03：3 件"_s);
        QSignalSpy requested(&strip, &TimelineStrip::filterRequested);
        sendMouse(&strip, QEvent::MouseButtonRelease, {250, 10}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(requested.size(), 1);
        // After the release the cursor stands on the day where the drag began.
        QCOMPARE(strip.cursorDay(), std::optional<QDate>(QDate(2008, 1, 1)));
    }

    // The dates along the axis stand under the marks, inside the strip.
    void theTimelineNamesItsDates() {
        TimelineStrip strip;
        fillNineDays(strip);
        const QList<AxisLabel> labels = strip.axisLabels();
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first().text, u"2008/01/01"_s);
        QCOMPARE(labels.first().x, strip.timeline().xOfDay(QDate(2008, 1, 1)));
        // The marks' area must be lower than the strip's preferred height, which leaves room for
        // the dates.
        QVERIFY(strip.timeline().area().height() < strip.sizeHint().height());
    }

    // A strip without a dated recording is no stop for Tab.
    void anEmptyTimelineTakesNoFocus() {
        TimelineStrip strip;
        // The list is not empty, but its one recording has no date. The focus policy depends on
        // dated recordings and must change again when setRecordings brings some.
        strip.setRecordings({recordingAt(QString())});
        QCOMPARE(strip.focusPolicy(), Qt::NoFocus);
        fillNineDays(strip);
        QCOMPARE(strip.focusPolicy(), Qt::StrongFocus);
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestListControls)
#include "test_list_controls.moc"
