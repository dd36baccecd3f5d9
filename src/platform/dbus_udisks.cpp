#include "platform/dbus_udisks.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

const QString Service = u"org.freedesktop.UDisks2"_s;
const QString ManagerPath = u"/org/freedesktop/UDisks2"_s;
const QString ObjectManager = u"org.freedesktop.DBus.ObjectManager"_s;
const QString Properties = u"org.freedesktop.DBus.Properties"_s;
const QString BlockInterface = u"org.freedesktop.UDisks2.Block"_s;
const QString FilesystemInterface = u"org.freedesktop.UDisks2.Filesystem"_s;
const QString DriveInterface = u"org.freedesktop.UDisks2.Drive"_s;

// Unmounting flushes what the system still holds for the card, and the service may ask the user
// for a password first: allow it two minutes. Questions at the start answer at once or never.
constexpr int ActionTimeoutMs = 120'000;
constexpr int QuestionTimeoutMs = 3'000;

// A property value as the bus hands it over: plain, wrapped in a variant, or still marshalled.
QVariant unwrapped(const QVariant& value) {
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

// MountPoints: an array of byte strings, each ended by a NUL.
QStringList mountPointsOf(const QVariant& property) {
    const QVariant value = unwrapped(property);
    QByteArrayList raw;
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        value.value<QDBusArgument>() >> raw;
    else
        raw = value.value<QByteArrayList>();
    QStringList points;
    for (QByteArray point : raw) {
        while (point.endsWith('\0'))
            point.chop(1);
        if (!point.isEmpty())
            points.append(QDir::cleanPath(QFile::decodeName(point)));
    }
    return points;
}

QString objectPathOf(const QVariant& property) {
    return unwrapped(property).value<QDBusObjectPath>().path();
}

QDBusMessage managedObjectsCall() {
    return QDBusMessage::createMethodCall(Service, ManagerPath, ObjectManager,
                                          u"GetManagedObjects"_s);
}

// The objects of a GetManagedObjects reply; false (and why) for an error.
bool managedObjectsOf(const QDBusMessage& reply, DBusUdisks::ManagedObjects& objects,
                      QString& failure) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        failure = reply.errorMessage();
        return false;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        DBusUdisks::Interfaces interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return true;
}

QString serviceUnreachable() {
    return QCoreApplication::translate("movra::DBusUdisks",
                                       "ディスクの管理サービスに接続できません");
}

// One release under way: each answer of the service starts the next step (the objects, the
// unmount of each mounted filesystem of the drive, the power-off), and the last tells done. It
// lives as a child of the disk service, so a program that ends meanwhile takes it along.
class EjectSteps final : public QObject {
public:
    EjectSteps(const QDBusConnection& bus, const QString& mountRoot, Udisks::EjectDone done,
               QObject* parent)
        : QObject(parent)
        , bus_(bus)
        , root_(QDir::cleanPath(mountRoot))
        , done_(std::move(done)) {}

    void start() {
        if (!bus_.isConnected()) {
            // Still from the event loop, as every other answer.
            QMetaObject::invokeMethod(
                this, [this] { fail(serviceUnreachable()); }, Qt::QueuedConnection);
            return;
        }
        ask(managedObjectsCall(), QuestionTimeoutMs,
            [this](const QDBusMessage& reply) { objectsAnswered(reply); });
    }

private:
    void ask(const QDBusMessage& call, int timeoutMs,
             std::function<void(const QDBusMessage&)> next) {
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [watcher, next = std::move(next)] {
                    watcher->deleteLater();
                    next(watcher->reply());
                });
    }

    void objectsAnswered(const QDBusMessage& reply) {
        DBusUdisks::ManagedObjects objects;
        QString failure;
        if (!managedObjectsOf(reply, objects, failure)) {
            fail(failure.isEmpty() ? serviceUnreachable() : failure);
            return;
        }
        for (const DBusUdisks::Interfaces& interfaces : std::as_const(objects)) {
            if (mountPointsOf(interfaces.value(FilesystemInterface).value(u"MountPoints"_s))
                    .contains(root_))
                drive_ = objectPathOf(interfaces.value(BlockInterface).value(u"Drive"_s));
        }
        if (drive_.isEmpty() || drive_ == u"/"_s) {
            fail(QCoreApplication::translate(
                     "movra::DBusUdisks",
                     "%1 はディスクの管理サービスが取り外せるドライブにありません")
                     .arg(root_));
            return;
        }
        // Every mounted filesystem of the drive: a drive is powered off only when none is in use.
        for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
            const DBusUdisks::Interfaces& interfaces = *object;
            if (objectPathOf(interfaces.value(BlockInterface).value(u"Drive"_s)) == drive_ &&
                !mountPointsOf(interfaces.value(FilesystemInterface).value(u"MountPoints"_s))
                     .isEmpty())
                filesystems_.append(object.key());
        }
        powerOff_ =
            objects.value(drive_).value(DriveInterface).value(u"CanPowerOff"_s, true).toBool();
        nextStep();
    }

    void nextStep() {
        if (!filesystems_.isEmpty()) {
            act(filesystems_.takeFirst(), FilesystemInterface, u"Unmount"_s);
            return;
        }
        if (std::exchange(powerOff_, false)) {
            act(drive_, DriveInterface, u"PowerOff"_s);
            return;
        }
        finish({true, {}});
    }

    void act(const QString& path, const QString& interface, const QString& method) {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, path, interface, method);
        call << QVariantMap();
        call.setInteractiveAuthorizationAllowed(true);
        ask(call, ActionTimeoutMs, [this](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage)
                nextStep();
            else
                fail(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        });
    }

    void fail(const QString& failure) { finish({false, failure}); }

    void finish(const EjectOutcome& outcome) {
        if (done_)
            done_(outcome);
        deleteLater();
    }

    QDBusConnection bus_;
    QString root_;
    Udisks::EjectDone done_;
    QString drive_;
    QStringList filesystems_;
    bool powerOff_ = false;
};

} // namespace

