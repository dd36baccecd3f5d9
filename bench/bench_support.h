#pragma once

// What the benchmarks share: the machine's file system, timing, medians and the long sample
// recording they measure.

#include "platform/file_service.h"
#include "sample_card.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace movra::bench {

// The machine's file system; it keeps no state.
inline FileSystem& machineFiles() {
    static LinuxFileSystem files;
    return files;
}

inline double microsecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Writes the sample recording of 193 frames (the camera's full length) under base and returns
// its first frame; "" when it could not be written.
inline QString writeFullLengthRecording(const QString& base) {
    const QList<samplecard::SampleRecording> recordings = samplecard::sampleRecordings();
    const auto chosen = std::find_if(recordings.begin(), recordings.end(),
                                     [](const auto& r) { return r.frames == 193; });
    return samplecard::writeSampleRecording(
        base, chosen != recordings.end() ? *chosen : recordings.front(), samplecard::DefaultSeed);
}

} // namespace movra::bench
