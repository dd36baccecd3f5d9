// movra-bench-scan [FOLDER]: how long the browser takes to scan a folder of 50 recordings and
// make their 64-pixel thumbnails, compared with the least any program must do to show 50
// thumbnails: decode the 50 first frames at 1/8 scale. Measured with the files in the page
// cache (warm). Then the thumbnails at every size against the plain decodes at the scale that
// size needs.

#include "bench_support.h"
#include "browser/browser.h"
#include "browser/thumbnail_list.h"
#include "browser/thumbnail_sizes.h"
#include "platform/file_service.h"
#include "recording/read_cache.h"
#include "rendering/picture_decoder.h"
#include "sample_card.h"
#include "state/viewer_state.h"
#include "support/fake_browser_view.h"
#include "support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>
#include <turbojpeg.h>
#include <vector>

namespace {

using movra::bench::machineFiles;

using Clock = std::chrono::steady_clock;

constexpr int Recordings = 50;
// A card in daily use: its scan lists every recording and makes the thumbnails of page 1 only.
constexpr int ManyRecordings = 2000;
constexpr int ManyRuns = 7;
constexpr double PerRecordingGoal = 1.5;
constexpr double ResidentGoalMb = 150;
// Only first frames matter to the browser; a dozen keeps the folders realistic and quick to
// write.
constexpr int FramesPerRecording = 12;
constexpr int Runs = 31;
constexpr double Goal = 2.0;
constexpr int SizeRuns = 9;

// Fifty events a few days apart, shock and switch, peaks from 0.3 to 3.2 G, every look of the
// road scene.
QList<movra::samplecard::SampleRecording> benchRecordings(int count = Recordings) {
    return movra::samplecard::generatedRecordings(
        count, QDateTime(QDate(2008, 1, 5), QTime(8, 15, 0), Qt::UTC),
        count == Recordings ? 277'733LL : 7'211LL, FramesPerRecording);
}

// Writes the recordings into record, or takes those an earlier run left there; their first frames,
// or none when one could not be written.
QList<QString> writeBenchRecordings(const QString& record, int count) {
    QList<QString> firstFrames;
    for (const auto& recording : benchRecordings(count)) {
        // A folder of an earlier run is used again: the recordings come out the same each time.
        const QDir folder(QDir(record).filePath(recording.folderName));
        const QString first = folder.exists(QStringLiteral("param.ini"))
                                  ? folder.filePath(QStringLiteral("djpeg001.jpg"))
                                  : movra::samplecard::writeSampleRecording(
                                        record, recording, movra::samplecard::DefaultSeed);
        if (first.isEmpty()) {
            std::fprintf(stderr, "movra-bench-scan: could not write %s\n",
                         qPrintable(recording.folderName));
            return {};
        }
        firstFrames.append(first);
    }
    return firstFrames;
}

// The process's resident memory in MB, from /proc/self/status (VmRSS); 0 where it cannot be read.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The floor: read each first frame and decode it at 1/8 scale, nothing else.
class PlainDecode {
public:
    PlainDecode()
        : handle_(tjInitDecompress()) {}
    ~PlainDecode() { tjDestroy(handle_); }
    PlainDecode(const PlainDecode&) = delete;
    PlainDecode& operator=(const PlainDecode&) = delete;

    // Decodes at 1/8 scale, or, for a thumbnail size, at the scale that size needs.
    std::size_t run(const QList<QString>& paths, int thumbSize = 0) {
        std::size_t pixels = 0;
        const tjscalingfactor eighth{1, 8};
        for (const QString& path : paths) {
            const auto bytes = movra::readFileStart(machineFiles(), path, 1 << 24);
            if (!bytes)
                continue;
            auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes->constData()));
            const auto size = static_cast<unsigned long>(bytes->size());
            int width = 0, height = 0, subsampling = 0, colourspace = 0;
            if (tjDecompressHeader3(handle_, data, size, &width, &height, &subsampling,
                                    &colourspace) != 0)
                continue;
            const QSize natural(width, height);
            const QSize scaled =
                thumbSize == 0
                    ? QSize(TJSCALED(width, eighth), TJSCALED(height, eighth))
                    : movra::jpegDecodeSize(
                          natural, movra::thumbnailGeometry(thumbSize, natural).framePixels.size());
            const int w = scaled.width();
            const int h = scaled.height();
            buffer_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            if (tjDecompress2(handle_, data, size, buffer_.data(), w, w * 4, h, TJPF_BGRX,
                              TJFLAG_FASTDCT) == 0)
                pixels += static_cast<std::size_t>(w * h);
        }
        return pixels;
    }

private:
    tjhandle handle_;
    std::vector<unsigned char> buffer_;
};

