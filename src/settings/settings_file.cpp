#include "settings/settings_file.h"

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/replacement_file.h"

#include <QCoreApplication>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype CopyChunk = 64 * 1024;

// Copies everything after the settings bytes of the old file into the new one.
FileError copyTail(FileSystem& files, const QString& oldFile, ReplacementFile& replacement) {
    for (std::int64_t offset = SettingsFileSize;;) {
        QByteArray chunk;
        std::int64_t size = 0;
        if (const FileError error = files.read(oldFile, offset, CopyChunk, chunk, size);
            error != FileError::None)
            return error;
        if (chunk.isEmpty())
            return FileError::None;
        if (const FileError error = replacement.write(chunk); error != FileError::None)
            return error;
        offset += chunk.size();
    }
}

// Creates a folder and the folders above it that are missing.
FileError makeFolder(FileSystem& files, const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || folderExists(files, path))
        return FileError::None;
    // The climb stops at the root, its own parent: a card that answers nothing must not send it
    // on for ever.
    const QString parent = folderOfPath(path);
    if (parent != path && !parent.isEmpty()) {
        if (const FileError error = makeFolder(files, parent); error != FileError::None)
            return error;
    }
    if (const FileError error = files.createFolder(path, 0777);
        error != FileError::None && error != FileError::AlreadyExists)
        return error;
    return FileError::None;
}

void reportWriteFailure(FileError error, Messages& messages) {
    if (const std::optional<MessageBoxSpec> box = settingsWriteFailureBox(error))
        messages.show(*box);
}

// Reads the file into the view over what it shows. A file that is not there reads as empty: it
// is created only by a complete write, never left empty.
void showFile(const QString& path, bool exists, SettingsView& view, const Platform& platform) {
    const SettingsHead head = exists ? readSettingsHead(platform.files, path) : SettingsHead{};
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

SettingsHead readSettingsHead(FileSystem& files, const QString& path) {
    SettingsHead head;
    std::int64_t size = 0;
    head.error = files.read(path, 0, SettingsFileSize, head.bytes, size);
    return head;
}

FileError writeSettingsHead(FileSystem& files, const QString& path, const QByteArray& head) {
    if (head.size() != SettingsFileSize)
        return FileError::Other;

    FileStatus old;
    std::optional<std::uint32_t> permissions;
    if (const FileError error = files.status(path, old); error == FileError::None) {
        if (old.kind != EntryKind::File)
            return FileError::PathAccess;
        // A file marked read-only (on a FAT card: the read-only attribute) is not to be replaced.
        if ((old.permissions & 0200) == 0)
            return FileError::PermissionDenied;
        permissions = old.permissions;
    } else if (error != FileError::NotFound) {
        return error;
    }

    ReplacementFile replacement(files, path);
    if (const FileError error = replacement.create(permissions); error != FileError::None)
        return error;
    if (const FileError error = replacement.write(head); error != FileError::None)
        return error;
    if (permissions) {
        if (const FileError error = copyTail(files, path, replacement); error != FileError::None)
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
        box.text =
            QCoreApplication::translate("movra::SettingsFile", "ファイルを編集できませんでした");
        box.title = QCoreApplication::translate("movra::SettingsFile", "Error 8");
        return box;
    case FileError::DiskNotReady:
    case FileError::DeviceUnavailable:
        box.text =
            QCoreApplication::translate("movra::SettingsFile", "ＳＤカードが見つかりませんでした");
        box.title = QCoreApplication::translate("movra::SettingsFile", "Error 3");
        return box;
    default:
        return std::nullopt;
    }
}

bool readSettingsFile(const QString& root, SettingsView& view, const Platform& platform) {
    return platform.drives.isRemovable(root) && readCardSettingsFile(root, view, platform);
}

bool readCardSettingsFile(const QString& root, SettingsView& view, const Platform& platform) {
    if (!folderExists(platform.files, cardSettingsFolder(root)))
        return false;
    const QString path = settingsFileOf(root);
    view.setSettingsPath(path);
    const bool existed = fileSize(platform.files, path).has_value();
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
    // receive a settings folder of its own on the computer's disk. A card the user chose on a
    // fixed drive (a copy, a reader that calls itself fixed) still holds its VX350 folder.
    const QString root = platform.drives.rootOf(path);
    const QString cardFolder = folderOfPath(folderOfPath(path).chopped(1));
    if (root.isEmpty() ||
        (!platform.drives.isRemovable(root) && !folderExists(platform.files, cardFolder))) {
        reportWriteFailure(FileError::DiskNotReady, platform.messages);
        return false;
    }
    const SettingsShown values = view.values();
    const std::optional<QByteArray> bytes = encodeSettings(values.device, clockToSave(values));
    if (!bytes)
        return false;
    FileError error = makeFolder(platform.files, folderOfPath(path));
    if (error == FileError::None)
        error = writeSettingsHead(platform.files, path, *bytes);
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
