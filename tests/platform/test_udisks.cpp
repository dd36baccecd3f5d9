// The disk service over D-Bus, against python-dbusmock playing UDisks2 on a private bus: which
// mounts are announced, and how a card is released (unmount, then power-off) or why not.

#include "platform/dbus_udisks.h"
#include "support/udisks_mock.h"

#include <QTest>
#include <optional>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The outcome of a release, waited for; answeredInside when the answer came from inside the call.
EjectOutcome ejectAndWait(Udisks& udisks, const QString& mountRoot, bool& answeredInside) {
    std::optional<EjectOutcome> outcome;
    udisks.eject(mountRoot, [&](const EjectOutcome& answer) { outcome = answer; });
    answeredInside = outcome.has_value();
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, 10000);
    return outcome.value_or(EjectOutcome{false, u"no answer"_s});
}

// Every mount point the service announces, in order; "-" before one that went away.
struct Announced {
    QStringList points;

    explicit Announced(Udisks& udisks) {
        udisks.setMountListener([this](const QString& root) { points.append(root); });
        udisks.setUnmountListener([this](const QString& root) { points.append(u"-"_s + root); });
    }
    // Waits until mountPoint was announced; all announced until then.
    QStringList until(const QString& mountPoint) {
        (void)QTest::qWaitFor([&] { return points.contains(mountPoint); }, 5000);
        return points;
    }
};

} // namespace

class TestUdisks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A mount of the sentinel card, inserted last, shows that every earlier signal has arrived.
    void announcesRemovableMounts_data() {
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("mountedOnInsertion");
        QTest::addColumn<bool>("expectAnnounced");
        QTest::newRow("card mounted as it appears") << true << true << true;
        QTest::newRow("card mounted afterwards") << true << false << true;
        QTest::newRow("fixed disk") << false << true << false;
        QTest::newRow("fixed disk mounted afterwards") << false << false << false;
    }
    void announcesRemovableMounts() {
        QFETCH(bool, removable);
        QFETCH(bool, mountedOnInsertion);
        QFETCH(bool, expectAnnounced);
        UdisksMock mock;
        QVERIFY2(mock.failure().isEmpty(), qPrintable(mock.failure()));
        DBusUdisks udisks(mock.bus());
        QVERIFY(udisks.available());
        Announced announced(udisks);

        QVERIFY(mock.addCard(u"sdb"_s, mountedOnInsertion ? u"/media/me/CARD"_s : QString(),
                             removable));
        if (!mountedOnInsertion)
            QVERIFY(mock.mountCard(u"sdb"_s, u"/media/me/CARD"_s));
        QVERIFY(mock.addCard(u"sdz"_s, u"/media/me/LAST"_s, true));

        const QStringList expected = expectAnnounced
                                         ? QStringList{u"/media/me/CARD"_s, u"/media/me/LAST"_s}
                                         : QStringList{u"/media/me/LAST"_s};
        QCOMPARE(announced.until(u"/media/me/LAST"_s), expected);
    }

    // What was mounted before the program started is not news, but its unmount is; a card
    // mounted again after it was taken out is news.
    void announcesOnlyNewMounts() {
        UdisksMock mock;
        QVERIFY2(mock.failure().isEmpty(), qPrintable(mock.failure()));
        QVERIFY(mock.addCard(u"sdb"_s, u"/media/me/OLD"_s, true));
        DBusUdisks udisks(mock.bus());
        Announced announced(udisks);
        QVERIFY(mock.mountCard(u"sdb"_s, QString()));
        QVERIFY(mock.mountCard(u"sdb"_s, u"/media/me/OLD"_s));
        QCOMPARE(announced.until(u"/media/me/OLD"_s),
                 (QStringList{u"-/media/me/OLD"_s, u"/media/me/OLD"_s}));
    }

    void ejectUnmountsThenPowersOff() {
        UdisksMock mock;
        QVERIFY2(mock.failure().isEmpty(), qPrintable(mock.failure()));
        QVERIFY(mock.addCard(u"sdb"_s, u"/media/me/CARD"_s, true));
        DBusUdisks udisks(mock.bus());
        Announced announced(udisks);
        // The drive list's root ends in a slash; the service's mount point does not.
        bool answeredInside = true;
        const EjectOutcome outcome = ejectAndWait(udisks, u"/media/me/CARD/"_s, answeredInside);
        // The call only starts the release: the windows never wait for the service.
        QVERIFY(!answeredInside);
        QVERIFY2(outcome.safeToRemove, qPrintable(outcome.failure));
        QCOMPARE(announced.until(u"-/media/me/CARD"_s), QStringList{u"-/media/me/CARD"_s});
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(mock.actionsCalled(), QStringList({u"Unmount"_s, u"PowerOff"_s}));
    }

    // The service refuses, or knows no such mount: nothing further is asked, and the reason is
    // given.
    void ejectRefused_data() {
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("called");
        QTest::newRow("filesystem busy")
            << u"/media/me/CARD"_s << true << u"target is busy"_s << QStringList{u"Unmount"_s};
        QTest::newRow("not mounted there")
            << u"/media/me/OTHER"_s << false << u"/media/me/OTHER"_s << QStringList{};
    }
    void ejectRefused() {
        QFETCH(QString, mountPoint);
        QFETCH(bool, busy);
        QFETCH(QString, reason);
        QFETCH(QStringList, called);
        UdisksMock mock;
        QVERIFY2(mock.failure().isEmpty(), qPrintable(mock.failure()));
        QVERIFY(mock.addCard(u"sdb"_s, u"/media/me/CARD"_s, true));
        if (busy)
            QVERIFY(mock.refuseUnmount(u"sdb"_s, u"target is busy"_s));
        DBusUdisks udisks(mock.bus());
        bool answeredInside = true;
        const EjectOutcome outcome = ejectAndWait(udisks, mountPoint, answeredInside);
        QVERIFY(!answeredInside);
        QVERIFY(!outcome.safeToRemove);
        QVERIFY2(outcome.failure.contains(reason), qPrintable(outcome.failure));
        QCOMPARE(mock.actionsCalled(), called);
    }

    // No bus, or a bus without the service: nothing announced, nothing released, no error.
    void withoutTheService() {
        UdisksMock busAlone(false);
        QVERIFY2(busAlone.failure().isEmpty(), qPrintable(busAlone.failure()));
        DBusUdisks onBus(busAlone.bus());
        QVERIFY(!onBus.available());
        bool answeredInside = true;
        QVERIFY(!ejectAndWait(onBus, u"/media/me/CARD"_s, answeredInside).safeToRemove);
        QVERIFY(!answeredInside);

        DBusUdisks noBus(QDBusConnection(u"no such connection"_s));
        QVERIFY(!noBus.available());
        const EjectOutcome outcome = ejectAndWait(noBus, u"/media/me/CARD"_s, answeredInside);
        QVERIFY(!answeredInside);
        QVERIFY(!outcome.safeToRemove);
        QVERIFY(!outcome.failure.isEmpty());
        QVERIFY(outcome.failure != u"no answer"_s);
    }
};

QTEST_GUILESS_MAIN(TestUdisks)
#include "test_udisks.moc"
