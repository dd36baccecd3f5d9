// movra-bench [FOLDER]: how long loading a recording takes compared with the least any program
// must do to look at every file of it (list the folder, open each file, read its head, close it).
// Measured with the file data in the page cache (warm) and after dropping it (cold).

#include "bench_support.h"
#include "platform/file_service.h"
#include "recording/frame_table.h"
#include "recording/read_cache.h"
#include "sample_card.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using movra::bench::machineFiles;
using movra::bench::microsecondsOf;

constexpr int WarmRuns = 30;
constexpr int ColdRuns = 15;
constexpr double ColdGoal = 1.5;
constexpr double WarmGoal = 1.5;

struct LoadResult {
    int frames = 0;
    double peak = 0;
};

// Exactly what the player does when it loads a recording.
LoadResult loadRecording(const QString& firstFrame) {
    movra::ReadCache cache(machineFiles());
    movra::LoadedRecording recording;
    movra::FrameInfo info;
    movra::RecordingParams params;
    movra::loadRecordingAt(firstFrame, recording, info, params, cache);
    return {recording.frameCount, recording.peakG};
}

std::vector<std::string> entryPaths(const std::string& folder) {
    std::vector<std::string> paths;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") {
                std::string path = folder;
                path += '/';
                path += name;
                paths.push_back(std::move(path));
            }
        }
        closedir(dir);
    }
    return paths;
}

// The floor: list the folder, open each file, read its first 512 bytes, close it.
std::size_t plainLoop(const std::string& folder) {
    std::size_t total = 0;
    char buffer[512];
    for (const std::string& path : entryPaths(folder)) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        total += n > 0 ? static_cast<std::size_t>(n) : 0;
        close(fd);
    }
    return total;
}

void forEachFileAndFolder(const std::string& folder, const std::function<void(int fd)>& action) {
    std::vector<std::string> paths = entryPaths(folder);
    paths.push_back(folder);
    for (const std::string& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        action(fd);
        close(fd);
    }
}

// Dirty pages cannot be dropped, so everything written must reach the disk first.
void syncFolder(const std::string& folder) {
    forEachFileAndFolder(folder, [](int fd) { fsync(fd); });
}

// Drops the file data from the page cache. Directory entries and inodes stay cached (only a
// machine-wide drop_caches would remove them), so "cold" means: the frames' bytes come from disk.
void dropFromPageCache(const std::string& folder) {
    forEachFileAndFolder(folder, [](int fd) { posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); });
}

struct Summary {
    double median = 0;
    double min = 0;
};

Summary summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return {median, times.front()};
}

struct Measurement {
    Summary load;
    Summary plain;
    double ratio() const { return load.median / plain.median; }
};

// Alternates the two so that drift (other load on the machine, frequency changes) hits both.
Measurement measure(int runs, bool cold, const QString& firstFrame, const std::string& folder) {
    std::vector<double> load;
    std::vector<double> plain;
    std::size_t sink = 0;
    const auto once = [&](std::vector<double>& into, const std::function<void()>& work) {
        if (cold)
            dropFromPageCache(folder);
        into.push_back(microsecondsOf(work));
    };
    const auto doLoad = [&] { sink += static_cast<std::size_t>(loadRecording(firstFrame).frames); };
    const auto doPlain = [&] { sink += plainLoop(folder); };
    if (!cold) {
        doLoad();
        doPlain();
    }
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            once(load, doLoad);
            once(plain, doPlain);
        } else {
            once(plain, doPlain);
            once(load, doLoad);
        }
    }
    if (sink == 0)
        std::printf("(nothing was read)\n");
    return {summarise(load), summarise(plain)};
}

void report(const char* name, const Measurement& m, int runs, double goal) {
    std::printf("%-5s (%2d runs)  load: median %9.0f us  min %9.0f us\n", name, runs, m.load.median,
                m.load.min);
    std::printf("                 plain: median %9.0f us  min %9.0f us\n", m.plain.median,
                m.plain.min);
    std::printf("                 ratio load/plain (medians): %.2f   goal <= %.1f   %s\n",
                m.ratio(), goal, m.ratio() <= goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (base.isEmpty() || !QDir().mkpath(base)) {
        std::fprintf(stderr, "movra-bench: cannot use the folder %s\n", qPrintable(base));
        return 0;
    }

    const QString firstFrame = movra::bench::writeFullLengthRecording(base);
    if (firstFrame.isEmpty()) {
        std::fprintf(stderr, "movra-bench: could not write the recording under %s\n",
                     qPrintable(base));
        return 0;
    }
    const std::string folder =
        QFile::encodeName(QFileInfo(firstFrame).absolutePath()).toStdString();
    syncFolder(folder);

    const LoadResult loaded = loadRecording(firstFrame);
    std::printf("recording %s: %zu files; loaded %d frames, peak %.2f G\n\n", folder.c_str(),
                entryPaths(folder).size(), loaded.frames, loaded.peak);

    const Measurement warm = measure(WarmRuns, false, firstFrame, folder);
    const Measurement cold = measure(ColdRuns, true, firstFrame, folder);
    report("warm", warm, WarmRuns, WarmGoal);
    report("cold", cold, ColdRuns, ColdGoal);
    std::printf("\ngoals: warm %s, cold %s\n", warm.ratio() <= WarmGoal ? "met" : "NOT met",
                cold.ratio() <= ColdGoal ? "met" : "NOT met");
    return 0;
}
