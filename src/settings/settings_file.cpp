#include "settings/settings_file.h"

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/posix_file.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// Non-blocking open, so that a FIFO in the file's place cannot hang the program; only regular
// files are read.
FileError openRegular(const QString& path, int flags, Descriptor& file, struct stat& info) {
    file.reset(openFile(nativePath(path), flags | O_NONBLOCK));
    if (!file.isOpen())
        return lastFileError();
    if (::fstat(file.get(), &info) != 0)
        return lastFileError();
    if (!S_ISREG(info.st_mode))
        return FileError::PathAccess;
    return FileError::None;
}

// Copies everything after the settings bytes of the old file into the new one.
FileError copyTail(int oldFile, ReplacementFile& replacement) {
    if (::lseek(oldFile, SettingsFileSize, SEEK_SET) < 0)
        return lastFileError();
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        qsizetype got = 0;
        if (const FileError error = readUpTo(oldFile, buffer.data(), buffer.size(), got);
            error != FileError::None)
            return error;
        if (got == 0)
            return FileError::None;
        if (const FileError error = replacement.write(buffer.data(), got); error != FileError::None)
            return error;
    }
}

// Creates a folder and the folders above it that are missing.
FileError makeFolder(const QString& folder, const FileErrors& fileErrors) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || folderExists(path))
        return FileError::None;
    if (const FileError injected = fileErrors.injected(FileOperation::CreateFolder, folder);
        injected != FileError::None)
        return injected;
    if (const FileError error = makeFolder(folderOfPath(path), fileErrors);
        error != FileError::None)
        return error;
    if (::mkdir(nativePath(path).constData(), 0777) != 0 && errno != EEXIST)
        return lastFileError();
    return FileError::None;
}

void reportWriteFailure(FileError error, Messages& messages) {
    if (const std::optional<MessageBoxSpec> box = settingsWriteFailureBox(error))
        messages.show(*box);
}

// Reads the file into the view over what it shows. A file that is not there reads as empty: it
// is created only by a complete write, never left empty.
void showFile(const QString& path, bool exists, SettingsView& view, const Platform& platform) {
    const SettingsHead head =
        exists ? readSettingsHead(path, SettingsAccess::ReadOnly, platform.fileErrors)
               : SettingsHead{};
    view.setValues(decodeSettings(head.bytes, view.values(), platform.clock.now()).shown);
}

// A card without setup.dat gets one at once: the default settings, and the pickers' time (now)
// for the camera's clock. The dialog then shows what the card holds.
void createWithDefaults(const QString& path, SettingsView& view, const Platform& platform) {
    SettingsShown values = view.values();
    values.device = DeviceSettings{};
    values.setClock = true;
    view.setValues(values);
    if (saveSettings(view, platform))
        showFile(path, true, view, platform);
}

} // namespace

QString settingsFolderOf(const QString& root) {
    return joinPath(root, u"VX350/setup"_s);
}

QString settingsFileOf(const QString& root) {
    return joinPath(settingsFolderOf(root), u"setup.dat"_s);
}

SettingsHead readSettingsHead(const QString& path, SettingsAccess access,
                              const FileErrors& fileErrors) {
    SettingsHead head;
    if (const FileError injected = fileErrors.injected(FileOperation::Open, path);
        injected != FileError::None) {
        head.error = injected;
        return head;
    }
    if (access == SettingsAccess::ReadWrite) {
        if (const FileError injected = fileErrors.injected(FileOperation::Write, path);
            injected != FileError::None) {
            head.error = injected;
            return head;
        }
    }
    Descriptor file;
    struct stat info {};
    const int flags = access == SettingsAccess::ReadWrite ? O_RDWR : O_RDONLY;
    if (const FileError error = openRegular(path, flags, file, info); error != FileError::None) {
        head.error = error;
        return head;
    }
    if (const FileError injected = fileErrors.injected(FileOperation::Read, path);
        injected != FileError::None) {
        head.error = injected;
        return head;
    }
    head.bytes.resize(SettingsFileSize);
    qsizetype got = 0;
    head.error = readUpTo(file.get(), head.bytes.data(), SettingsFileSize, got);
    head.bytes.truncate(got);
    return head;
}

