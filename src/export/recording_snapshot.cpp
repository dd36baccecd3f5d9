/*
 * Lists a recording folder for an export, loads its G series and works out where nothing may be
 * written. Listing goes from cheap to costly: names are sorted and checked first, and frames are
 * read only once a frame file is known to exist and no link is among the files. The card root
 * derived from the folder layout serves both the protected places and the lookup of the card's
 * settings.
 */
#include "export/recording_snapshot.h"

#include "platform/drives.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "settings/settings_file.h"

#include <QDir>
#include <algorithm>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

QString lastPart(const QString& path) {
    // cleanPath drops a trailing slash first; without that, "/a/b/" would give an empty last part
    // instead of "b".
    return QDir::cleanPath(path).section(u'/', -1);
}

// The path as the system resolves it, or as written when it cannot be resolved.
QString resolvedPath(FileSystem& files, const QString& path) {
    QString resolved;
    if (files.resolvePath(path, resolved) == FileError::None)
        return QDir::cleanPath(resolved);
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

FileError readWholeFile(FileSystem& files, const QString& path, std::int64_t maxBytes,
                        QByteArray& bytes, bool& tooLarge) {
    std::int64_t size = 0;
    QByteArray slice;
    // Asking for one byte beyond the limit exposes an oversized file even when the reported size
    // is too small: with maxBytes 10, an 11-byte slice is refused below.
    if (const FileError error = files.read(path, 0, maxBytes + 1, slice, size);
        error != FileError::None)
        return error;
    // tooLarge is only ever set to true here, so the caller must pass it in as false.
    if (size > maxBytes || slice.size() > maxBytes) {
        tooLarge = true;
        return FileError::Other;
    }
    bytes = slice;
    // A read may return less than was asked for. With size 100 and a first slice of 60, the next
    // read asks for 40 bytes at offset 60.
    while (bytes.size() < size) {
        std::int64_t sizeNow = 0;
        if (const FileError error =
                files.read(path, bytes.size(), size - bytes.size(), slice, sizeNow);
            error != FileError::None)
            return error;
        // Nothing more to read means the file shrank. Stopping here avoids an endless loop, and
        // the shorter content counts as success.
        if (slice.isEmpty())
            break;
        bytes += slice;
    }
    return FileError::None;
}

std::optional<QString> cardRootOfLayout(FileSystem& files, const QString& recordingFolder) {
    std::optional<CardPosition> position;
    // A failed lookup gives the same answer as a folder that is not on a card. The position is
    // tested before it is dereferenced.
    if (locateOnCard(files, recordingFolder, position) != FileError::None || !position ||
        position->place != CardPlace::Recording)
        return std::nullopt;
    return position->root;
}

ProtectedPlaces protectedPlacesOf(FileSystem& files, const Drives& drives,
                                  const QString& recordingFolder) {
    ProtectedPlaces places;
    places.recording = resolvedPath(files, recordingFolder);
    const QString mount = drives.rootOf(places.recording);
    // A removable drive wins over the folder layout, so the whole drive is protected even when the
    // recording is not laid out as the camera does it.
    if (!mount.isEmpty() && drives.isRemovable(mount))
        places.cardRoot = mount;
    else
        places.cardRoot = cardRootOfLayout(files, recordingFolder);
    return places;
}

SnapshotResult listRecording(const QString& folder, FileSystem& files) {
    SnapshotResult result;
    RecordingSnapshot snapshot;
    snapshot.folder = folder.endsWith(u'/') ? folder : folder + u'/';
    snapshot.name = lastPart(snapshot.folder);

    QList<FolderEntry> entries;
    if (const FileError error = files.list(snapshot.folder, entries); error != FileError::None) {
        result.error = error;
        result.failedPath = snapshot.folder;
        return result;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return listingLess(a.name, b.name);
    });
    if (std::none_of(entries.cbegin(), entries.cend(), [](const FolderEntry& entry) {
            return entry.kind == EntryKind::File && isScannedFrameFileName(entry.name);
        })) {
        result.noFrames = true;
        return result;
    }
    for (const FolderEntry& entry : entries) {
        if (entry.kind == EntryKind::Folder)
            continue;
        // A link (even one that leads nowhere) is never read through: its target may lie
        // anywhere and is no part of the recording.
        if (entry.isLink) {
            result.error = FileError::PathAccess;
            result.failedPath = snapshot.folder + entry.name;
            result.isLink = true;
            return result;
        }
        if (entry.kind != EntryKind::File)
            continue;
        snapshot.files.append(OriginalFile{entry.name, 0, {}});
    }

    std::optional<RecordingSeries> series = loadRecordingSeries(files, snapshot.folder);
    // A series that cannot be loaded is reported like a folder without frames, with no error or
    // path set.
    if (!series) {
        result.noFrames = true;
        return result;
    }
    snapshot.series = std::move(*series);
    findOwnReadings(files, snapshot.series);
    if (const std::optional<QString> root = cardRootOfLayout(files, snapshot.folder)) {
        QByteArray bytes;
        std::int64_t size = 0;
        // The settings are optional: when they cannot be read, setupDat stays unset and the
        // listing still succeeds.
        if (files.read(settingsFileOf(*root), 0, SettingsFileSize, bytes, size) == FileError::None)
            snapshot.setupDat = bytes;
    }
    result.snapshot = std::move(snapshot);
    return result;
}

} // namespace movra
