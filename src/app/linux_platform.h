/*
 * Builds the concrete Linux services as members of one object and lends them out together as a
 * Platform. That Platform refers to the members, so the object must outlive whatever uses it. main
 * therefore declares it before the viewer.
 */
#pragma once

#include "platform/dbus_udisks.h"
#include "platform/desktop_folders.h"
#include "platform/linux_drives.h"
#include "platform/lock_file_instance.h"
#include "platform/platform.h"
#include "platform/qt_events.h"
#include "platform/qt_messages.h"
#include "platform/qt_pointer.h"
#include "platform/qt_screens.h"
#include "platform/qt_settings.h"
#include "platform/system_clock.h"

namespace movra {

// The real services of this machine, owned in one place.
struct LinuxPlatform {
    explicit LinuxPlatform(const QString& lockPath = LockFileInstance::defaultLockPath())
        : instance(lockPath) {}
    // Deleting the copy operations also suppresses the moves, so the services stay at the
    // addresses a Platform refers to.
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    LinuxDrives drives;
    LinuxFileSystem files;
    QtMessages messages;
    SystemClock clock;
    QtPointer pointer;
    QtEvents events;
    LockFileInstance instance;
    DesktopFolders specialFolders;
    DesktopTheme theme;
    QtSettings settings;
    DBusUdisks udisks{QDBusConnection::systemBus()};
    QtScreens screens;

    Platform platform() {
        // Filled by position: the order has to follow Platform's fields.
        return Platform{drives,   files,          messages, clock,    pointer, events,
                        instance, specialFolders, theme,    settings, udisks,  screens};
    }
};

} // namespace movra
