#include "recording/g_series.h"

#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/frame_table.h"
#include "recording/numbers.h"
#include "recording/read_cache.h"

namespace movra {

void applySeriesStep(FrameTable& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache& cache) {
    readFrameInfo(path, info, params, cache);
    if (!table.hasIndex(k))
        return;
    // A frame without readings repeats the texts of the frame read before it.
    table.gSeriesX[k] = info.gTextX.value_or(QString());
    table.gSeriesY[k] = info.gTextY.value_or(QString());
    table.gSeriesZ[k] = info.gTextZ.value_or(QString());
    table.gSeriesComposite[k] = compositeG(table.gSeriesX[k], table.gSeriesY[k], table.gSeriesZ[k]);
    ++table.revision;
}

namespace {

// Raises peak to the value of text when the text is a number as a whole.
void raisePeak(double& peak, const QString& text) {
    if (const auto value = plainNumber(text); value && *value > peak)
        peak = *value;
}

} // namespace

double computePeakG(std::int16_t& frameCount, FrameTable& table, FrameInfo& info,
                    RecordingParams& params, ReadCache& cache) {
    double peak = 0;
    const int lastFrame = frameCount;
    for (int k = 1; k <= lastFrame; ++k) {
        const QString path = table.frameFile(k);
        if (!fileExists(path, cache))
            continue;
        const FileProbe& probe = cache.probe(path);
        if (probe.size.value_or(0) == 0) {
            frameCount = static_cast<std::int16_t>(frameCount - 1);
            continue;
        }
        applySeriesStep(table, k, path, info, params, cache);
        raisePeak(peak, table.gSeriesX[k]);
        raisePeak(peak, table.gSeriesY[k]);
        peak = std::max(peak, table.gSeriesComposite[k]);
    }
    return peak;
}

} // namespace movra
