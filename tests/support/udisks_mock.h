#pragma once

// A private D-Bus bus with python-dbusmock playing the disk service UDisks2 (the template in
// support/udisks2_template.py), started by the test and stopped when it goes away. The mock logs
// every method called on it, so a test can see what the program asked the service to do.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace movra::fixtures {

class UdisksMock {
public:
    // withService false: the bus alone, with no disk service on it.
    explicit UdisksMock(bool withService = true) {
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--print-address=1")});
        daemon_.start();
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) {
            failure_ = QStringLiteral("dbus-daemon did not start");
            return;
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        busName_ = QStringLiteral("udisks-mock-") + QUuid::createUuid().toString(QUuid::Id128);
        bus_ = QDBusConnection::connectToBus(address_, busName_);
        if (!bus_.isConnected()) {
            failure_ = QStringLiteral("cannot connect to ") + address_;
            return;
        }
        if (withService)
            startService();
    }
    ~UdisksMock() {
        for (QProcess* process : {&mock_, &daemon_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
        QDBusConnection::disconnectFromBus(busName_);
    }
    UdisksMock(const UdisksMock&) = delete;
    UdisksMock& operator=(const UdisksMock&) = delete;

    // "" when the bus and the mock run; else what went wrong.
    QString failure() const { return failure_; }
    QDBusConnection bus() const { return bus_; }

    // A drive named name with one filesystem mounted at mountPoint ("" for not mounted yet).
    bool addCard(const QString& name, const QString& mountPoint, bool removable) {
        return callMock(QStringLiteral("AddCard"), {name, mountPoint, removable});
    }
    bool mountCard(const QString& name, const QString& mountPoint) {
        return callMock(QStringLiteral("MountCard"), {name, mountPoint});
    }
    bool refuseUnmount(const QString& name, const QString& message) {
        return callMock(QStringLiteral("RefuseUnmount"), {name, message});
    }

    // The names of the methods the program called on the service, in order (Unmount, PowerOff).
    QStringList actionsCalled() const {
        QFile file(logPath());
        QStringList names;
        if (!file.open(QIODevice::ReadOnly))
            return names;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            // A method that failed logs a second line: "Unmount raised: …".
            if (words.size() >= 2 && words.value(2) != "raised:" &&
                (words[1] == "Unmount" || words[1] == "PowerOff" || words[1] == "Mount"))
                names.append(QString::fromLatin1(words[1]));
        }
        return names;
    }

private:
    QString logPath() const { return logFolder_.filePath(QStringLiteral("calls.log")); }

    void startService() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        mock_.setProcessEnvironment(environment);
        mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The system's Python, which has the dbusmock module of the Debian package.
        mock_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                     QStringLiteral("--template"), QStringLiteral(MOVRA_UDISKS2_TEMPLATE),
                     QStringLiteral("-l"), logPath()});
        const bool up = QTest::qWaitFor(
            [this] {
                return mock_.state() == QProcess::NotRunning ||
                       bus_.interface()->isServiceRegistered(
                           QStringLiteral("org.freedesktop.UDisks2"));
            },
            10000);
        if (!up || mock_.state() == QProcess::NotRunning)
            failure_ = QStringLiteral("python3 -m dbusmock did not start (python3-dbusmock?)");
    }

    bool callMock(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.UDisks2"), QStringLiteral("/org/freedesktop/UDisks2"),
            QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = bus_.call(call);
        if (reply.type() == QDBusMessage::ErrorMessage)
            qWarning() << method << reply.errorMessage();
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    QProcess daemon_;
    QProcess mock_;
    QTemporaryDir logFolder_;
    QString address_;
    QString busName_;
    QDBusConnection bus_{QString()};
    QString failure_;
};

} // namespace movra::fixtures
