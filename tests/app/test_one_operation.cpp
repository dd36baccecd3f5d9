/*
 * Runs viewer operations against fakes and injects user input while an operation is letting
 * pending events run. A Program holds one started viewer and hooks the fake event pump, so that a
 * test's input fires once from inside the operation. The functions operations() and inputs() build
 * tables of callbacks that the data-driven tests pick from by index. The main test runs the same
 * operation on two programs, one undisturbed and one with the input, and compares their text
 * snapshots. Preparation has to finish before the input is armed, otherwise its own pending events
 * could use the input up.
 */
#include "app/viewer.h"
#include "support/started_viewer.h"
#include "windows/graph_area.h"
#include "windows/version_box.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// At least three are needed: one operation selects row 2, while openTwoRecordings takes rows 0 and
// 1.
const QStringList DesktopRecordings{u"20080101_000001"_s, u"20080101_000002"_s,
                                    u"20080101_000003"_s};
// Two names against the desktop's three, none shared, so a row count or a folder tells which place
// a list came from.
const QStringList CardRecordings{u"20080301_101010"_s, u"20080302_202020"_s};
constexpr int FramesPerRecording = 4;

// The program on a desktop of three recordings, with a card of two more in a removable drive.
struct Program {
    StartedViewer s{DesktopRecordings, FramesPerRecording};
    QTemporaryDir card;
    // Runs once, inside the first pending-events call of the operation under test.
    std::function<void()> input;
    bool inputDelivered = false;
    bool gateWasBusy = false;

    Program() {
        for (const QString& name : CardRecordings)
            writeRecording(card.filePath(u"VX350/record/"_s + name),
                           colourfulRecording(FramesPerRecording));
        s.fakes.drives.drives.append({card.path() + u'/', true});
        // Comes after the card was appended, so that the roots handed to the browser include it.
        s.browser.setDrives(s.fakes.drives.roots());
        // Starts away from the card, so that the drive change input, which picks the card, is a
        // real change.
        s.browser.setDrive(u"/"_s, BrowserWindow::DriveChange::Quiet);
        // The hook captures this, so a Program must stay where it was built; its QTemporaryDir
        // member already rules out copying.
        s.fakes.events.onProcessPending = [this] {
            // A program that runs undisturbed leaves input empty, and calling an empty
            // std::function would throw.
            if (!input || inputDelivered)
                return;
            // Set before the call: if the input lets pending events run itself, this hook is
            // entered again and must not deliver a second time.
            inputDelivered = true;
            // Read before the input acts, so the flag shows the gate as the operation holds it and
            // not as the input may leave it.
            gateWasBusy = s.viewer.gate().busy();
            input();
        };
    }

    ViewerState& state() { return s.viewer.state(); }

    // Two desktop recordings handed to the player, which shows the first, idle.
    void openTwoRecordings() {
        s.browser.selectRecordingRow(0);
        s.browser.selectRecordingRow(1);
        s.viewer.handOver().openSelectedRecordings();
    }

    // What the program shows and holds, with the temporary folders named alike in every run.
    QStringList snapshot() {
        // Each Program gets its own temporary folders, so raw paths would differ between two runs
        // that behave alike. The text is taken by value, so the replacement never touches the
        // viewer's state; a path inside the card folder becomes "<card>/VX350/record/...".
        const auto relative = [&](QString text) {
            return text.replace(s.desktop.path(), u"<desktop>"_s).replace(card.path(), u"<card>"_s);
        };
        // A selected row gets an asterisk: rows a, b and c with b selected give "a,b*,c". A
        // changed selection therefore shows up even when the rows stay the same.
        const auto rows = [](const QListWidget* list) {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->item(i)->text() +
                             (list->item(i)->isSelected() ? u"*"_s : u""_s));
            return texts.join(u',');
        };
        // Each recording as one text: first frame, folder, peak, kind and capture date.
        const auto recordings = [&](const Recordings& list) {
            QStringList texts;
            for (const Recording& r : list)
                texts.append(relative(u"%1 %2 %3 %4 %5"_s.arg(r.firstFramePath, r.folder)
                                          .arg(r.peakG)
                                          .arg(int(r.triggerKind))
                                          .arg(r.captureDate)));
            return texts.join(u'|');
        };
        const PlayerState& player = state().player;
        const auto framePaths = [this] {
            QStringList paths;
            for (const RecordedFrame& frame : state().loaded.frames)
                paths.append(frame.path);
            return paths;
        };
        // Boxes stay in the order they were shown, so an input that raised one adds an entry or
        // shifts the others.
        QStringList boxes;
        for (const MessageBoxSpec& box : s.fakes.messages.shown)
            boxes.append(box.title + u':' + box.text);
        // Both runs fill the same positions, so the index at which QCOMPARE reports a difference
        // tells which part of the program diverged. In the "shown" entry the two digits are the
        // browser and then the player, so 10 means that only the browser is visible.
        return {
            recordings(state().recordings),
            recordings(state().scannedRecordings),
            recordings(state().playlist),
            relative(framePaths().join(u'|')),
            u"frames %1 index %2 step %3"_s.arg(state().loaded.frameCount)
                .arg(player.frameIndex)
                .arg(player.playback.playStep()),
            relative(player.currentFramePath),
            relative(state().loaded.folder),
            u"thumbs %1 sort %2"_s.arg(state().thumbSize).arg(sortOrderNumber(state().sortOrder)),
            u"drive "_s + relative(s.browser.drive()),
            boxes.join(u'|'),
            u"browser "_s + rows(s.browser.recordingList()),
            u"player "_s + rows(s.player.playerList()),
            u"shown %1%2"_s.arg(s.browser.isVisible()).arg(s.player.isVisible()),
            u"version boxes %1"_s.arg(s.browser.findChildren<VersionBox*>().size() +
                                      s.player.findChildren<VersionBox*>().size()),
        };
    }
};

