/*
 * Drives the real version box through simulated clicks, keys, drops and clock ticks, then checks
 * its texts, its closing and the enabled state of the two windows it blocks. A test builds the
 * windows, gate and clock first and hands them to showVersionBox by pointer or reference, so these
 * must outlive the box. The box is held through a QPointer, whose turning null is how the tests
 * see that a closed box has deleted itself. Tests that need a box ready for input skip the
 * slide-in with finishAnimation, while the slide-in tests let a system clock run or step a manual
 * one.
 */
#include "operations/operation_gate.h"
#include "platform/file_dialogs.h"
#include "platform/system_clock.h"
#include "rendering/picture_box.h"
#include "rendering/twips.h"
#include "sample_card.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"
#include "support/screenshots.h"
#include "windows/version_box.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// "ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ : " by code points, so that a full-width or normalised prefix cannot pass.
const QString HalfWidthPrefix =
    u"\uFF8C\uFF67\uFF70\uFF91\uFF73\uFF6A\uFF71\uFF8A\uFF9E\uFF70\uFF7C\uFF9E\uFF6E\uFF9D : "_s;

// The player and the browser, as far as the version box is concerned: two windows it disables.
struct MainWindowsFixture {
    QMainWindow player;
    QMainWindow browser;
    OperationGate gate;

    // Only the player is shown, as it is the window the box is opened from; for the browser the
    // enabled flag alone matters.
    MainWindowsFixture() {
        player.setObjectName(u"Form1"_s);
        browser.setObjectName(u"Form5"_s);
        player.resize(320, 240);
        browser.resize(320, 240);
        player.show();
    }
    VersionBoxWindows windows() { return {&player, &browser}; }
    // Not the opposite of bothDisabled: with just one window disabled both functions return false,
    // so a half-done block or release fails either check.
    bool bothEnabled() const { return player.isEnabled() && browser.isEnabled(); }
    bool bothDisabled() const { return !player.isEnabled() && !browser.isEnabled(); }
};

// Where a control sits in the box's own pixels.
QPoint centreOf(const QWidget* box, const QString& name) {
    const QWidget* widget = control(*box, name);
    return widget->mapTo(box, widget->rect().center());
}

// Sent to the native window and not to a widget, so Qt itself picks the control under the
// position, as with a real click. The position is in the box's pixels, and the box must have been
// shown, or there is no window handle.
void clickOnWindow(QWidget* box, QPoint position) {
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, position);
}

// The order of paths is kept in the URL list, which the tests with two files depend on. The caller
// owns the result and must keep it until the drop has been handled.
std::unique_ptr<QMimeData> filesData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// A drop on the band, as the window system delivers it: enter, then drop.
bool dropOn(QWidget* band, const QMimeData& data) {
    const QPointF where(band->width() / 2.0, band->height() / 2.0);
    // Both events hold only a pointer to data. That is enough because sendEvent returns after the
    // handlers have run, so even a temporary in the caller's expression lives long enough.
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(band, &enter);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(band, &drop);
    // Reports the answer to the enter event alone. The drop is sent even after a refused enter, so
    // its effect has to be checked on the box.
    return enter.isAccepted();
}

// The open dialog's answer, and what the box asked it.
class ChosenFile final : public FileDialogs {
public:
    // An empty path plays the user who cancels the dialog.
    explicit ChosenFile(QString path)
        : path_(std::move(path)) {}
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<FrameSaveChoice> chooseFrameFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    QString chooseFile(const QString&, const QString& nameFilter) override {
        filters << nameFilter;
        return path_;
    }
    bool openFolder(const QString&) override { return false; }
    // Gains one entry per chooseFile call, so its size is the number of times the dialog was asked
    // for.
    QStringList filters;

private:
    QString path_;
};

} // namespace

