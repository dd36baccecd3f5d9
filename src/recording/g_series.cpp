#include "recording/g_series.h"

#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/loaded_recording.h"
#include "recording/numbers.h"
#include "recording/read_cache.h"

namespace movra {

namespace {

double axisNumber(const GReadingCharacters& characters, int axis) {
    const char* reading = characters.bytes.data() + 4 * axis;
    const char text[5] = {reading[0], reading[1], '.', reading[2], reading[3]};
    return leadingNumber(QLatin1StringView(text, 5));
}

GReading readingOf(const std::optional<GReadingCharacters>& characters) {
    if (!characters)
        return {};
    GReading g;
    g.x = axisNumber(*characters, 0);
    g.y = axisNumber(*characters, 1);
    g.z = axisNumber(*characters, 2);
    g.composite = compositeG(g.x, g.y, g.z);
    return g;
}

// Raises peak to the value of text when the text is a number as a whole.
void raisePeak(double& peak, const QString& text) {
    if (const auto value = plainNumber(text); value && *value > peak)
        peak = *value;
}

} // namespace

// The one place where the series is built. The readers keep one current set of readings: a frame
// whose picture holds none keeps those of the frame read before it, in the order the frames are
// read here, and before any frame held readings those of whatever the readers read last.
void applySeriesStep(LoadedRecording& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache& cache) {
    readFrameInfo(path, info, params, cache);
    if (!table.hasIndex(k))
        return;
    RecordedFrame& frame = table.frames[k];
    frame.characters = info.gReadings;
    frame.g = readingOf(info.gReadings);
    ++table.revision;
}

double computePeakG(std::int16_t& frameCount, LoadedRecording& table, FrameInfo& info,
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
        const RecordedFrame& frame = table.frames[k];
        raisePeak(peak, frame.textX());
        raisePeak(peak, frame.textY());
        peak = std::max(peak, frame.g.composite);
    }
    return peak;
}

} // namespace movra