// An operation that lets pending events run, started as the user starts it.
struct Operation {
    QString name;
    // Brings the program to the state the operation needs. It runs before the input is armed, so
    // pending events handled here deliver nothing.
    std::function<void(Program&)> prepare;
    std::function<void(Program&)> start;
};

// Builds a new list on each call, in a fixed order, because the tests carry only an index from
// their data function to their body. The callbacks take the Program as an argument, so one
// operation can run on several programs.
QList<Operation> operations() {
    const auto nothing = [](Program&) {};
    return {
        {u"opening recordings"_s, [](Program& p) { p.s.browser.selectRecordingRow(2); },
         [](Program& p) { Q_EMIT p.s.browser.openRequested(); }},
        {u"opening every recording"_s, nothing,
         [](Program& p) { Q_EMIT p.s.browser.toolbarCommand(ToolbarCommand::OpenAll); }},
        {u"folder scan"_s, [](Program& p) { p.state().lastScannedPath.clear(); },
         [](Program& p) { Q_EMIT p.s.browser.folderClicked(); }},
        {u"card search by the toolbar"_s, nothing,
         [](Program& p) { Q_EMIT p.s.browser.toolbarCommand(ToolbarCommand::SearchCard); }},
        {u"card search by the menu"_s, nothing,
         [](Program& p) { Q_EMIT p.s.browser.cardSearchRequested(); }},
        {u"thumbnail size toggle"_s, nothing,
         [](Program& p) { Q_EMIT p.s.browser.toolbarCommand(ToolbarCommand::NextThumbSize); }},
        {u"a click in the player's list"_s, [](Program& p) { p.openTwoRecordings(); },
         [](Program& p) { Q_EMIT p.s.player.listRowClicked(2); }},
        {u"the next recording by F3"_s, [](Program& p) { p.openTwoRecordings(); },
         [](Program& p) { Q_EMIT p.s.player.nextRequested(); }},
        // A recording ends while the browser is shown: the hidden player loads the next one.
        {u"the play loop moving on"_s,
         [](Program& p) {
             p.openTwoRecordings();
             p.s.viewer.transport().togglePlay();
             Q_EMIT p.s.player.openFolderRequested();
             // Puts the index at the frame count, 4 with these recordings, so that the play loop
             // finds the first recording finished without playing it through.
             p.state().player.frameIndex = p.state().loaded.frameCount;
         },
         [](Program& p) {
             // Copied before playing starts, as the condition below compares it with the loaded
             // folder until the loop has moved on.
             const QString second = playlistRecording(p.state(), 2).folder;
             p.s.playUntil([&] { return p.state().loaded.folder == second; });
             // Stopped on the recording it moved on to, so that both runs end alike.
             Q_EMIT p.s.player.stopRequested();
         }},
    };
}

// What a user can do while an operation runs.
struct Input {
    QString name;
    std::function<void(Program&)> deliver;
};

