#include "recording/frame_table.h"

#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "recording/g_series.h"
#include "recording/read_cache.h"

#include <algorithm>
#include <limits>

namespace movra {

namespace {

// Tables are made large enough for a normal recording of up to 193 frames at once.
constexpr int MinimumLastIndex = 193;

qsizetype camerasOwnFileCount(const QList<FileEntry>& files) {
    return std::count_if(files.cbegin(), files.cend(),
                         [](const FileEntry& file) { return !isLeftByOtherSystem(file.name); });
}

std::int16_t lowered(std::int16_t count) {
    return static_cast<std::int16_t>(count - 1);
}

} // namespace

void LoadedRecording::recreate(int lastIndex) {
    frames = QList<RecordedFrame>(std::max(lastIndex, 0) + 1);
    ++revision;
}

FrameTableResult buildFrameTable(const QString& firstFramePath, LoadedRecording& table,
                                 FrameInfo& info, RecordingParams& params, ReadCache& cache,
                                 const FrameTableHooks& hooks) {
    FrameTableResult result;
    result.recordingFolder = folderOfPath(firstFramePath);
    if (!cache.probe(firstFramePath).exists) {
        result.firstFrameMissing = true;
        return result;
    }

    const QList<FileEntry> files = listFiles(cache.files(), result.recordingFolder);
    // What other systems leave in the folder (Thumbs.db, .DS_Store, ._djpeg001.jpg) is no file of
    // the camera's and does not count towards the size of the tables.
    int n = static_cast<int>(camerasOwnFileCount(files)) - 1;
    const int total = n;
    n = std::clamp(n, MinimumLastIndex, int{std::numeric_limits<std::int16_t>::max()});
    result.frameCount = static_cast<std::int16_t>(n);
    table.recreate(n);

    for (const FileEntry& file : files) {
        if (hooks.beforeFile)
            hooks.beforeFile(total - 1);
        if (!isLoadedFrameFileName(file.name))
            continue;
        const qsizetype k = loadedFrameNumber(file.name);
        if (!table.hasIndex(k)) {
            result.frameCount = lowered(result.frameCount);
            continue;
        }
        table.frames[k].path = file.path;
        ++table.revision;
        if (cache.probe(file.path).holdsNoBytes()) {
            result.frameCount = lowered(result.frameCount);
            continue;
        }
        applySeriesStep(table, k, file.path, info, params, cache);
    }

    while (result.frameCount >= 1 && table.frameFile(result.frameCount).isEmpty())
        result.frameCount = lowered(result.frameCount);
    for (int k = 1; k <= result.frameCount; ++k) {
        if (const QString frame = table.frameFile(k); !frame.isEmpty()) {
            result.firstFramePath = frame;
            break;
        }
    }
    return result;
}

RecordingLoad loadRecordingAt(const QString& firstFramePath, LoadedRecording& recording,
                              FrameInfo& info, RecordingParams& params, ReadCache& cache,
                              const FrameTableHooks& hooks) {
    LoadedRecording loading;
    const FrameTableResult table =
        buildFrameTable(firstFramePath, loading, info, params, cache, hooks);
    if (table.firstFrameMissing) {
        // The frames stay those of the recording loaded before; the folder becomes the one asked
        // for, as the player has always named the recording it last tried to load.
        recording.folder = table.recordingFolder;
        return {true, std::nullopt};
    }
    loading.folder = table.recordingFolder;
    loading.frameCount = table.frameCount;
    loading.peakG = computePeakG(loading.frameCount, loading, info, params, cache);
    loading.triggerOffset = params.triggerOffset;
    loading.revision = recording.revision + 1;
    recording = std::move(loading);
    return {false, table.firstFramePath};
}

} // namespace movra