// What the browser does when the user clicks the folder: Browser::scanFolder with a window that
// only takes the rows.
class BrowserScan {
public:
    explicit BrowserScan(const QString& folder)
        : browser_(state_, platform_.platform(), view_) {
        view_.folder = folder;
    }

    qsizetype run() {
        state_.lastScannedPath.clear(); // else the second click does nothing
        browser_.scanFolder();
        return view_.rows.size();
    }
    // 次へ or 前へ: the thumbnails of another page of the list.
    qsizetype showPage(int page) {
        browser_.showPage(page);
        return view_.rows.size();
    }
    const QList<movra::ThumbnailRow>& rows() const { return view_.rows; }
    const movra::ViewerState& state() const { return state_; }

private:
    movra::ViewerState state_;
    movra::fakes::FakePlatform platform_;
    movra::fakes::FakeBrowserView view_;
    movra::Browser browser_;
};

double processCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Wall time, and the CPU time of all threads together: the second shows the work done whatever
// else the machine is busy with.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

Timing timingOf(const std::function<void()>& work) {
    const double cpuStart = processCpuMicroseconds();
    const auto start = Clock::now();
    work();
    return {std::chrono::duration<double, std::micro>(Clock::now() - start).count(),
            processCpuMicroseconds() - cpuStart};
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

// The folder of 2 000 recordings: the scan with page 1 per recording against the 50-recording
// folder's, page 2 against page 1, and the memory the process holds with them listed.
bool benchManyRecordings(const QString& base, double fiftyMedian) {
    const QString record = QDir(base).filePath(QStringLiteral("record2000"));
    if (!QDir().mkpath(record) || writeBenchRecordings(record, ManyRecordings).isEmpty())
        return false;
    BrowserScan scan(record);
    const double residentBefore = residentMegabytes();
    scan.run(); // warms the page cache
    std::vector<double> scans;
    std::vector<double> firstPages;
    std::vector<double> secondPages;
    std::size_t sink = 0;
    for (int i = 0; i < ManyRuns; ++i) {
        scans.push_back(timingOf([&] { sink += static_cast<std::size_t>(scan.run()); }).wall);
        secondPages.push_back(
            timingOf([&] { sink += static_cast<std::size_t>(scan.showPage(2)); }).wall);
        firstPages.push_back(
            timingOf([&] { sink += static_cast<std::size_t>(scan.showPage(1)); }).wall);
    }
    const double resident = residentMegabytes();
    const Summary many = summarise(scans);
    const double perMany = many.median / ManyRecordings;
    const double perFifty = fiftyMedian / Recordings;
    const double ratio = perMany / perFifty;
    std::printf("\nfolder %s: %d recordings, %lld listed, %zu rows made in all runs\n",
                qPrintable(record), ManyRecordings,
                static_cast<long long>(scan.state().recordings.size()), sink);
    std::printf("warm (%d runs)  scan + page 1 of %d: median %8.0f us  min %8.0f us\n", ManyRuns,
                ManyRecordings, many.median, many.min);
    std::printf("per recording: %d: %.0f us   %d: %.0f us   ratio %.2f   goal <= %.1f   %s\n",
                ManyRecordings, perMany, Recordings, perFifty, ratio, PerRecordingGoal,
                ratio <= PerRecordingGoal ? "met" : "NOT met");
    std::printf("page 2 (次へ): median %8.0f us   page 1 (前へ): median %8.0f us\n",
                summarise(secondPages).median, summarise(firstPages).median);
    std::printf("resident memory (VmRSS) with %d listed: %.1f MB (%.1f MB before the scan)   goal "
                "< %.0f MB   %s\n",
                ManyRecordings, resident, residentBefore, ResidentGoalMb,
                resident < ResidentGoalMb ? "met" : "NOT met");
    return true;
}

// The 50 thumbnails at every size against the plain decodes at the scale each size needs (one
// thread): the larger sizes decode at a larger DCT scale, never at full size.
void benchSizes(const movra::Recordings& recordings, const QList<QString>& firstFrames,
                PlainDecode& plain) {
    std::printf("\nthe 50 thumbnails at every size (%d runs each, medians; CPU of all threads):\n",
                SizeRuns);
    std::size_t sink = 0;
    for (const int size : movra::ThumbnailSizes) {
        std::vector<Timing> rows;
        std::vector<Timing> decodes;
        for (int i = 0; i < SizeRuns; ++i) {
            rows.push_back(timingOf([&] {
                const auto built = movra::buildThumbnailRows(machineFiles(), recordings, size);
                sink += built ? static_cast<std::size_t>(built->size()) : 0;
            }));
            decodes.push_back(timingOf([&] { sink += plain.run(firstFrames, size); }));
        }
        const auto median = [](const std::vector<Timing>& times, double Timing::*part) {
            std::vector<double> v;
            v.reserve(times.size());
            for (const Timing& one : times)
                v.push_back(one.*part);
            return summarise(v).median;
        };
        const double ratio = median(rows, &Timing::wall) / median(decodes, &Timing::wall);
        std::printf("  %3d px: thumbnails %7.0f us (CPU %7.0f us)   plain decodes at its scale "
                    "%7.0f us (CPU %7.0f us)   ratio %.2f\n",
                    size, median(rows, &Timing::wall), median(rows, &Timing::cpu),
                    median(decodes, &Timing::wall), median(decodes, &Timing::cpu), ratio);
    }
    if (sink == 0)
        std::printf("(nothing was made)\n");
}

} // namespace

