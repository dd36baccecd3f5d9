/*
 * Drives the settings dialog with simulated clicks and key presses, and checks both what the user
 * sees and what ends up in setup.dat. init() gives each test row a new fake platform, an empty
 * temporary folder and two visible main windows. insertCard() then makes that folder a card, and
 * makeDialog() connects a dialog to the platform, the gate and the windows. A card has to be
 * inserted before openSettings(), because that call looks for it. The tests hold the dialog as a
 * local, so it is gone before cleanup() frees the windows it was given.
 */
#include "operations/operation_gate.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"
#include "support/screenshots.h"
#include "windows/settings_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Byte 0 is 0x80 for safe driving ON plus front/back level 8 stored as 7. Byte 1 is left/right
// level 8, again as 7, and byte 3 is volume 3 as 2. Bytes 7 to 12 are 2008 - 2000 = 8, then 5, 20,
// 13, 45 and 30. The first 13 bytes add up to 0x109, so the checksum is 0x09.
const QByteArray WithClock = QByteArray::fromHex("87 07 00 02 00 00 00 08 05 14 0D 2D 1E 09");
// Month, day and time differ from those in WithClock, so a test can tell pickers filled from the
// card from pickers filled from the computer's clock.
const QDateTime Now(QDate(2008, 2, 7), QTime(7, 30, 25));

// Keeps the order of the entries, so comparing the result also catches a list that is sorted the
// wrong way round.
QStringList itemTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// The two main windows as the dialog sees them: windows with the children it looks for.
struct MainWindows {
    QWidget browser;
    QWidget player;
    // The parent window deletes this child. Both windows must stay declared above it, since
    // members are constructed in declaration order and the child needs a finished parent.
    QListWidget* list = new QListWidget(&browser);
    QWidget* title = new QWidget(&player);

    MainWindows() {
        browser.setObjectName(u"Form5"_s);
        player.setObjectName(u"Form1"_s);
        list->setObjectName(u"ListView1"_s);
        title->setObjectName(u"mTITLE"_s);
        browser.resize(800, 600);
        player.resize(800, 600);
        browser.show();
        player.show();
    }
};

// The ways a user can leave the dialog. Save is the one that may change the card.
enum class Closing { Cancel, Save, CloseBox, Escape };

} // namespace

// Lets addColumn() and QFETCH carry the enum through Qt's meta-type system. The macro specialises
// a template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Closing)

class TestSettingsDialog : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init() can put new objects in place for each row; drives and
    // recorded messages of one row then cannot reach the next.
    std::unique_ptr<fakes::FakePlatform> fakes_;
    std::unique_ptr<QTemporaryDir> card_;
    std::unique_ptr<MainWindows> windows_;
    // Not rebuilt by init(): one gate serves the whole run, so an operation started in a test has
    // to be over when that test returns.
    OperationGate gate_;

    // Valid between init() and cleanup(), while card_ points to a folder.
    QString cardFile() const { return card_->filePath(u"VX350/setup/setup.dat"_s); }

    // A removable card with a settings folder, holding bytes as setup.dat unless null.
    void insertCard(const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(card_->filePath(u"VX350/setup"_s)));
        // Null and empty differ here: a null array leaves the folder without a setup.dat, while an
        // empty array would still create one of zero bytes.
        if (!bytes.isNull())
            QVERIFY(writeFile(cardFile(), bytes));
        // The slash makes the path a drive root to which relative paths can be appended directly.
        fakes_->drives.drives.append(DriveInfo{card_->path() + u'/', true});
    }

    std::unique_ptr<SettingsDialog> makeDialog() {
        // A local copy lets the repaint callback capture the widget pointer itself rather than the
        // whole test object.
        QWidget* title = windows_->title;
        return std::make_unique<SettingsDialog>(
            fakes_->platform(), gate_,
            SettingsDialog::MainWindows{&windows_->browser, &windows_->player, windows_->list,
                                        [title] { title->update(); }});
    }

