#include "recording/g_series.h"

#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/loaded_recording.h"
#include "recording/numbers.h"
#include "recording/read_cache.h"

namespace movra {

namespace {

// The camera writes each axis as a sign or a digit and three digits: "+012" is +0.12 G. Those
// are read here directly, as the exact quotient of whole numbers, which is the same double as
// the decimal text gives; nullopt for anything else.
std::optional<double> cameraAxisNumber(const char* reading) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isDigit(reading[1]) || !isDigit(reading[2]) || !isDigit(reading[3]))
        return std::nullopt;
    const int hundredths = (reading[1] - '0') * 100 + (reading[2] - '0') * 10 + (reading[3] - '0');
    if (isDigit(reading[0]))
        return ((reading[0] - '0') * 1000 + hundredths) / 100.0;
    if (reading[0] == '+' || reading[0] == '-') {
        const double value = hundredths / 100.0;
        return reading[0] == '-' ? -value : value;
    }
    return std::nullopt;
}

const char* axisCharacters(const GReadingCharacters& characters, int axis) {
    return characters.bytes.data() + 4 * axis;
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

void raisePeak(double& peak, const std::optional<GReadingCharacters>& characters, int axis) {
    if (!characters)
        return;
    if (const auto value = wholeAxisNumber(*characters, axis); value && *value > peak)
        peak = *value;
}

} // namespace

double axisNumber(const GReadingCharacters& characters, int axis) {
    const char* reading = axisCharacters(characters, axis);
    if (const auto value = cameraAxisNumber(reading))
        return *value;
    const char text[5] = {reading[0], reading[1], '.', reading[2], reading[3]};
    return leadingNumber(QLatin1StringView(text, 5));
}

std::optional<double> wholeAxisNumber(const GReadingCharacters& characters, int axis) {
    if (const auto value = cameraAxisNumber(axisCharacters(characters, axis)))
        return value;
    return plainNumber(characters.axisText(axis));
}

// The one place where the series is built. The readers keep one current set of readings: a frame
// whose picture holds none keeps those of the frame read before it, in the order the frames are
// read here, and before any frame held readings those of whatever the readers read last.
void applySeriesStep(LoadedRecording& table, qsizetype k, const QString& path, FrameInfo& info,
                     RecordingParams& params, ReadCache& cache) {
    readFrameInfo(path, info, params, cache);
    if (!table.hasIndex(k))
        return;
    RecordedFrame& frame = table.frames[k];
    // The second pass over a recording meets the readings of the first: they are worked out once.
    if (frame.characters != info.gReadings || !frame.characters) {
        frame.characters = info.gReadings;
        frame.g = readingOf(info.gReadings);
    }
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
        if (probe.holdsNoBytes()) {
            frameCount = static_cast<std::int16_t>(frameCount - 1);
            continue;
        }
        applySeriesStep(table, k, path, info, params, cache);
        const RecordedFrame& frame = table.frames[k];
        raisePeak(peak, frame.characters, 0);
        raisePeak(peak, frame.characters, 1);
        peak = std::max(peak, frame.g.composite);
    }
    return peak;
}

} // namespace movra