DBusUdisks::DBusUdisks(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , bus_(bus) {
    if (!bus_.isConnected())
        return;
    ManagedObjects objects;
    QString failure;
    available_ = managedObjects(objects, failure);
    if (!available_)
        return;
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        if (object->contains(FilesystemInterface))
            mounts_.insert(
                object.key(),
                mountPointsOf(object->value(FilesystemInterface).value(u"MountPoints"_s)));
    }
    bus_.connect(Service, ManagerPath, ObjectManager, u"InterfacesAdded"_s, this,
                 SLOT(interfacesAdded(QDBusMessage)));
    bus_.connect(Service, ManagerPath, ObjectManager, u"InterfacesRemoved"_s, this,
                 SLOT(interfacesRemoved(QDBusMessage)));
    // Any object of the service: the filesystems are objects of their own.
    bus_.connect(Service, QString(), Properties, u"PropertiesChanged"_s, this,
                 SLOT(propertiesChanged(QDBusMessage)));
}

bool DBusUdisks::managedObjects(ManagedObjects& objects, QString& failure) const {
    return managedObjectsOf(bus_.call(managedObjectsCall(), QDBus::Block, QuestionTimeoutMs),
                            objects, failure);
}

void DBusUdisks::interfacesAdded(const QDBusMessage& message) {
    if (message.arguments().size() < 2)
        return;
    const QString path = message.arguments().at(0).value<QDBusObjectPath>().path();
    Interfaces interfaces;
    message.arguments().at(1).value<QDBusArgument>() >> interfaces;
    if (!interfaces.contains(FilesystemInterface))
        return;
    filesystemMounted(path,
                      mountPointsOf(interfaces.value(FilesystemInterface).value(u"MountPoints"_s)),
                      objectPathOf(interfaces.value(BlockInterface).value(u"Drive"_s)));
}

// A medium pulled without unmounting: its filesystem object goes, and its mount points with it.
void DBusUdisks::interfacesRemoved(const QDBusMessage& message) {
    if (message.arguments().size() < 2 ||
        !message.arguments().at(1).toStringList().contains(FilesystemInterface))
        return;
    const QString path = message.arguments().at(0).value<QDBusObjectPath>().path();
    for (const QString& point : mounts_.take(path))
        announceUnmount(point);
}

void DBusUdisks::propertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 3 || arguments.at(0).toString() != FilesystemInterface)
        return;
    QVariantMap changed;
    arguments.at(1).value<QDBusArgument>() >> changed;
    QVariant mountPoints = changed.value(u"MountPoints"_s);
    if (!mountPoints.isValid()) {
        if (!arguments.at(2).toStringList().contains(u"MountPoints"_s))
            return;
        mountPoints = property(message.path(), FilesystemInterface, u"MountPoints"_s);
    }
    filesystemMounted(message.path(), mountPointsOf(mountPoints),
                      objectPathOf(property(message.path(), BlockInterface, u"Drive"_s)));
}

// Announces the mount points the filesystem no longer has, and those it did not have before when
// its drive is removable.
void DBusUdisks::filesystemMounted(const QString& blockPath, const QStringList& mountPoints,
                                   const QString& drivePath) {
    const QStringList before = mounts_.value(blockPath);
    mounts_.insert(blockPath, mountPoints);
    for (const QString& point : before) {
        if (!mountPoints.contains(point))
            announceUnmount(point);
    }
    QStringList added;
    for (const QString& point : mountPoints) {
        if (!before.contains(point))
            added.append(point);
    }
    if (added.isEmpty() || !driveIsRemovable(drivePath))
        return;
    for (const QString& point : added)
        announceMount(point);
}

QVariant DBusUdisks::property(const QString& path, const QString& interface,
                              const QString& name) const {
    QDBusMessage call = QDBusMessage::createMethodCall(Service, path, Properties, u"Get"_s);
    call << interface << name;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, QuestionTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return unwrapped(reply.arguments().constFirst());
}

// A card reader, a card slot, a USB stick: the drive or its medium can be taken out.
bool DBusUdisks::driveIsRemovable(const QString& drivePath) const {
    if (drivePath.isEmpty() || drivePath == u"/"_s)
        return false;
    return property(drivePath, DriveInterface, u"Removable"_s).toBool() ||
           property(drivePath, DriveInterface, u"MediaRemovable"_s).toBool();
}

void DBusUdisks::eject(const QString& mountRoot, EjectDone done) {
    (new EjectSteps(bus_, mountRoot, std::move(done), this))->start();
}

} // namespace movra