private Q_SLOTS:
    void init() {
        fakes_ = std::make_unique<fakes::FakePlatform>();
        // Set before any dialog exists, because the expected picker values in the tests are
        // derived from this time.
        fakes_->clock.setNow(Now);
        card_ = std::make_unique<QTemporaryDir>();
        windows_ = std::make_unique<MainWindows>();
    }

    // Undoes init() in reverse order. Resetting card_ also deletes the temporary folder with
    // whatever the test wrote there.
    void cleanup() {
        windows_.reset();
        card_.reset();
        fakes_.reset();
    }

    // One row per control, found by its object name. A null tool tip in a row means that the
    // control must have none, since a null and an empty QString compare equal.
    void controlsCarryTheirTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // Shared by both shock level rows: 1 is the least sensitive setting and 16 the most.
        const QString sensitivity = u"（ 1 ： 鈍感　～　16 ： 敏感）"_s;
        QTest::newRow("path caption") << u"Label4"_s << u"設定ファイル保存先  ："_s << QString();
        QTest::newRow("clock caption") << u"Label5"_s << u"本体日時設定　："_s << QString();
        QTest::newRow("clock check box") << u"Check1"_s << u" 日時設定する"_s << QString();
        QTest::newRow("clock hint")
            << u"Label10"_s << u"※本体の電源をONにする時間を設定してください"_s << QString();
        QTest::newRow("front-back caption")
            << u"Label1"_s << u"前後衝撃検出レベル　："_s << QString();
        QTest::newRow("front-back hint") << u"Label7"_s << sensitivity << QString();
        QTest::newRow("left-right caption")
            << u"Label2"_s << u"左右衝撃検出レベル　："_s << QString();
        QTest::newRow("left-right hint") << u"Label8"_s << sensitivity << QString();
        QTest::newRow("buzzer caption") << u"Label3"_s << u"ブザー音量設定　："_s << QString();
        QTest::newRow("buzzer hint")
            << u"Label9"_s << u"（ 1 ： 最小　～　 5 ： 最大）"_s << QString();
        QTest::newRow("safe-driving caption")
            << u"Label6"_s << u"安全運転機能設定　："_s << QString();
        QTest::newRow("defaults button")
            << u"DEFAULT"_s << u"初期値"_s << u"設定内容を初期値に戻します"_s;
        QTest::newRow("cancel button")
            << u"Command1"_s << u"取り消し"_s << u"設定をキャンセルします"_s;
        QTest::newRow("save button")
            << u"Command2"_s << u"設定"_s << u"設定内容をＳＤに書き込みます"_s;
    }

    void controlsCarryTheirTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        const auto dialog = makeDialog();
        // Fetched as a plain QWidget because the rows mix labels, a check box and push buttons.
        QWidget* widget = control<QWidget>(*dialog, name);
        // QLabel and QAbstractButton have no common base with text(), so the type decides which
        // one is asked. The check box and the push buttons both go through QAbstractButton.
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
        QCOMPARE(widget->toolTip(), toolTip);
        // Catches a control that the window's edge would cut off, for example after a text or a
        // position has changed.
        QVERIFY(dialog->rect().contains(widget->geometry()));
    }

    // Pins down the fixed look of a dialog that has not been opened yet. The size follows from 15
    // twips to a pixel: 7395 / 15 = 493 and 3360 / 15 = 224.
    void theWindowAndItsLists() {
        const auto dialog = makeDialog();
        QCOMPARE(dialog->objectName(), u"Form6"_s);
        QCOMPARE(dialog->windowTitle(), u"詳細設定"_s);
        // 7395 × 3360 twips.
        QCOMPARE(dialog->size(), QSize(493, 224));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList levels;
        // The lists run downwards, so index 0 is level 16 and index 15 is level 1.
        for (int level = 16; level >= 1; --level)
            levels.append(QString::number(level));
        for (const QString& name : {u"Combo1"_s, u"Combo2"_s}) {
            const auto* combo = control<QComboBox>(*dialog, name);
            QCOMPARE(itemTexts(combo), levels);
            // The item data holds the level as a number. It must agree with the text at both ends,
            // or the dialog would show one level and hand on another.
            QCOMPARE(combo->itemData(0).toInt(), 16);
            QCOMPARE(combo->itemData(15).toInt(), 1);
        }
        // mid(11) skips the eleven entries 16 to 6 and leaves 5, 4, 3, 2, 1, the range of the
        // buzzer volume.
        QCOMPARE(itemTexts(control<QComboBox>(*dialog, u"Combo3"_s)), levels.mid(11));
        QCOMPARE(itemTexts(control<QComboBox>(*dialog, u"Combo4"_s)),
                 (QStringList{u"ON"_s, u"OFF"_s}));
        QCOMPARE(control<QTimeEdit>(*dialog, u"DTPicker2"_s)->displayFormat(), u"HH時mm分ss秒"_s);
        // The path label stays blank until a card's file has been found.
        QVERIFY(control<QLabel>(*dialog, u"Label11"_s)->text().isEmpty());
    }

    void theClockBoxEnablesThePickers() {
        const auto dialog = makeDialog();
        auto* check = control<QCheckBox>(*dialog, u"Check1"_s);
        auto* date = control<QDateEdit>(*dialog, u"DTPicker1"_s);
        auto* time = control<QTimeEdit>(*dialog, u"DTPicker2"_s);
        dialog->show();
        QVERIFY(!check->isChecked());
        QVERIFY(!date->isEnabled() && !time->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QVERIFY(date->isEnabled() && time->isEnabled());
        // The second click proves that the pickers follow the box in both directions, not just
        // when it is first ticked.
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!date->isEnabled() && !time->isEnabled());
    }

    void defaultsButtonKeepsTheTick_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("clock box ticked") << true;
        QTest::newRow("clock box clear") << false;
    }

    void defaultsButtonKeepsTheTick() {
        QFETCH(bool, ticked);
        const auto dialog = makeDialog();
        // Each device value differs from its default (8, 8, 3, OFF), so a control that the button
        // forgets to reset shows up.
        dialog->setValues(SettingsShown{DeviceSettings{2, 15, 5, true}, ticked, QDate(2020, 6, 1),
                                        QTime(1, 2, 3)});
        // Moved after the dialog was filled, so the expected date and time can only come from
        // reading the clock at the click.
        fakes_->clock.setNow(QDateTime(QDate(2009, 9, 9), QTime(9, 9, 9, 500)));
        QTest::mouseClick(control<QPushButton>(*dialog, u"DEFAULT"_s), Qt::LeftButton);
        const SettingsShown values = dialog->values();
        QCOMPARE(values.device, DeviceSettings{});
        // The lists are read as the user sees them too, in case values() and the shown entries
        // disagree.
        QCOMPARE(control<QComboBox>(*dialog, u"Combo4"_s)->currentText(), u"OFF"_s);
        QCOMPARE(control<QComboBox>(*dialog, u"Combo3"_s)->currentText(), u"3"_s);
        QCOMPARE(values.setClock, ticked);
        QCOMPARE(values.date, QDate(2009, 9, 9));
        // The half second is dropped: 09:09:09.500 becomes 09:09:09.
        QCOMPARE(values.time, QTime(9, 9, 9));
        // Resetting must leave the pickers in step with the tick that was kept.
        QCOMPARE(control<QDateEdit>(*dialog, u"DTPicker1"_s)->isEnabled(), ticked);
        QCOMPARE(control<QTimeEdit>(*dialog, u"DTPicker2"_s)->isEnabled(), ticked);
    }

    void opensWithoutACard() {
        const auto dialog = makeDialog();
        // False says that no card was found, not that opening failed: the dialog still comes up,
        // filled with the defaults.
        QVERIFY(!dialog->openSettings());
        QVERIFY(dialog->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
        // Just the two main windows are locked while the dialog is open; the dialog itself must
        // stay usable.
        QVERIFY(dialog->isEnabled());
        QCOMPARE(dialog->values(), defaultSettingsShown(Now));
        QVERIFY(control<QLabel>(*dialog, u"Label11"_s)->text().isEmpty());
        // The busy pointer has to be taken back even when the search finds nothing.
        QCOMPARE(fakes_->pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));

        // Nothing to save to: 設定 writes nothing, says nothing, and the dialog stays.
        QTest::mouseClick(control<QPushButton>(*dialog, u"Command2"_s), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(fakes_->messages.shown.isEmpty());
    }

    void opensWithTheCardsClock() {
        insertCard(WithClock);
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        QCOMPARE(control<QLabel>(*dialog, u"Label11"_s)->text(), cardFile());
        // The year byte is 8, not 0, so the file holds a clock: the box gets its tick and the
        // pickers are enabled with the card's time.
        QVERIFY(control<QCheckBox>(*dialog, u"Check1"_s)->isChecked());
        QVERIFY(control<QDateEdit>(*dialog, u"DTPicker1"_s)->isEnabled());
        QVERIFY(control<QTimeEdit>(*dialog, u"DTPicker2"_s)->isEnabled());
        QCOMPARE(control<QDateEdit>(*dialog, u"DTPicker1"_s)->date(), QDate(2008, 5, 20));
        QCOMPARE(control<QTimeEdit>(*dialog, u"DTPicker2"_s)->time(), QTime(13, 45, 30));
        QCOMPARE(control<QComboBox>(*dialog, u"Combo4"_s)->currentText(), u"ON"_s);
        // Opening is a pure read for a file that exists.
        QCOMPARE(readFile(cardFile()), WithClock);
    }

    // 設定 while another operation of the program runs (a load in the hidden player) is dropped:
    // nothing is written and the dialog stays.
    void saveDuringAnOperationWritesNothing() {
        insertCard(WithClock);
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        // A save that slipped through would change byte 0 from 0x87 to 0x81, so the comparison
        // below would notice it.
        control<QComboBox>(*dialog, u"Combo1"_s)->setCurrentText(u"2"_s);
        // The click is sent from inside run(), while the gate is taken, so the save meets an
        // operation in progress.
        gate_.run("a load", [&] {
            QTest::mouseClick(control<QPushButton>(*dialog, u"Command2"_s), Qt::LeftButton);
        });
        QCOMPARE(readFile(cardFile()), WithClock);
        QVERIFY(dialog->isVisible());
        QVERIFY(fakes_->messages.shown.isEmpty());
    }

    void opensAgainFromTheCard() {
        insertCard(WithClock);
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        // Neither this abandoned level 2 nor the card's ON and clock may reappear at the second
        // opening.
        control<QComboBox>(*dialog, u"Combo1"_s)->setCurrentText(u"2"_s);
        QTest::mouseClick(control<QPushButton>(*dialog, u"Command1"_s), Qt::LeftButton);
        // No copy stays in the dialog: the next opening reads the card again.
        fakes_->drives.drives.clear();
        QVERIFY(!dialog->openSettings());
        QVERIFY(control<QLabel>(*dialog, u"Label11"_s)->text().isEmpty());
        QVERIFY(!control<QCheckBox>(*dialog, u"Check1"_s)->isChecked());
        // With the drive gone, the second opening has to end in the same state as a first opening
        // without a card.
        QCOMPARE(dialog->values(), defaultSettingsShown(Now));
    }

    void createsAMissingFileAndShowsIt() {
        // A card with the settings folder but no setup.dat.
        insertCard(QByteArray());
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        // 13 data bytes and the checksum.
        QCOMPARE(readFile(cardFile()).size(), 14);
        // The new file gets the current time as its clock, so the box is ticked here, whereas the
        // defaults shown without a card leave it clear.
        QCOMPARE(dialog->values(), (SettingsShown{DeviceSettings{}, true, Now.date(), Now.time()}));
        QVERIFY(dialog->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
    }

    void everyWayOfClosingGivesTheWindowsBack_data() {
        QTest::addColumn<Closing>("closing");
        QTest::addColumn<bool>("written");
        QTest::newRow("取り消し") << Closing::Cancel << false;
        QTest::newRow("設定") << Closing::Save << true;
        QTest::newRow("close box") << Closing::CloseBox << false;
        QTest::newRow("Escape") << Closing::Escape << false;
    }

    void everyWayOfClosingGivesTheWindowsBack() {
        QFETCH(Closing, closing);
        QFETCH(bool, written);
        insertCard(WithClock);
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
        // Hidden on purpose: closing must also bring the window back to the screen, not just
        // enable it.
        windows_->browser.hide();
        // Level 12 is stored as 11, which with the ON bit makes byte 0 0x80 + 0x0B = 0x8B. The
        // check on the card below looks for that value.
        control<QComboBox>(*dialog, u"Combo1"_s)->setCurrentText(u"12"_s);

        switch (closing) {
        case Closing::Cancel:
            QTest::mouseClick(control<QPushButton>(*dialog, u"Command1"_s), Qt::LeftButton);
            break;
        case Closing::Save:
            QTest::mouseClick(control<QPushButton>(*dialog, u"Command2"_s), Qt::LeftButton);
            break;
        case Closing::CloseBox:
            QVERIFY(dialog->close());
            break;
        case Closing::Escape:
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            break;
        }

        QVERIFY(!dialog->isVisible());
        QVERIFY(windows_->browser.isEnabled());
        QVERIFY(windows_->player.isEnabled());
        QVERIFY(windows_->browser.isVisible());
        // focusWidget() names the child that has the focus within its window, even while the
        // window is not active, so the check does not depend on the desktop.
        QCOMPARE(windows_->browser.focusWidget(), windows_->list);
        const QByteArray onCard = readFile(cardFile());
        // The cast matters where char is signed: at(0) then yields -117 for 0x8B and would never
        // equal the plain number 139.
        QCOMPARE(onCard.at(0) == char(0x8B), written);
        if (!written)
            QCOMPARE(onCard, WithClock);
    }

    void aFailedSaveKeepsTheDialogOpen() {
        insertCard(WithClock);
        // The failure hits new files made to replace setup.dat, so opening still reads the card
        // and the save is the first step to fail.
        fakes_->files.fail(fakes::FileOp::CreateFile, fakes::replacementsOf(cardFile()),
                           FileError::PermissionDenied);
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        control<QComboBox>(*dialog, u"Combo2"_s)->setCurrentText(u"1"_s);
        QTest::mouseClick(control<QPushButton>(*dialog, u"Command2"_s), Qt::LeftButton);
        QCOMPARE(fakes_->messages.shown.size(), 1);
        QCOMPARE(fakes_->messages.shown[0].title, u"Error 8"_s);
        QVERIFY(dialog->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
        // The old bytes must survive, so the user can try again from the open dialog without
        // having lost anything.
        QCOMPARE(readFile(cardFile()), WithClock);
    }

    void roundedOnlyWithoutThemes_data() {
        QTest::addColumn<bool>("themed");
        QTest::newRow("themes on") << true;
        QTest::newRow("themes off") << false;
    }

    void roundedOnlyWithoutThemes() {
        QFETCH(bool, themed);
        fakes_->theme.active = themed;
        const auto dialog = makeDialog();
        // The result is ignored because no card is inserted and false is expected; the call is
        // made for its effect on the window.
        dialog->openSettings();
        // An empty mask means a plain rectangular window. With themes off there must be a mask,
        // which cuts the outline to shape.
        QCOMPARE(dialog->mask().isEmpty(), themed);
    }

    void screenshot() {
        // Pictures are made on request; an ordinary run reports this test as skipped.
        if (!shotsWanted())
            QSKIP("MOVRA_TEST_SHOTS is not set");
        insertCard(WithClock);
        const auto dialog = makeDialog();
        QVERIFY(dialog->openSettings());
        // Wait until the window is really on screen, so the picture shows the dialog in its final
        // state.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(saveShot(dialog->grab(), u"settings.png"_s));
    }
};

// Creates the QApplication that widgets need. The moc include has to follow because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