// Holds 16 entries written out, then 7 toolbar buttons and 5 transport buttons, 28 in all. The
// order has to be the same on each call, since tests refer to an input by index.
QList<Input> inputs() {
    QList<Input> all{
        {u"open (開く or a double click)"_s,
         [](Program& p) { Q_EMIT p.s.browser.openRequested(); }},
        {u"card search menu"_s, [](Program& p) { Q_EMIT p.s.browser.cardSearchRequested(); }},
        {u"drive change"_s,
         [](Program& p) {
             p.s.browser.setDrive(p.card.path() + u'/', BrowserWindow::DriveChange::Raise);
         }},
        {u"folder click"_s, [](Program& p) { Q_EMIT p.s.browser.folderClicked(); }},
        {u"sort entry"_s,
         [](Program& p) { Q_EMIT p.s.browser.sortChosen(SortOrder::NameDescending); }},
        {u"browser version box"_s, [](Program& p) { Q_EMIT p.s.browser.versionRequested(); }},
        {u"player list click"_s, [](Program& p) { Q_EMIT p.s.player.listRowClicked(1); }},
        {u"F1"_s, [](Program& p) { Q_EMIT p.s.player.playPauseRequested(); }},
        {u"F2"_s, [](Program& p) { Q_EMIT p.s.player.stopRequested(); }},
        {u"F3"_s, [](Program& p) { Q_EMIT p.s.player.nextRequested(); }},
        {u"play button"_s,
         [](Program& p) { Q_EMIT p.s.player.transportReleased(TransportButton::Play); }},
        {u"player version box"_s, [](Program& p) { Q_EMIT p.s.player.versionRequested(); }},
        {u"player folder button"_s, [](Program& p) { Q_EMIT p.s.player.openFolderRequested(); }},
        {u"seek on the graph"_s,
         [](Program& p) {
             Q_EMIT p.s.player.graphArea().graphStripPressed(Qt::LeftButton, QPointF(3500, 100));
         }},
        {u"speed slider"_s,
         [](Program& p) {
             Q_EMIT p.s.player.sliderTrackPressed(Slider::Speed, Qt::LeftButton, 10);
         }},
        // The play loop's timer comes due while the operation lets events run.
        {u"play loop pass"_s,
         [](Program& p) {
             // The fake clock jumps ahead so that the next frame counts as due, and the wait runs
             // the real event loop for 30 ms so that the timer can fire. The clock then goes back
             // by the same amount, so the rest of the operation sees the time it would have seen
             // undisturbed.
             p.s.fakes.clock.advance(100000);
             QTest::qWait(30);
             p.s.fakes.clock.advance(-100000);
         }},
    };
    const QList<std::pair<QString, ToolbarCommand>> toolbar{
        {u"card search"_s, ToolbarCommand::SearchCard},
        {u"open"_s, ToolbarCommand::OpenSelected},
        {u"open all"_s, ToolbarCommand::OpenAll},
        {u"desktop"_s, ToolbarCommand::ShowDesktop},
        {u"settings"_s, ToolbarCommand::OpenSettings},
        {u"thumbnail size"_s, ToolbarCommand::NextThumbSize},
        {u"sort"_s, ToolbarCommand::Sort}};
    for (const auto& button : toolbar) {
        // Copied and captured by value, because the callback outlives the local list it comes
        // from.
        const ToolbarCommand command = button.second;
        all.append({u"toolbar "_s + button.first,
                    [command](Program& p) { Q_EMIT p.s.browser.toolbarCommand(command); }});
    }
    // Play is not among these: it has its own entry above, as it is sent by transportReleased and
    // not by transportClicked.
    const std::pair<QString, TransportButton> transport[] = {
        {u"stop"_s, TransportButton::Stop},
        {u"one back"_s, TransportButton::StepBack},
        {u"one forward"_s, TransportButton::StepForward},
        {u"replay"_s, TransportButton::Replay},
        {u"next recording"_s, TransportButton::NextRecording}};
    for (const auto& entry : transport) {
        const TransportButton button = entry.second;
        all.append({u"transport "_s + entry.first,
                    [button](Program& p) { Q_EMIT p.s.player.transportClicked(button); }});
    }
    return all;
}

} // namespace