int main(int argc, char** argv) {
    // The thumbnails' text needs a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString record = QDir(base).filePath(QStringLiteral("record"));
    if (base.isEmpty() || !QDir().mkpath(record)) {
        std::fprintf(stderr, "movra-bench-scan: cannot use the folder %s\n", qPrintable(base));
        return 0;
    }

    const QList<QString> firstFrames = writeBenchRecordings(record, Recordings);
    if (firstFrames.isEmpty())
        return 0;

    BrowserScan scan(record);
    PlainDecode plain;
    const qsizetype rows = scan.run();
    const auto pictured = std::count_if(scan.rows().begin(), scan.rows().end(),
                                        [](const auto& row) { return !row.picture.isNull(); });
    std::printf("folder %s: %d recordings of %d frames; the scan made %lld rows, %lld with a "
                "picture; %u hardware threads\n\n",
                qPrintable(record), Recordings, FramesPerRecording, static_cast<long long>(rows),
                static_cast<long long>(pictured), std::thread::hardware_concurrency());

    // Alternated so that drift (other load on the machine) hits both alike; the first round
    // above warmed the page cache.
    std::vector<Timing> scanTimes;
    std::vector<Timing> plainTimes;
    std::vector<Timing> thumbnailTimes;
    std::size_t sink = 0;
    plain.run(firstFrames);
    const auto doScan = [&] { sink += static_cast<std::size_t>(scan.run()); };
    const auto doPlain = [&] { sink += plain.run(firstFrames); };
    // The thumbnails alone, for the breakdown.
    const auto doThumbnails = [&] {
        const auto built = movra::buildThumbnailRows(machineFiles(), scan.state().recordings,
                                                     movra::DefaultThumbSize);
        sink += built ? static_cast<std::size_t>(built->size()) : 0;
    };
    for (int i = 0; i < Runs; ++i) {
        if (i % 2 == 0) {
            scanTimes.push_back(timingOf(doScan));
            plainTimes.push_back(timingOf(doPlain));
        } else {
            plainTimes.push_back(timingOf(doPlain));
            scanTimes.push_back(timingOf(doScan));
        }
        thumbnailTimes.push_back(timingOf(doThumbnails));
    }
    if (sink == 0)
        std::printf("(nothing was made)\n");

    const auto wall = [](const std::vector<Timing>& t) {
        std::vector<double> v;
        v.reserve(t.size());
        for (const Timing& one : t)
            v.push_back(one.wall);
        return summarise(v);
    };
    const auto cpu = [](const std::vector<Timing>& t) {
        std::vector<double> v;
        v.reserve(t.size());
        for (const Timing& one : t)
            v.push_back(one.cpu);
        return summarise(v);
    };
    const Summary s = wall(scanTimes);
    const Summary t = wall(thumbnailTimes);
    const Summary p = wall(plainTimes);
    const double ratio = s.median / p.median;
    std::printf(
        "warm (%d runs)       scan + thumbnails: median %8.0f us  min %8.0f us  (CPU %8.0f us)\n",
        Runs, s.median, s.min, cpu(scanTimes).median);
    std::printf(
        "                   of which thumbnails: median %8.0f us  min %8.0f us  (CPU %8.0f us)\n",
        t.median, t.min, cpu(thumbnailTimes).median);
    std::printf(
        "     plain: 50 decodes at 1/8, 1 thread: median %8.0f us  min %8.0f us  (CPU %8.0f us)\n",
        p.median, p.min, cpu(plainTimes).median);
    std::printf("ratio scan + thumbnails / plain (wall-clock medians): %.2f   goal <= %.1f   %s\n",
                ratio, Goal, ratio <= Goal ? "met" : "NOT met");
    benchSizes(scan.state().recordings, firstFrames, plain);
    if (!benchManyRecordings(base, s.median))
        std::fprintf(stderr, "movra-bench-scan: the folder of %d recordings could not be made\n",
                     ManyRecordings);
    return 0;
}
