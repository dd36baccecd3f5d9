#include "export/recording_snapshot.h"

#include "card/card_search.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "recording/frame_reader.h"
#include "settings/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace movra {

namespace {

QString parentOf(const QString& path) {
    return QFileInfo(path).path();
}

} // namespace

// A file that grows or shrinks while it is read is taken as it was at its first read's size.
FileError readWholeFile(FileSystem& files, const QString& path, QByteArray& bytes, bool& tooLarge) {
    std::int64_t size = 0;
    QByteArray slice;
    if (const FileError error = files.read(path, 0, MaxOriginalFileBytes + 1, slice, size);
        error != FileError::None)
        return error;
    if (size > MaxOriginalFileBytes || slice.size() > MaxOriginalFileBytes) {
        tooLarge = true;
        return FileError::Other;
    }
    bytes = slice;
    while (bytes.size() < size) {
        std::int64_t sizeNow = 0;
        if (const FileError error =
                files.read(path, bytes.size(), size - bytes.size(), slice, sizeNow);
            error != FileError::None)
            return error;
        if (slice.isEmpty())
            break;
        bytes += slice;
    }
    return FileError::None;
}

std::optional<QString> cardFolderOf(const QString& recordingFolder) {
    const QString recording = QDir::cleanPath(QDir(recordingFolder).absolutePath());
    const QString recordFolder = parentOf(recording);
    const QString cardFolder = parentOf(recordFolder);
    const QString root = parentOf(cardFolder);
    if (recording == recordFolder || QDir::cleanPath(cardRecordFolder(root)) != recordFolder)
        return std::nullopt;
    return cardFolder;
}

SnapshotResult readRecordingSnapshot(const QString& folder, FileSystem& files,
                                     const std::function<void(int fileCount)>& afterFile) {
    SnapshotResult result;
    RecordingSnapshot snapshot;
    snapshot.folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    snapshot.name = QFileInfo(QDir::cleanPath(snapshot.folder)).fileName();

    QList<FolderEntry> entries;
    if (const FileError error = files.list(snapshot.folder, entries); error != FileError::None) {
        result.error = error;
        result.failedPath = snapshot.folder;
        return result;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return listingLess(a.name, b.name);
    });
    const auto fileCount = static_cast<int>(
        std::count_if(entries.cbegin(), entries.cend(),
                      [](const FolderEntry& entry) { return entry.kind == EntryKind::File; }));
    for (const FolderEntry& entry : entries) {
        if (entry.kind != EntryKind::File)
            continue;
        OriginalFile file{entry.name, {}};
        const QString path = snapshot.folder + entry.name;
        bool tooLarge = false;
        if (const FileError error = readWholeFile(files, path, file.bytes, tooLarge);
            error != FileError::None) {
            result.error = error;
            result.failedPath = path;
            result.tooLarge = tooLarge;
            return result;
        }
        snapshot.files.append(std::move(file));
        if (afterFile)
            afterFile(fileCount);
    }

    std::optional<RecordingSeries> series = loadRecordingSeries(files, snapshot.folder);
    if (!series) {
        result.noFrames = true;
        return result;
    }
    snapshot.series = std::move(*series);
    const FrameTable& table = snapshot.series.table;
    for (int k = 1; k <= snapshot.series.frameCount && table.hasIndex(k); ++k) {
        const QString name = QFileInfo(table.frameFiles[k]).fileName();
        if (name.isEmpty())
            continue;
        const auto found =
            std::find_if(snapshot.files.cbegin(), snapshot.files.cend(),
                         [&](const OriginalFile& file) { return file.name == name; });
        if (found == snapshot.files.cend() || found->bytes.isEmpty())
            continue;
        SnapshotFrame frame;
        frame.number = k;
        frame.file = found - snapshot.files.cbegin();
        frame.captureTime = parseCaptureTime(found->bytes).value_or(QString());
        snapshot.frames.append(frame);
    }
    if (snapshot.frames.isEmpty()) {
        result.noFrames = true;
        return result;
    }

    snapshot.cardFolder = cardFolderOf(snapshot.folder);
    if (snapshot.cardFolder) {
        const QString setup = settingsFileOf(parentOf(*snapshot.cardFolder));
        QByteArray bytes;
        std::int64_t size = 0;
        if (files.read(setup, 0, SettingsFileSize, bytes, size) == FileError::None)
            snapshot.setupDat = bytes;
    }
    result.snapshot = std::move(snapshot);
    return result;
}

} // namespace movra
