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
    FrameTable table;
    FrameInfo info;
    RecordingParams params;
    ReadCache cache(files);
    const FrameTableResult result = buildFrameTable(first, table, info, params, cache);
    if (result.firstFrameMissing)
        return 0;
    std::int16_t frameCount = result.frameCount;
    table.loadedPeakG = computePeakG(frameCount, table, info, params, cache);

    fuzz::require(frameCount <= table.lastIndex(), "the frame count stays inside the table");
    fuzz::require(table.gSeriesComposite.size() == table.frameFiles.size(),
                  "the series are as long as the table");
    for (const QString& frame : table.frameFiles)
        fuzz::require(frame.isEmpty() || frame.startsWith(root),
                      "every frame lies in the recording's folder");
    fuzz::require(!std::isnan(table.loadedPeakG), "the peak is a number");
    return 0;
}
