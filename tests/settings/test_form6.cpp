#include "settings/form6.h"
#include "state/operation_gate.h"
#include "support/fake_platform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <memory>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

// The content of a valid setup.dat that carries a clock setting. The tests also compare the file
// with these bytes to prove that nothing was written.
const QByteArray WithClock = QByteArray::fromHex("87 07 00 02 00 00 00 08 05 14 0D 2D 1E 09");
// The fake clock's time for each test. It has no milliseconds, so it can be compared directly with
// the whole seconds that the dialog shows.
const QDateTime Now(QDate(2008, 2, 7), QTime(7, 30, 25));

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only if the file took every byte. The folder must exist already, as QFile does not
// create it; the file is closed when the function returns.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Looks a control up by object name and type, so a renamed control or one of another class counts
// as missing. qFatal then ends the run with the name, where a null pointer would crash without
// one. The form keeps ownership of the result.
template <typename T> T* control(const QWidget& form, const QString& name) {
    T* found = form.findChild<T*>(name);
    if (found == nullptr)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

QStringList itemTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// The two main windows as the dialog sees them: windows with the children it looks for.
struct MainWindows {
    // The windows are declared before the children, because the initialisers below need them as
    // parents. The parents also delete the children, so list and title are plain pointers.
    QWidget browser;
    QWidget player;
    QListWidget* list = new QListWidget(&browser);
    QWidget* title = new QWidget(&player);

    // The object names are what the children are found by, so they must match the names the dialog
    // uses. The windows are really shown, since later tests check that a hidden browser becomes
    // visible again.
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

// The ways to leave the dialog; only Save may change the card.
enum class Closing { Cancel, Save, CloseBox, Escape };

} // namespace

// Needed for the enum as a data column. It stands outside the unnamed namespace because the macro
// belongs at global scope.
Q_DECLARE_METATYPE(Closing)

class TestForm6 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fakes::FakePlatform> fakes_;
    std::unique_ptr<QTemporaryDir> card_;
    std::unique_ptr<MainWindows> windows_;
    // Lives as long as the test object and is not renewed by init, so an operation run through it
    // has to end within its own test.
    OperationGate gate_;

    // The dialog shows this same path in Label11, so the text has to match character for
    // character.
    QString cardFile() const { return card_->filePath(u"VX350/setup/setup.dat"_s); }

    // A removable card with a settings folder, holding bytes as setup.dat unless null.
    void insertCard(const QByteArray& bytes) {
        // A failed check in this helper leaves only the helper; the calling test carries on and
        // records the failure.
        QVERIFY(QDir().mkpath(card_->filePath(u"VX350/setup"_s)));
        // Null and empty differ here: QByteArray() leaves the folder without a file, while an
        // empty but non-null array would write an empty file.
        if (!bytes.isNull())
            QVERIFY(writeAll(cardFile(), bytes));
        fakes_->drives.drives.append(DriveInfo{card_->path() + u'/', true});
    }

    // The form is given both windows and the gate, so it must be destroyed before cleanup. The
    // tests ensure this by holding it in a local variable.
    std::unique_ptr<Form6> makeForm() {
        return std::make_unique<Form6>(fakes_->platform(), gate_, &windows_->browser,
                                       &windows_->player);
    }

private Q_SLOTS:
    // Runs before each test function and each data row. The clock is set here, before a form
    // exists that could read it.
    void init() {
        fakes_ = std::make_unique<fakes::FakePlatform>();
        fakes_->clock.setNow(Now);
        card_ = std::make_unique<QTemporaryDir>();
        windows_ = std::make_unique<MainWindows>();
    }

    // Takes things down in the reverse order of init. Resetting the card also removes the
    // temporary folder with its files.
    void cleanup() {
        windows_.reset();
        card_.reset();
        fakes_.reset();
    }

    void controlsCarryTheirTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        const QString sensitivity = u"（ 1 ： 鈍感　～　16 ： 敏感）"_s;
        QTest::newRow("Label4") << u"Label4"_s << u"設定ファイル保存先  ："_s << QString();
        QTest::newRow("Label5") << u"Label5"_s << u"本体日時設定　："_s << QString();
        QTest::newRow("Check1") << u"Check1"_s << u" 日時設定する"_s << QString();
        QTest::newRow("Label10") << u"Label10"_s << u"※本体の電源をONにする時間を設定してください"_s
                                 << QString();
        QTest::newRow("Label1") << u"Label1"_s << u"前後衝撃検出レベル　："_s << QString();
        QTest::newRow("Label7") << u"Label7"_s << sensitivity << QString();
        QTest::newRow("Label2") << u"Label2"_s << u"左右衝撃検出レベル　："_s << QString();
        QTest::newRow("Label8") << u"Label8"_s << sensitivity << QString();
        QTest::newRow("Label3") << u"Label3"_s << u"ブザー音量設定　："_s << QString();
        QTest::newRow("Label9") << u"Label9"_s << u"（ 1 ： 最小　～　 5 ： 最大）"_s << QString();
        QTest::newRow("Label6") << u"Label6"_s << u"安全運転機能設定　："_s << QString();
        QTest::newRow("DEFAULT") << u"DEFAULT"_s << u"初期値"_s << u"設定内容を初期値に戻します"_s;
        QTest::newRow("Command1") << u"Command1"_s << u"取り消し"_s << u"設定をキャンセルします"_s;
        QTest::newRow("Command2") << u"Command2"_s << u"設定"_s
                                  << u"設定内容をＳＤに書き込みます"_s;
    }

    void controlsCarryTheirTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        const auto form = makeForm();
        QWidget* widget = control<QWidget>(*form, name);
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
        QCOMPARE(widget->toolTip(), toolTip);
        // A control that reaches past the window's edge would have its text cut off.
        QVERIFY(form->rect().contains(widget->geometry()));
    }

    void theWindowAndItsLists() {
        const auto form = makeForm();
        QCOMPARE(form->objectName(), u"Form6"_s);
        QCOMPARE(form->windowTitle(), u"詳細設定"_s);
        // 7395 × 3360 twips.
        QCOMPARE(form->size(), QSize(493, 224));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList levels;
        // The levels run downwards, so an entry's index is not its level: index 0 is 16 and index
        // 15 is 1. The item data holds the number, which is checked at both ends.
        for (int level = 16; level >= 1; --level)
            levels.append(QString::number(level));
        for (const QString& name : {u"Combo1"_s, u"Combo2"_s}) {
            const auto* combo = control<QComboBox>(*form, name);
            QCOMPARE(itemTexts(combo), levels);
            QCOMPARE(combo->itemData(0).toInt(), 16);
            QCOMPARE(combo->itemData(15).toInt(), 1);
        }
        // Index 11 of the sixteen levels is 16 - 11 = 5, so this list offers 5 down to 1.
        QCOMPARE(itemTexts(control<QComboBox>(*form, u"Combo3"_s)), levels.mid(11));
        QCOMPARE(itemTexts(control<QComboBox>(*form, u"Combo4"_s)),
                 (QStringList{u"ON"_s, u"OFF"_s}));
        QCOMPARE(control<QTimeEdit>(*form, u"DTPicker2"_s)->displayFormat(), u"HH時mm分ss秒"_s);
        QVERIFY(control<QLabel>(*form, u"Label11"_s)->text().isEmpty());
    }

    void theClockBoxEnablesThePickers() {
        const auto form = makeForm();
        auto* check = control<QCheckBox>(*form, u"Check1"_s);
        auto* date = control<QDateEdit>(*form, u"DTPicker1"_s);
        auto* time = control<QTimeEdit>(*form, u"DTPicker2"_s);
        form->show();
        QVERIFY(!check->isChecked());
        QVERIFY(!date->isEnabled() && !time->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QVERIFY(date->isEnabled() && time->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!date->isEnabled() && !time->isEnabled());
    }

    void defaultsButtonKeepsTheTick_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("clock box ticked") << true;
        QTest::newRow("clock box clear") << false;
    }

    // The clock is moved on after the form was made, so the date and time must be read when the
    // button is pressed and not kept from the start. The 500 milliseconds are dropped. Only the
    // tick survives, and the pickers stay enabled or disabled to match it.
    void defaultsButtonKeepsTheTick() {
        QFETCH(bool, ticked);
        const auto form = makeForm();
        form->setValues(SettingsShown{DeviceSettings{2, 15, 5, true}, ticked, QDate(2020, 6, 1),
                                      QTime(1, 2, 3)});
        fakes_->clock.setNow(QDateTime(QDate(2009, 9, 9), QTime(9, 9, 9, 500)));
        QTest::mouseClick(control<QPushButton>(*form, u"DEFAULT"_s), Qt::LeftButton);
        const SettingsShown values = form->values();
        QCOMPARE(values.device, DeviceSettings{});
        QCOMPARE(control<QComboBox>(*form, u"Combo4"_s)->currentText(), u"OFF"_s);
        QCOMPARE(control<QComboBox>(*form, u"Combo3"_s)->currentText(), u"3"_s);
        QCOMPARE(values.setClock, ticked);
        QCOMPARE(values.date, QDate(2009, 9, 9));
        QCOMPARE(values.time, QTime(9, 9, 9));
        QCOMPARE(control<QDateEdit>(*form, u"DTPicker1"_s)->isEnabled(), ticked);
        QCOMPARE(control<QTimeEdit>(*form, u"DTPicker2"_s)->isEnabled(), ticked);
    }

    // openSettings returns false when there is no card, yet the dialog still opens with the
    // default values and locks both main windows. The busy pointer has to be put back on this path
    // too, exactly once.
    void opensWithoutACard() {
        const auto form = makeForm();
        QVERIFY(!form->openSettings());
        QVERIFY(form->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
        QVERIFY(form->isEnabled());
        QCOMPARE(form->values(), defaultSettingsShown(Now));
        QVERIFY(control<QLabel>(*form, u"Label11"_s)->text().isEmpty());
        QCOMPARE(fakes_->pointer.calls, (QStringList{u"busy"_s, u"normal"_s}));

        // Nothing to save to: 設定 writes nothing, says nothing, and the dialog stays.
        QTest::mouseClick(control<QPushButton>(*form, u"Command2"_s), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(fakes_->messages.shown.isEmpty());
    }

    void opensWithTheCardsClock() {
        insertCard(WithClock);
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        QCOMPARE(control<QLabel>(*form, u"Label11"_s)->text(), cardFile());
        QVERIFY(control<QCheckBox>(*form, u"Check1"_s)->isChecked());
        QVERIFY(control<QDateEdit>(*form, u"DTPicker1"_s)->isEnabled());
        QVERIFY(control<QTimeEdit>(*form, u"DTPicker2"_s)->isEnabled());
        QCOMPARE(control<QDateEdit>(*form, u"DTPicker1"_s)->date(), QDate(2008, 5, 20));
        QCOMPARE(control<QTimeEdit>(*form, u"DTPicker2"_s)->time(), QTime(13, 45, 30));
        QCOMPARE(control<QComboBox>(*form, u"Combo4"_s)->currentText(), u"ON"_s);
        // Opening only reads: a file that is already valid is left byte for byte as it was.
        QCOMPARE(readAll(cardFile()), WithClock);
    }

    // 設定 while another operation of the program runs (a load in the hidden player) is dropped:
    // nothing is written and the dialog stays.
    void saveDuringAnOperationWritesNothing() {
        insertCard(WithClock);
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        // A changed value gives the click something to save, so an unchanged file shows that the
        // save was really dropped.
        control<QComboBox>(*form, u"Combo1"_s)->setCurrentText(u"2"_s);
        gate_.run("a load", [&] {
            QTest::mouseClick(control<QPushButton>(*form, u"Command2"_s), Qt::LeftButton);
        });
        QCOMPARE(readAll(cardFile()), WithClock);
        QVERIFY(form->isVisible());
        QVERIFY(fakes_->messages.shown.isEmpty());
    }

    // Cancelling only hides the form, and the same object is opened twice. Emptying the drive list
    // acts as pulling the card out, after which neither the card's values nor the edited level may
    // come back.
    void opensAgainFromTheCard() {
        insertCard(WithClock);
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        control<QComboBox>(*form, u"Combo1"_s)->setCurrentText(u"2"_s);
        QTest::mouseClick(control<QPushButton>(*form, u"Command1"_s), Qt::LeftButton);
        // No copy stays in the dialog: the next opening reads the card again.
        fakes_->drives.drives.clear();
        QVERIFY(!form->openSettings());
        QVERIFY(control<QLabel>(*form, u"Label11"_s)->text().isEmpty());
        QVERIFY(!control<QCheckBox>(*form, u"Check1"_s)->isChecked());
        QCOMPARE(form->values(), defaultSettingsShown(Now));
    }

    // With a card but no setup.dat, opening writes a file of 14 bytes and returns true. The clock
    // box is then ticked and shows the present time, unlike an opening without a card, where it
    // stays clear.
    void createsAMissingFileAndShowsIt() {
        insertCard(QByteArray());
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        QCOMPARE(readAll(cardFile()).size(), 14);
        QCOMPARE(form->values(), (SettingsShown{DeviceSettings{}, true, Now.date(), Now.time()}));
        QVERIFY(form->isVisible());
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
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
        // Closing has to show the browser again as well as enable it; without this step it would
        // be visible all along and prove nothing.
        windows_->browser.hide();
        control<QComboBox>(*form, u"Combo1"_s)->setCurrentText(u"12"_s);

        switch (closing) {
        case Closing::Cancel:
            QTest::mouseClick(control<QPushButton>(*form, u"Command1"_s), Qt::LeftButton);
            break;
        case Closing::Save:
            QTest::mouseClick(control<QPushButton>(*form, u"Command2"_s), Qt::LeftButton);
            break;
        case Closing::CloseBox:
            QVERIFY(form->close());
            break;
        case Closing::Escape:
            // The key goes to the form itself and not to a control, which could use Escape for its
            // own purpose.
            QTest::keyClick(form.get(), Qt::Key_Escape);
            break;
        }

        QVERIFY(!form->isVisible());
        QVERIFY(windows_->browser.isEnabled());
        QVERIFY(windows_->player.isEnabled());
        QVERIFY(windows_->browser.isVisible());
        // focusWidget names the child that would get the keyboard, so the check holds even when
        // the test window is not the active one.
        QCOMPARE(windows_->browser.focusWidget(), windows_->list);
        const QByteArray onCard = readAll(cardFile());
        // Saving with level 12 makes the first byte 0x8B, while WithClock begins with 0x87. The
        // comparison is therefore true exactly when the row expects a write. The cast matters
        // where char is signed, as a plain 0x8B would never equal a negative char.
        QCOMPARE(onCard.at(0) == char(0x8B), written);
        if (!written)
            QCOMPARE(onCard, WithClock);
    }

    void aFailedSaveKeepsTheDialogOpen() {
        insertCard(WithClock);
        // Only writing fails, so opening can still read the card. The card was filled through
        // QFile, which the injected error does not touch.
        fakes_->fileErrors.inject(FileOperation::Write, cardFile(), FileError::PermissionDenied);
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        control<QComboBox>(*form, u"Combo2"_s)->setCurrentText(u"1"_s);
        QTest::mouseClick(control<QPushButton>(*form, u"Command2"_s), Qt::LeftButton);
        QCOMPARE(fakes_->messages.shown.size(), 1);
        QCOMPARE(fakes_->messages.shown[0].title, u"Error 8"_s);
        // The user's changes stay on screen for another try, and the main windows stay locked as
        // long as the dialog is open.
        QVERIFY(form->isVisible());
        QVERIFY(!windows_->browser.isEnabled());
        QVERIFY(!windows_->player.isEnabled());
        QCOMPARE(readAll(cardFile()), WithClock);
    }

    void roundedOnlyWithoutThemes_data() {
        QTest::addColumn<bool>("themed");
        QTest::newRow("themes on") << true;
        QTest::newRow("themes off") << false;
    }

    void roundedOnlyWithoutThemes() {
        QFETCH(bool, themed);
        fakes_->theme.active = themed;
        const auto form = makeForm();
        form->openSettings();
        // The rounded outline is a window mask, so an empty mask means a plain rectangular window,
        // expected only with themes on. The missing card does not matter, as the dialog opens
        // anyway.
        QCOMPARE(form->mask().isEmpty(), themed);
    }

    // Runs only when the variable names a folder, and is skipped otherwise. The folder is created
    // first because saving a picture does not create it.
    void screenshot() {
        const QString folder = qEnvironmentVariable("MOVRA_TEST_SHOTS");
        if (folder.isEmpty())
            QSKIP("MOVRA_TEST_SHOTS is not set");
        insertCard(WithClock);
        const auto form = makeForm();
        QVERIFY(form->openSettings());
        // The window must be on screen before it is grabbed, or the picture could miss its final
        // layout.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QDir().mkpath(folder);
        QVERIFY(form->grab().save(QDir(folder).filePath(u"settings.png"_s)));
    }
};

// The dialog is made of widgets, so this needs the full application object and a display platform.
QTEST_MAIN(TestForm6)
#include "test_form6.moc"
