#pragma once

#include "platform/udisks.h"

#include <QDBusConnection>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

class QDBusMessage;

namespace movra {

// The disk service UDisks2 on a D-Bus bus (the system bus in the program, a private bus in the
// tests). It only listens and asks: it never mounts anything and never writes to a medium. Mounts
// that exist when it starts are not announced, but their going away is; a bus without the
// service announces nothing. A release asks the service without waiting for it (each answer
// starts the next step), so the windows never wait on the service.
class DBusUdisks final : public QObject, public Udisks {
    Q_OBJECT

public:
    explicit DBusUdisks(const QDBusConnection& bus, QObject* parent = nullptr);

    bool available() const override { return available_; }
    void eject(const QString& mountRoot, EjectDone done) override;

    using Interfaces = QMap<QString, QVariantMap>;
    using ManagedObjects = QMap<QString, Interfaces>;

private Q_SLOTS:
    void interfacesAdded(const QDBusMessage& message);
    void interfacesRemoved(const QDBusMessage& message);
    void propertiesChanged(const QDBusMessage& message);

private:
    bool managedObjects(ManagedObjects& objects, QString& failure) const;
    void filesystemMounted(const QString& blockPath, const QStringList& mountPoints,
                           const QString& drivePath);
    QVariant property(const QString& path, const QString& interface, const QString& name) const;
    bool driveIsRemovable(const QString& drivePath) const;

    QDBusConnection bus_;
    bool available_ = false;
    // The mount points each filesystem object has now, by object path.
    QHash<QString, QStringList> mounts_;
};

} // namespace movra