class TestOneOperation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each input, made from inside each operation's pending events, is dropped: nothing starts
    // inside the operation, nothing runs after it, and the program ends exactly as the operation
    // alone leaves it.
    void inputsDuringAnOperationAreDropped_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("input");
        const QList<Operation> ops = operations();
        const QList<Input> ins = inputs();
        // Crosses 9 operations with 28 inputs, which gives 252 rows, each named after its pair.
        for (int o = 0; o < ops.size(); ++o) {
            for (int i = 0; i < ins.size(); ++i)
                QTest::addRow("%s / %s", qPrintable(ops[o].name), qPrintable(ins[i].name))
                    << o << i;
        }
    }

    void inputsDuringAnOperationAreDropped() {
        QFETCH(int, operation);
        QFETCH(int, input);
        const Operation op = operations().at(operation);
        const Input in = inputs().at(input);

        // The reference run. It takes the same steps and the same wait as the disturbed one, so
        // the input is the only difference between the snapshots.
        Program alone;
        op.prepare(alone);
        op.start(alone);
        QTest::qWait(1);

        Program disturbed;
        op.prepare(disturbed);
        // Armed only after prepare, since the hook fires once and preparation may let events run
        // too.
        disturbed.input = [&] { in.deliver(disturbed); };
        op.start(disturbed);
        // Returns to the event loop, so that an input which was merely postponed would run now and
        // change the snapshot.
        QTest::qWait(1);

        // Without this check an operation that never lets events run would pass with nothing
        // tested.
        QVERIFY2(disturbed.inputDelivered, "the operation let no events run");
        QVERIFY(disturbed.gateWasBusy);
        // A depth of 2 would mean that the input started work which let events run inside the
        // operation's own call.
        QCOMPARE(disturbed.s.fakes.events.deepestProcessPending, 1);
        QCOMPARE(disturbed.snapshot(), alone.snapshot());
        QVERIFY(!disturbed.s.viewer.gate().busy());
    }

    // What the user types into a filter field during an operation is not dropped: the field
    // keeps it, and the latest value applies once the operation ends.
    void aTypedFilterAppliesWhenTheOperationEnds_data() {
        QTest::addColumn<int>("operation"); // -1: the rebuild of a filter typed before
        QTest::newRow("the filter before") << -1;
        const QList<Operation> ops = operations();
        for (int o = 0; o < ops.size(); ++o)
            QTest::addRow("%s", qPrintable(ops[o].name)) << o;
    }
    void aTypedFilterAppliesWhenTheOperationEnds() {
        QFETCH(int, operation);
        Program p;
        auto* minPeak = p.s.browser.findChild<QDoubleSpinBox*>(u"FilterMinPeak"_s);
        QVERIFY(minPeak);
        std::optional<double> appliedMeanwhile;
        const auto typeDuringTheOperation = [&] {
            // Types two values and then reads the filter in force. Neither may have reached the
            // state yet, and of the two only 2.5 may count in the end.
            p.input = [&] {
                minPeak->setValue(1.5);
                minPeak->setValue(2.5);
                appliedMeanwhile = p.state().filter.minPeakG;
            };
        };
        if (operation < 0) {
            // Here typing 0.5 is itself the operation, so the input has to be armed before the
            // value is set.
            typeDuringTheOperation();
            minPeak->setValue(0.5);
        } else {
            const Operation op = operations().at(operation);
            op.prepare(p);
            typeDuringTheOperation();
            op.start(p);
        }
        QTest::qWait(1);

        QVERIFY(p.inputDelivered);
        QVERIFY(p.gateWasBusy);
        // The filter typed before is already in force while its rebuild runs, hence 0.5 for row
        // -1. The other operations start with no minimum, so the value is still empty there.
        QCOMPARE(appliedMeanwhile, operation < 0 ? std::optional<double>(0.5) : std::nullopt);
        QCOMPARE(p.state().filter.minPeakG, std::optional<double>(2.5));
        QCOMPARE(minPeak->value(), 2.5);
        QVERIFY(!p.s.viewer.gate().busy());
    }

    // After the operation the program takes input again.
    void inputAfterAnOperationRuns() {
        Program p;
        Q_EMIT p.s.browser.toolbarCommand(ToolbarCommand::SearchCard);
        // The signal's work is done when the emit returns, so the card's two recordings must
        // already have replaced the desktop's three.
        QCOMPARE(p.s.browser.recordingRowCount(), CardRecordings.size());
        p.s.browser.selectRecordingRow(0);
        Q_EMIT p.s.browser.openRequested();
        QVERIFY(p.s.player.isVisible());
        QCOMPARE(p.state().loaded.folder,
                 p.card.filePath(u"VX350/record/"_s + CardRecordings[0]) + u'/');
    }

    // The toolbar drops what piled up on the browser, the play button what piled up on the
    // player; neither touches the other window.
    void pointerInputIsDroppedForTheWindowConcerned() {
        Program p;
        Q_EMIT p.s.browser.toolbarCommand(ToolbarCommand::Sort);
        // Compares the whole list, so a second drop or one for the player would fail as well.
        QCOMPARE(p.s.fakes.events.droppedPointerInputOf, QList<const QObject*>{&p.s.browser});

        p.openTwoRecordings();
        // Forgets what sorting and opening dropped, so that the last check sees the play button
        // alone.
        p.s.fakes.events.droppedPointerInputOf.clear();
        Q_EMIT p.s.player.transportReleased(TransportButton::Play);
        // Shows that the button really started playback from the idle state.
        QCOMPARE(p.state().player.playback.playStep(), 1);
        QCOMPARE(p.s.fakes.events.droppedPointerInputOf, QList<const QObject*>{&p.s.player});
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestOneOperation)
#include "test_one_operation.moc"
