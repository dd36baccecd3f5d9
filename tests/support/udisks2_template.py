'''A python-dbusmock template of the disk service UDisks2, as far as movra uses it.

The manager object is an ObjectManager; AddCard puts a drive and the filesystem of its medium on
the bus (mounted at once or later with MountCard), and the filesystem's Unmount and the drive's
PowerOff are logged mock methods. RefuseUnmount makes Unmount fail as a busy filesystem does.
'''

import dbus

from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

BLOCK_IFACE = 'org.freedesktop.UDisks2.Block'
FILESYSTEM_IFACE = 'org.freedesktop.UDisks2.Filesystem'
DRIVE_IFACE = 'org.freedesktop.UDisks2.Drive'


def mount_points(point):
    if not point:
        return dbus.Array([], signature='ay', variant_level=1)
    return dbus.Array([dbus.ByteArray(point.encode() + b'\0')], signature='ay', variant_level=1)


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'Version': dbus.String('2.9.4', variant_level=1)})


def block_path(name):
    return '/org/freedesktop/UDisks2/block_devices/' + name


def drive_path(name):
    return '/org/freedesktop/UDisks2/drives/' + name


@dbus.service.method(MOCK_IFACE, in_signature='ssb', out_signature='')
def AddCard(self, name, mount_point, removable):
    '''A drive NAME with one filesystem, mounted at mount_point ("" for not yet mounted).'''
    drive = drive_path(name)
    self.AddObject(drive, DRIVE_IFACE, {
        'Removable': dbus.Boolean(removable, variant_level=1),
        'MediaRemovable': dbus.Boolean(removable, variant_level=1),
        'Ejectable': dbus.Boolean(removable, variant_level=1),
        'CanPowerOff': dbus.Boolean(True, variant_level=1),
    }, [
        ('PowerOff', 'a{sv}', '', ''),
        ('Eject', 'a{sv}', '', ''),
    ])
    block = block_path(name)
    self.AddObject(block, BLOCK_IFACE, {
        'Drive': dbus.ObjectPath(drive, variant_level=1),
        'Device': dbus.ByteArray(b'/dev/' + name.encode() + b'\0', variant_level=1),
        'IdType': dbus.String('vfat', variant_level=1),
        'HintSystem': dbus.Boolean(not removable, variant_level=1),
    }, [])
    fs = mockobject.objects[block]
    fs.AddProperties(FILESYSTEM_IFACE, {'MountPoints': mount_points(mount_point)})
    fs.AddMethods(FILESYSTEM_IFACE, [
        ('Unmount', 'a{sv}', '',
         'self.UpdateProperties("%s", {"MountPoints": dbus.Array([], signature="ay")})'
         % FILESYSTEM_IFACE),
        ('Mount', 'a{sv}', 's', 'ret = ""'),
    ])
    for path in (drive, block):
        self.EmitSignal('org.freedesktop.DBus.ObjectManager', 'InterfacesAdded', 'oa{sa{sv}}',
                        [dbus.ObjectPath(path), mockobject.objects[path].props])


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def MountCard(self, name, mount_point):
    '''The desktop mounts the card NAME at mount_point (a PropertiesChanged of MountPoints).'''
    mockobject.objects[block_path(name)].UpdateProperties(
        FILESYSTEM_IFACE, {'MountPoints': mount_points(mount_point)})


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def RefuseUnmount(self, name, message):
    '''Unmount of the card NAME fails with message, as for a filesystem in use.'''
    mockobject.objects[block_path(name)].AddMethod(
        FILESYSTEM_IFACE, 'Unmount', 'a{sv}', '',
        'raise dbus.exceptions.DBusException(%r, name="org.freedesktop.UDisks2.Error.DeviceBusy")'
        % message)