FileError writeSettingsHead(const QString& path, const QByteArray& head,
                            const FileErrors& fileErrors) {
    if (head.size() != SettingsFileSize)
        return FileError::Other;
    if (const FileError injected = fileErrors.injected(FileOperation::Open, path);
        injected != FileError::None)
        return injected;

    Descriptor oldFile;
    struct stat info {};
    std::optional<mode_t> permissions;
    if (const FileError error = openRegular(path, O_RDONLY, oldFile, info);
        error == FileError::None) {
        // A file marked read-only (on a FAT card: the read-only attribute) is not to be replaced.
        if ((info.st_mode & S_IWUSR) == 0)
            return FileError::PermissionDenied;
        permissions = static_cast<mode_t>(info.st_mode & 07777);
    } else if (error != FileError::NotFound) {
        return error;
    }

    ReplacementFile replacement(path);
    if (const FileError error = replacement.create(permissions); error != FileError::None)
        return error;
    if (const FileError error = replacement.write(head); error != FileError::None)
        return error;
    if (const FileError injected = fileErrors.injected(FileOperation::Write, path);
        injected != FileError::None)
        return injected;
    if (oldFile.isOpen()) {
        if (const FileError injected = fileErrors.injected(FileOperation::Read, path);
            injected != FileError::None)
            return injected;
        if (const FileError error = copyTail(oldFile.get(), replacement); error != FileError::None)
            return error;
    }
    return replacement.commit();
}

std::optional<MessageBoxSpec> settingsWriteFailureBox(FileError error) {
    MessageBoxSpec box;
    box.icon = MessageIcon::Warning;
    box.buttons = MessageButtons::Ok;
    switch (error) {
    case FileError::PathAccess:
    case FileError::PermissionDenied:
        box.text = u"ファイルを編集できませんでした"_s;
        box.title = u"Error 8"_s;
        return box;
    case FileError::DiskNotReady:
    case FileError::DeviceUnavailable:
        box.text = u"ＳＤカードが見つかりませんでした"_s;
        box.title = u"Error 3"_s;
        return box;
    default:
        return std::nullopt;
    }
}

bool readSettingsFile(const QString& root, SettingsView& view, const Platform& platform) {
    if (!platform.drives.isRemovable(root))
        return false;
    if (!folderExists(settingsFolderOf(root)))
        return false;
    const QString path = settingsFileOf(root);
    view.setSettingsPath(path);
    const bool existed = fileSize(path).has_value();
    showFile(path, existed, view, platform);
    if (!existed)
        createWithDefaults(path, view, platform);
    view.setSettingsPath(path);
    return true;
}

bool saveSettings(SettingsView& view, const Platform& platform) {
    const QString path = view.settingsPath();
    if (path.isEmpty())
        return false;
    // The card may have been pulled while the dialog was open; its mount folder must not
    // receive a settings folder of its own on the computer's disk.
    const QString root = platform.drives.rootOf(path);
    if (root.isEmpty() || !platform.drives.isRemovable(root)) {
        reportWriteFailure(FileError::DiskNotReady, platform.messages);
        return false;
    }
    const SettingsShown values = view.values();
    const std::optional<QByteArray> bytes = encodeSettings(values.device, clockToSave(values));
    if (!bytes)
        return false;
    FileError error = makeFolder(folderOfPath(path), platform.fileErrors);
    if (error == FileError::None)
        error = writeSettingsHead(path, *bytes, platform.fileErrors);
    if (error != FileError::None) {
        reportWriteFailure(error, platform.messages);
        return false;
    }
    return true;
}

bool writeSettingsFile(SettingsView& view, const Platform& platform) {
    if (!saveSettings(view, platform))
        return false;
    view.closeAfterSave();
    return true;
}

QString readFirstCardSettings(SettingsView& view, const Platform& platform) {
    for (const DriveInfo& drive : platform.drives.roots()) {
        if (drive.root.isEmpty())
            break;
        if (readSettingsFile(drive.root, view, platform))
            return drive.root;
    }
    return {};
}

} // namespace movra
