// A card that the desktop mounts while the program runs: the browser's bar offers it, and after
// a backup the result window releases it through the disk service. Over the disk service's fake
// for the rules, and against python-dbusmock playing UDisks2 for the whole way.

#include "app/viewer.h"
#include "cardcare/small_card.h"
#include "platform/dbus_udisks.h"
#include "platform/file_dialogs.h"
#include "support/fake_platform.h"
#include "support/screenshots.h"
#include "support/udisks_mock.h"
#include "windows/card_offer_bar.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The platform fakes with another disk service.
Platform withUdisks(fakes::FakePlatform& f, Udisks& udisks) {
    return Platform{f.drives,   f.files,          f.messages, f.clock,    f.pointer, f.events,
                    f.instance, f.specialFolders, f.theme,    f.settings, udisks,    f.screens};
}

// The program started on an empty desktop; a card of three recordings in a removable drive.
// Every folder dialog answers with the same folder.
class OneFolder final : public FileDialogs {
public:
    explicit OneFolder(QString folder)
        : folder_(std::move(folder)) {}
    QString chooseFolder(const QString&, const QString&) override { return folder_; }
    std::optional<FrameSaveChoice> chooseFrameFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    QString chooseFile(const QString&, const QString&) override { return {}; }
    bool openFolder(const QString&) override { return true; }

private:
    QString folder_;
};

struct InsertedCard {
    QTemporaryDir desktop;
    QTemporaryDir card;
    QTemporaryDir backup;
    QString cardRoot = card.path() + u'/';
    fakes::FakePlatform fakes;
    OneFolder backupFolder{backup.path()};
    std::unique_ptr<Viewer> viewer;

    explicit InsertedCard(Udisks* udisks = nullptr) {
        writeSmallCard(card.path(), 3);
        fakes.specialFolders.desktopPath = desktop.path();
        fakes.specialFolders.homePath = desktop.path();
        fakes.drives.drives = {{u"/"_s, false}, {cardRoot, true}};
        viewer = std::make_unique<Viewer>(udisks != nullptr ? withUdisks(fakes, *udisks)
                                                            : fakes.platform());
        viewer->setFileDialogs(backupFolder);
        if (!viewer->start())
            qFatal("the viewer did not start");
    }

    CardOfferBar& bar() { return viewer->cardOfferBar(); }
    BrowserWindow& browser() { return viewer->browserWindow(); }
    QPushButton* ejectButton() {
        return viewer->cardCareWindow().findChild<QPushButton*>(u"ejectButton"_s);
    }
    void backUp() {
        auto* action = browser().findChild<QAction*>(u"mBACKUP"_s);
        QVERIFY(action != nullptr);
        action->trigger();
    }
};

} // namespace

class TestInsertedCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Never the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    // Only a camera's card is offered; one mounted during an operation once the operation ends.
    void offeredOnlyWhenItIsACard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("card") << u"card"_s << true;
        QTest::newRow("a stick without VX350/record") << u"stick"_s << false;
        QTest::newRow("record folder a link") << u"link"_s << false;
        QTest::newRow("during an operation") << u"busy"_s << true;
    }
    void offeredOnlyWhenItIsACard() {
        QFETCH(QString, kind);
        QFETCH(bool, offered);
        InsertedCard s;
        QTemporaryDir other;
        QString root = s.card.path();
        if (kind == u"stick"_s) {
            root = other.path();
        } else if (kind == u"link"_s) {
            QVERIFY(QDir(other.path()).mkpath(u"VX350"_s));
            QVERIFY(
                QFile::link(s.card.path() + u"/VX350/record"_s, other.path() + u"/VX350/record"_s));
            root = other.path();
        }
        if (kind == u"busy"_s)
            s.viewer->gate().run("test", [&] {
                s.fakes.udisks.mount(root);
                QVERIFY(!s.bar().isVisible());
            });
        else
            s.fakes.udisks.mount(root);
        QCOMPARE(s.bar().isVisible(), offered);
        // The offer is no box: the browser keeps the focus it had.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(s.fakes.messages.shown.size(), 0);
    }

    // A card that goes away takes its offer along, also one that waited for an operation; another
    // card's going leaves the offer.
    void offerGoesWithTheCard_data() {
        QTest::addColumn<bool>("duringOperation");
        QTest::addColumn<bool>("sameCard");
        QTest::addColumn<bool>("offered");
        QTest::newRow("offer shown, card goes") << false << true << false;
        QTest::newRow("offer waiting, card goes") << true << true << false;
        QTest::newRow("offer shown, another goes") << false << false << true;
        QTest::newRow("offer waiting, another goes") << true << false << true;
    }
    void offerGoesWithTheCard() {
        QFETCH(bool, duringOperation);
        QFETCH(bool, sameCard);
        QFETCH(bool, offered);
        InsertedCard s;
        // The service names the mount point without the drive list's closing slash.
        const QString gone = sameCard ? s.cardRoot : u"/media/me/OTHER"_s;
        const auto insertAndPull = [&] {
            s.fakes.udisks.mount(s.card.path());
            s.fakes.udisks.unmount(gone);
        };
        if (duringOperation)
            s.viewer->gate().run("test", insertAndPull);
        else
            insertAndPull();
        QCOMPARE(s.bar().isVisible(), offered);
        QCOMPARE(s.fakes.messages.shown.size(), 0);
    }

    // A second card replaces the offer of the first; the button lists the card of the offer, the
    // close button puts the offer away.
    void secondCardReplacesTheOffer() {
        InsertedCard s;
        QTemporaryDir second;
        writeSmallCard(second.path(), 2);
        s.fakes.udisks.mount(s.card.path());
        s.fakes.udisks.mount(second.path());
        QVERIFY(s.bar().isVisible());
        QVERIFY2(s.bar().text().contains(second.path()), qPrintable(s.bar().text()));
        QCOMPARE(s.viewer->browserWindow().findChildren<CardOfferBar*>().size(), 1);
        QVERIFY(saveShot(s.browser().grab(), u"card-offer.png"_s));

        s.bar().findChild<QPushButton*>(u"cardOfferShow"_s)->click();
        QVERIFY(!s.bar().isVisible());
        QCOMPARE(s.browser().recordingRowCount(), 2);
        QCOMPARE(s.browser().folderListPath(), second.path() + u"/VX350/record"_s);

        s.fakes.udisks.mount(s.card.path());
        s.bar().findChild<QPushButton*>(u"cardOfferClose"_s)->click();
        QVERIFY(!s.bar().isVisible());
        QCOMPARE(s.browser().recordingRowCount(), 2);
    }

    // The offer lies under the thumbnails, not over them: the list makes room for it while it
    // is shown and takes the room back when it goes.
    void offerMakesRoomUnderTheThumbnails() {
        InsertedCard s;
        auto* list = s.browser().findChild<QListWidget*>(u"ListView1"_s);
        QVERIFY(list != nullptr);
        s.browser().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.browser()));
        const QRect before = list->geometry();
        s.fakes.udisks.mount(s.card.path());
        QVERIFY(s.bar().isVisible());
        QVERIFY2(list->geometry().bottom() < s.bar().geometry().top(),
                 qPrintable(u"list bottom %1, bar top %2"_s.arg(list->geometry().bottom())
                                .arg(s.bar().geometry().top())));
        QCOMPARE(list->geometry().top(), before.top());
        s.bar().findChild<QPushButton*>(u"cardOfferClose"_s)->click();
        QCOMPARE(list->geometry(), before);
    }

    // The release button comes after a backup from a removable drive while the disk service is
    // there; a refusal says why and leaves the button.
    void ejectAfterBackup_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("refused");
        QTest::newRow("released") << true << true << false;
        QTest::newRow("refused") << true << true << true;
        QTest::newRow("no disk service") << false << true << false;
        QTest::newRow("card on a fixed disk") << true << false << false;
    }
    void ejectAfterBackup() {
        QFETCH(bool, present);
        QFETCH(bool, removable);
        QFETCH(bool, refused);
        InsertedCard s;
        s.fakes.udisks.present = present;
        s.fakes.drives.drives[1].removable = removable;
        s.browser().setFolderListPath(s.card.path() + u"/VX350/record"_s);
        if (refused)
            s.fakes.udisks.outcome = {false, u"target is busy"_s};
        s.backUp();
        QVERIFY2(s.viewer->cardCareWindow().summary().startsWith(u"コピー 4 件"_s),
                 qPrintable(s.viewer->cardCareWindow().summary()));
        const bool offered = present && removable;
        QCOMPARE(s.ejectButton()->isVisible(), offered);
        if (!offered)
            return;
        s.ejectButton()->click();
        QCOMPARE(s.fakes.udisks.ejected, QStringList{s.cardRoot});
        // The windows go on while the service works: the button waits, no operation holds.
        QCOMPARE(s.viewer->cardCareWindow().ejectText(), u"取り外し中…"_s);
        QVERIFY(!s.ejectButton()->isEnabled());
        QVERIFY(!s.viewer->gate().busy());
        s.fakes.udisks.answerEject();
        QCOMPARE(s.viewer->cardCareWindow().ejectText(),
                 refused ? u"カードを取り外せませんでした: target is busy"_s
                         : u"カードを安全に取り外せます"_s);
        QCOMPARE(s.ejectButton()->isVisible(), refused);
        QVERIFY(s.ejectButton()->isEnabled());
    }

    // The whole way over D-Bus: the desktop mounts the card, the bar offers it, the backup's
    // window releases it: unmount, then power-off.
    void insertBackUpAndReleaseOverDBus() {
        UdisksMock mock;
        QVERIFY2(mock.failure().isEmpty(), qPrintable(mock.failure()));
        DBusUdisks udisks(mock.bus());
        InsertedCard s(&udisks);
        QVERIFY(mock.addCard(u"mmcblk0p1"_s, s.card.path(), true));
        QTRY_VERIFY(s.bar().isVisible());
        QVERIFY(s.bar().text().contains(s.card.path()));

        s.bar().findChild<QPushButton*>(u"cardOfferShow"_s)->click();
        QCOMPARE(s.browser().recordingRowCount(), 3);
        s.backUp();
        QVERIFY(s.ejectButton()->isVisible());
        s.ejectButton()->click();
        QTRY_COMPARE(s.viewer->cardCareWindow().ejectText(), u"カードを安全に取り外せます"_s);
        QCOMPARE(mock.actionsCalled(), QStringList({u"Unmount"_s, u"PowerOff"_s}));
        QVERIFY(saveShot(s.viewer->cardCareWindow().grab(), u"card-backup-released.png"_s));
    }

    // Over D-Bus: the desktop unmounts the card before the user took the offer.
    void offerGoesWhenTheDesktopUnmountsTheCard() {
        UdisksMock mock;
        QVERIFY2(mock.failure().isEmpty(), qPrintable(mock.failure()));
        DBusUdisks udisks(mock.bus());
        InsertedCard s(&udisks);
        QVERIFY(mock.addCard(u"mmcblk0p1"_s, s.card.path(), true));
        QTRY_VERIFY(s.bar().isVisible());
        QVERIFY(mock.mountCard(u"mmcblk0p1"_s, QString()));
        QTRY_VERIFY(!s.bar().isVisible());
    }

private:
    QTemporaryDir settingsDir_;
};

QTEST_MAIN(TestInsertedCard)
#include "test_inserted_card.moc"