class TestVersionBox : public QObject {
    Q_OBJECT

private:
    // A box that finished its slide-in and takes clicks.
    static QPointer<VersionBox> openBox(MainWindowsFixture& main, Clock& clock) {
        QPointer<VersionBox> box = VersionBox::showVersionBox(&main.player, main.windows(), clock,
                                                              fakes::machineFiles(), main.gate);
        // Jumps to the end of the slide-in, during which the box ignores clicks and keys.
        box->finishAnimation();
        // QVERIFY cannot stand here, since it leaves the function with a plain return and this one
        // returns a value; qFatal ends the whole run instead.
        if (!QTest::qWaitForWindowExposed(box))
            qFatal("the version box was not exposed");
        return box;
    }

private Q_SLOTS:
    void slideInEndsWithTheTextsInPlace() {
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = VersionBox::showVersionBox(&main.player, main.windows(), clock,
                                                              fakes::machineFiles(), main.gate);
        QSignalSpy finished(box.data(), &VersionBox::animationFinished);
        QVERIFY(!box->isEnabled());
        QVERIFY(main.bothDisabled());

        // 5000 ms is only the upper limit; the wait ends as soon as the signal arrives.
        QVERIFY(finished.wait(5000));
        QVERIFY(!box->animating());
        QVERIFY(box->isEnabled());
        QVERIFY(!control(*box, u"Frame1"_s)->isEnabled());
        // The end of the slide-in enables the box but not the windows behind it; those come back
        // when the box closes.
        QVERIFY(main.bothDisabled());
        QCOMPARE(box->size(), QSize(440, 293));
        // The box's own text, which is the program's version (--version, the package).
        QCOMPARE(labelText(*box, u"Text1"_s), u"バージョン 1.0.0"_s);
        // Adjacent literals merge into one, with the u prefix and the _s suffix applying to the
        // whole. The empty literal at the end is there to carry the suffix, which cannot be
        // attached to a macro name. Together with the line above, this ties MOVRA_VERSION to
        // 1.0.0, so a new version needs that line changed too.
        QCOMPARE(labelText(*box, u"Text1"_s), u"バージョン " MOVRA_VERSION ""_s);
        QVERIFY(!labelText(*box, u"Text2"_s).isEmpty());
        QVERIFY(!labelText(*box, u"Text3"_s).isEmpty());
        QCOMPARE(labelText(*box, u"Text4"_s), QString());
        // 4395 twips less 51 rises of 20, 10 and 5 twips; the left edges stay.
        QCOMPARE(control(*box, u"Text1"_s)->pos(), QPoint(268, twipsToPixels(4395 - 1020)));
        // The rises are subtracted in twips and converted once: 51 * 10 = 510 leaves 3885 here, 51
        // * 5 = 255 leaves 4140 below. A box that rounded each step to pixels could drift away
        // from these values.
        QCOMPARE(control(*box, u"Text2"_s)->pos(), QPoint(176, twipsToPixels(4395 - 510)));
        QCOMPARE(control(*box, u"Text3"_s)->pos(), QPoint(338, twipsToPixels(4395 - 255)));
        box->close();
    }

    // The texts start below the picture and move only when the tick has moved on.
    void eachStepWaitsForTheTick() {
        MainWindowsFixture main;
        fakes::ManualClock clock;
        QPointer<VersionBox> box = VersionBox::showVersionBox(&main.player, main.windows(), clock,
                                                              fakes::machineFiles(), main.gate);
        // Belongs to the box, so it must not be used after the close at the end.
        const QWidget* versionText = control(*box, u"Text1"_s);
        QCOMPARE(versionText->y(), twipsToPixels(4395));
        // Lets the event loop run while the clock stands still; a text that moved now would be
        // following real time and not the tick.
        QTest::qWait(30);
        QCOMPARE(versionText->y(), twipsToPixels(4395));
        QVERIFY(box->animating());

        clock.advance(1);
        // One tick gives one step, 4395 - 20 = 4375 twips. The move happens in the event loop,
        // hence the retrying compare.
        QTRY_COMPARE(versionText->y(), twipsToPixels(4395 - 20));
        // A second pause shows that a single tick is not used for more than one step.
        QTest::qWait(30);
        QCOMPARE(versionText->y(), twipsToPixels(4395 - 20));
        box->close();
    }

