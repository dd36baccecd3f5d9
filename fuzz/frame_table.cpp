// Building the frame table and the G series of a recording folder whose names, kinds, sizes and
// contents come from the fuzzer, on a card that may be pulled at any file operation.
#include "recording/frame_table.h"

#include "fuzz_support.h"
#include "fuzzed_folder.h"
#include "platform/file_system.h"
#include "recording/g_series.h"
#include "recording/read_cache.h"

#include <cmath>

using namespace movra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzedFolder folder = fuzz::decodeFuzzedFolder(fuzz::inputBytes(data, size));
    fakes::MemoryFileSystem files;
    const QString root = QStringLiteral("/card/VX350/record/20080207_073025/");
    fuzz::fillFileSystem(folder, root, files);

    // The player is handed the first file of the folder, as the browser lists it.
    const QList<FileEntry> entries = listFiles(files, root);
    const QString first =
        entries.isEmpty() ? root + QStringLiteral("djpeg001.jpg") : entries.first().path;
    LoadedRecording recording;
    FrameInfo info;
    RecordingParams params;
    ReadCache cache(files);
    if (loadRecordingAt(first, recording, info, params, cache).firstFrameMissing)
        return 0;

    fuzz::require(recording.frameCount <= recording.lastIndex(),
                  "the frame count stays inside the recording");
    fuzz::require(recording.folder == root, "the recording is the folder of its first frame");
    for (const RecordedFrame& frame : recording.frames) {
        fuzz::require(frame.path.isEmpty() || frame.path.startsWith(root),
                      "every frame lies in the recording's folder");
        fuzz::require(!std::isnan(frame.g.composite), "every composite is a number");
    }
    fuzz::require(!std::isnan(recording.peakG), "the peak is a number");
    return 0;
}