    // Clicks and keys alike.
    void clicksDuringTheSlideInAreIgnored() {
        MainWindowsFixture main;
        fakes::ManualClock clock; // never moves: the slide-in waits for ever
        QPointer<VersionBox> box = VersionBox::showVersionBox(&main.player, main.windows(), clock,
                                                              fakes::machineFiles(), main.gate);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        clickOnWindow(box, QPoint(60, 150));
        clickOnWindow(box, centreOf(box, u"Picture2"_s));
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        // Closing a widget hides it at once, while its deletion may come later, so visibility is
        // the check that would notice a wrongly accepted click or key.
        QVERIFY(box->isVisible());
        QVERIFY(main.bothDisabled());

        box->finishAnimation();
        // The same point as the first ignored click. That it closes the box now proves that the
        // slide-in, and not a badly chosen spot, made the earlier click do nothing.
        clickOnWindow(box, QPoint(60, 150));
        QTRY_VERIFY(box.isNull());
        QVERIFY(main.bothEnabled());
    }

    // The first three values are control names, which the test looks up and clicks; the others are
    // keywords for its if chain. A new keyword without a branch of its own would be taken for a
    // control name.
    void everyWayOfClosingGivesTheWindowsBack_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("click on the picture") << u"Picture1"_s;
        QTest::newRow("click on the drop band") << u"Picture2"_s;
        QTest::newRow("click on a text") << u"Text1"_s;
        QTest::newRow("Esc") << u"Esc"_s;
        QTest::newRow("Enter") << u"Enter"_s;
        QTest::newRow("keypad Enter") << u"keypad Enter"_s;
        QTest::newRow("another window takes the focus") << u"focus"_s;
        QTest::newRow("closed by the window manager") << u"close"_s;
    }

    void everyWayOfClosingGivesTheWindowsBack() {
        QFETCH(QString, way);
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = openBox(main, clock);
        QSignalSpy unloaded(box.data(), &VersionBox::unloaded);
        QVERIFY(main.bothDisabled());

        // Declared outside the branch so that it still exists, and keeps the focus, while the box
        // goes away; it is shown for the focus row only.
        QWidget other;
        if (way == u"focus") {
            // A window can lose the focus only after having had it, so the box must be active
            // before the other window takes over.
            box->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box));
            other.show();
            other.activateWindow();
        } else if (way == u"close") {
            box->close();
        } else if (way == u"Esc") {
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        } else if (way == u"Enter") {
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        } else if (way == u"keypad Enter") {
            // Qt has separate codes for the two keys: Key_Return for the main one, Key_Enter for
            // the one on the keypad.
            QTest::keyClick(box->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            clickOnWindow(box, centreOf(box, way));
        }

        QTRY_VERIFY(box.isNull());
        // Exactly one signal, even though a closing box can also lose the focus, which is itself a
        // reason to close.
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(main.bothEnabled());
    }

    void dropOnTheBand_data() {
        QTest::addColumn<QStringList>("names"); // dropped in this order
        QTest::addColumn<QByteArray>("bytes");  // of every dropped file
        QTest::addColumn<QString>("shown");
        const QByteArray image = samplecard::firmwareImageBytes("1.05", 3, 512);
        QTest::newRow("MainBoot.bin")
            << QStringList{u"MainBoot.bin"_s} << image << HalfWidthPrefix + u"1.05"_s;
        // The name decides whether a text appears, the content which one: a MainBoot.bin without a
        // tag shows 0.00, whereas a wrong name shows nothing.
        QTest::newRow("MainBoot.bin without the tag")
            << QStringList{u"MainBoot.bin"_s} << QByteArray("just words, no header")
            << HalfWidthPrefix + u"0.00"_s;
        // These files hold a valid image, so an empty text can only come from the name.
        QTest::newRow("mainboot.bin") << QStringList{u"mainboot.bin"_s} << image << QString();
        QTest::newRow("MAINBOOT.BIN") << QStringList{u"MAINBOOT.BIN"_s} << image << QString();
        QTest::newRow("MainBoot.bin.old")
            << QStringList{u"MainBoot.bin.old"_s} << image << QString();
        // Only the first dropped file counts. Both files get the same image bytes, so reading
        // setup.dat by mistake would show 1.05.
        QTest::newRow("MainBoot.bin second")
            << QStringList{u"setup.dat"_s, u"MainBoot.bin"_s} << image << QString();
        QTest::newRow("MainBoot.bin first") << QStringList{u"MainBoot.bin"_s, u"setup.dat"_s}
                                            << image << HalfWidthPrefix + u"1.05"_s;
    }

    void dropOnTheBand() {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = openBox(main, clock);
        QTemporaryDir dir;
        QStringList paths;
        for (const QString& name : names) {
            // The list's size before the append numbers a subfolder per file, giving 0/setup.dat
            // and 1/MainBoot.bin. QTemporaryDir does not create these folders, so writeFile has
            // to.
            paths << dir.filePath(QString::number(paths.size()) + u'/' + name);
            QVERIFY(fixtures::writeFile(paths.last(), bytes));
        }

        // The band accepts the drag in every row, wrong names included; the name is judged at the
        // drop.
        QVERIFY(dropOn(control(*box, u"Picture2"_s), *filesData(paths)));
        // Compared without retrying, so the file must have been read by the time the drop event
        // returns.
        QCOMPARE(labelText(*box, u"Text4"_s), shown);
        box->close();
    }

    // A drop while another operation of the program runs is dropped with it.
    void dropDuringAnOperationReadsNothing() {
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = openBox(main, clock);
        QTemporaryDir dir;
        const QString image = dir.filePath(u"MainBoot.bin"_s);
        QVERIFY(fixtures::writeFile(image, samplecard::firmwareImageBytes("1.05", 3, 512)));
        // The drop is delivered from inside the gate's operation, with a file that would otherwise
        // show 1.05.
        main.gate.run("a load", [&] { dropOn(control(*box, u"Picture2"_s), *filesData({image})); });
        QCOMPARE(labelText(*box, u"Text4"_s), QString());
        box->close();
    }

    void dropsThatAreNoFiles() {
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = openBox(main, clock);
        QMimeData words;
        words.setText(u"/tmp/MainBoot.bin"_s);
        // Plain text that looks like a path carries no URL, and is refused at the enter event
        // already.
        QVERIFY(!dropOn(control(*box, u"Picture2"_s), words));
        QMimeData web;
        web.setUrls({QUrl(u"https://example.org/MainBoot.bin"_s)});
        // Here a URL is present and ends in the right name, but it is not a local file. The answer
        // to the enter event is left open; what counts is that no text appears.
        dropOn(control(*box, u"Picture2"_s), web);
        QCOMPARE(labelText(*box, u"Text4"_s), QString());
        box->close();
    }

    // The button reads the chosen file exactly as a drop of it: only MainBoot.bin by its exact
    // name counts, a cancelled choice shows nothing, and the box stays open.
    void chooseFirmwareWithTheButton_data() {
        QTest::addColumn<QString>("name"); // "" for a cancelled dialog
        QTest::addColumn<QString>("shown");
        QTest::newRow("MainBoot.bin") << u"MainBoot.bin"_s << HalfWidthPrefix + u"1.05"_s;
        QTest::newRow("mainboot.bin") << u"mainboot.bin"_s << QString();
        QTest::newRow("cancelled") << QString() << QString();
    }
    void chooseFirmwareWithTheButton() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        MainWindowsFixture main;
        SystemClock clock;
        QTemporaryDir dir;
        // The empty name is kept away from filePath, which would return the folder's own path and
        // so turn the cancelled row into a chosen path.
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        if (!path.isEmpty())
            QVERIFY(fixtures::writeFile(path, samplecard::firmwareImageBytes("1.05", 3, 512)));
        ChosenFile dialogs(path);
        // Called directly because openBox has no way to pass the dialogs on.
        QPointer<VersionBox> box = VersionBox::showVersionBox(
            &main.player, main.windows(), clock, fakes::machineFiles(), main.gate, &dialogs);
        box->finishAnimation();
        QVERIFY(QTest::qWaitForWindowExposed(box));

        QTest::mouseClick(control(*box, u"ChooseFirmware"_s), Qt::LeftButton);
        QCOMPARE(dialogs.filters.size(), 1);
        QVERIFY(dialogs.filters.first().contains(u"MainBoot.bin"_s));
        QCOMPARE(labelText(*box, u"Text4"_s), shown);
        // The null test comes first, as isVisible must not be called through a QPointer whose box
        // is gone.
        QVERIFY(!box.isNull() && box->isVisible());
        QVERIFY(main.bothDisabled());
        box->close();
    }

    // The native dialog takes the focus from the box, which stays open under it and gets it
    // back.
    void theNativeDialogLeavesTheBoxOpen() {
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = openBox(main, clock);
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        bool dialogShown = false;
        // Queued before the click because the click does not return while the dialog is open; the
        // timer then fires inside the dialog's own event loop. With the box as context, it is
        // dropped if the box is deleted first.
        QTimer::singleShot(0, box, [&dialogShown] {
            QWidget* dialog = QApplication::activeModalWidget();
            dialogShown = dialog != nullptr && QTest::qWaitForWindowActive(dialog);
            // Rejecting ends the dialog's loop and lets the click below return; without it the
            // test would hang there.
            if (auto* asked = qobject_cast<QDialog*>(dialog))
                asked->reject();
        });
        QTest::mouseClick(control(*box, u"ChooseFirmware"_s), Qt::LeftButton);
        QVERIFY(dialogShown);
        QVERIFY(!box.isNull() && box->isVisible());
        QCOMPARE(labelText(*box, u"Text4"_s), QString());
        box->close();
    }

    // The button while another operation runs asks nothing.
    void buttonDuringAnOperationAsksNothing() {
        MainWindowsFixture main;
        SystemClock clock;
        ChosenFile dialogs(u"/nowhere/MainBoot.bin"_s);
        QPointer<VersionBox> box = VersionBox::showVersionBox(
            &main.player, main.windows(), clock, fakes::machineFiles(), main.gate, &dialogs);
        box->finishAnimation();
        main.gate.run("a load", [&] {
            QTest::mouseClick(control(*box, u"ChooseFirmware"_s), Qt::LeftButton);
        });
        // No recorded filter means that chooseFile was never called, so the made-up path is not
        // handed out.
        QVERIFY(dialogs.filters.isEmpty());
        box->close();
    }

    void screenshot() {
        // Skipped in ordinary runs, as it produces a picture and compares nothing.
        if (!shotsWanted())
            QSKIP("MOVRA_TEST_SHOTS is not set");
        MainWindowsFixture main;
        SystemClock clock;
        QPointer<VersionBox> box = openBox(main, clock);
        QTemporaryDir dir;
        const QString image = dir.filePath(u"MainBoot.bin"_s);
        QVERIFY(fixtures::writeFile(image, samplecard::firmwareImageBytes("1.05", 3, 512)));
        // Fills Text4 so that the picture also shows a firmware version.
        dropOn(control(*box, u"Picture2"_s), *filesData({image}));
        QVERIFY(saveShot(box->grab(), u"version-box.png"_s));
        box->close();
    }
};

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp must be complete before its generated code is
// compiled.
QTEST_MAIN(TestVersionBox)
#include "test_version_box.moc"
