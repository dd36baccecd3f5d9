// movra-bench-frames [FOLDER]: the cost of showing one frame (decode, brightness shift and the
// smooth scaling into the frame view, at the default window's size and in full screen) against
// the bare TurboJPEG decode of the same frames, and against ffmpeg's decode of the sequence when
// ffmpeg is installed. With a display (xvfb-run), it also plays the recording in the real player
// window at 20 frames a second for ten seconds and reports the process's CPU time, and measures
// zooming and panning in full screen.

#include "app/linux_platform.h"
#include "app/viewer.h"
#include "bench_support.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "rendering/frame_display.h"
#include "rendering/picture_box.h"
#include "sample_card.h"
#include "windows/player_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <turbojpeg.h>
#include <vector>

namespace {

using movra::bench::median;

using Clock = std::chrono::steady_clock;
constexpr int Rounds = 5;

QList<QString> frameFiles(const QString& folder) {
    QList<QString> frames;
    movra::LinuxFileSystem files;
    for (const movra::FileEntry& file : movra::listFiles(files, folder)) {
        if (file.name.startsWith(QLatin1String("djpeg")))
            frames.append(file.path);
    }
    return frames;
}

// The median per-frame time in microseconds over several rounds of all frames: on the clock,
// and the thread's own CPU time, which a machine busy with other work stretches less.
struct FrameTime {
    double wall = 0;
    double cpu = 0;
};

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

template <typename Work> FrameTime perFrame(const QList<QString>& frames, Work work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int round = 0; round < Rounds; ++round) {
        for (const QString& path : frames) {
            const double cpuStart = threadCpuMicroseconds();
            const auto start = Clock::now();
            work(path);
            wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            cpu.push_back(threadCpuMicroseconds() - cpuStart);
        }
    }
    return {median(wall), median(cpu)};
}

// What any viewer must do at least: read the file and let TurboJPEG decode it into 32 bits.
FrameTime bareDecode(const QList<QString>& frames) {
    tjhandle handle = tjInitDecompress();
    std::vector<unsigned char> pixels(640 * 480 * 4);
    const auto times = perFrame(frames, [&](const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray jpeg = file.readAll();
        auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(jpeg.constData()));
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        tjDecompressHeader3(handle, data, static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colourspace);
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        tjDecompress2(handle, data, static_cast<unsigned long>(jpeg.size()), pixels.data(), width,
                      width * 4, height, TJPF_BGRX, 0);
    });
    tjDestroy(handle);
    return times;
}

// The player's own work for every frame shown in a frame view of the given size: read, decode,
// shift the brightness (+20 here), scale into the view.
FrameTime shownFrame(const QList<QString>& frames, QSize view) {
    movra::PictureBox canvas(view.width(), view.height());
    movra::LinuxFileSystem files;
    movra::FrameDisplay display(canvas, files);
    return perFrame(frames, [&](const QString& path) { display.show(path, 20); });
}

// The default window's frame view, and the frame view in full screen on a 1920 × 1080 screen.
const QSize DefaultView(581, 436);
const QSize FullScreenView(1920, 1080);

void printShownFrames(const QList<QString>& frames) {
    shownFrame(frames, DefaultView); // warm the page cache and the code
    struct Goal {
        QSize view;
        double most;
    };
    for (const Goal goal : {Goal{DefaultView, 1.5}, Goal{FullScreenView, 2.5}}) {
        // Side by side: the bare decode right before each view's figure.
        const FrameTime bare = bareDecode(frames);
        const FrameTime shown = shownFrame(frames, goal.view);
        std::printf("bare TurboJPEG decode:                %7.0f us per frame (median), CPU %5.0f "
                    "us\n",
                    bare.wall, bare.cpu);
        std::printf("shown frame (decode, +20, %4dx%4d): %7.0f us per frame (median), CPU %5.0f "
                    "us\n",
                    goal.view.width(), goal.view.height(), shown.wall, shown.cpu);
        const double ratio = shown.wall / bare.wall;
        std::printf("ratio shown / bare: %.2f   goal <= %.1f   %s   (of the CPU times: %.2f)\n",
                    ratio, goal.most, ratio <= goal.most ? "met" : "NOT met", shown.cpu / bare.cpu);
    }
}

// ffmpeg's time per frame for decoding the whole sequence, or a negative number without ffmpeg.
double ffmpegDecode(const QString& folder, int frameCount) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return -1;
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QProcess process;
        process.setWorkingDirectory(folder);
        const auto start = Clock::now();
        process.start(ffmpeg,
                      {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                       QStringLiteral("image2"), QStringLiteral("-framerate"), QStringLiteral("10"),
                       QStringLiteral("-i"), QStringLiteral("djpeg%03d.jpg"), QStringLiteral("-f"),
                       QStringLiteral("null"), QStringLiteral("-")});
        process.waitForFinished(120000);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        frameCount);
    }
    return median(times);
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The folder that holds the sample recordings stands in for the desktop, where the browser
// starts.
class RecordFolder final : public movra::SpecialFolders {
public:
    explicit RecordFolder(QString path)
        : path_(std::move(path)) {}
    QString desktop() const override { return path_; }
    QString home() const override { return path_; }
    QString pictures() const override { return path_; }
    QString programFolder() const override { return path_; }
    QStringList dataFolders() const override { return {}; }

private:
    QString path_;
};

// Runs the event loop for the given time.
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Plays the loaded recording at 20 frames a second for ten seconds from its first frame and
// prints the process's CPU time over that time as a share of one core.
void playbackCpu(movra::Viewer& viewer, const char* where, double goalPercent) {
    movra::PlayerState& player = viewer.state().player;
    player.playSpeed = 20;
    if (!player.playback.playing())
        viewer.transport().togglePlay();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    int frames = 0;
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        frames = std::max(frames, static_cast<int>(player.frameIndex));
        if (wall.elapsed() >= 10000)
            loop.quit();
    });
    watch.start(100);
    loop.exec();
    const double cpu = cpuSeconds() - cpuBefore;
    viewer.transport().togglePlay();
    const double share = cpu / (static_cast<double>(wall.elapsed()) / 1000.0) * 100;
    std::printf("playback at 20 fps %s for %.1f s: %.2f s CPU = %.1f %% of one core (goal <= "
                "%.0f %%), reached frame %d  %s\n",
                where, static_cast<double>(wall.elapsed()) / 1000.0, cpu, share, goalPercent,
                frames, share <= goalPercent ? "met" : "NOT met");
}

// Stands on the trigger frame.
void showTriggerFrame(movra::Viewer& viewer) {
    movra::PlayerState& player = viewer.state().player;
    player.frameIndex = 115;
    player.currentFramePath = viewer.state().loaded.frameFile(115);
    viewer.player().showCurrentFrame();
}

// Zooms in and out about the pointer and pans the zoomed frame in full screen, each step drawn
// and painted on the screen before the next, and prints the pictures per second.
void zoomRepaints(movra::Viewer& viewer) {
    movra::PlayerWindow& window = viewer.playerWindow();
    auto* frameView = window.findChild<QWidget*>(QStringLiteral("mTITLE"));
    const QPointF pointer(frameView->width() * 0.6, frameView->height() * 0.55);
    std::vector<movra::FrameZoomRequest> steps(12, movra::FrameZoomRequest::wheel(1, pointer));
    for (int i = 0; i < 40; ++i)
        steps.push_back(movra::FrameZoomRequest::pan(QPointF(i % 20 < 10 ? 12 : -12, 5)));
    for (int i = 0; i < 12; ++i)
        steps.push_back(movra::FrameZoomRequest::wheel(-1, pointer));
    std::vector<double> rates;
    for (int round = 0; round < Rounds; ++round) {
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        for (const movra::FrameZoomRequest& step : steps) {
            Q_EMIT window.frameZoomRequested(step);
            frameView->repaint();
        }
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        rates.push_back(static_cast<double>(steps.size()) / seconds);
        std::printf("  zoom and pan round %d: %.0f pictures a second, %.1f ms CPU each\n", round,
                    rates.back(),
                    (cpuSeconds() - cpuBefore) * 1000 / static_cast<double>(steps.size()));
    }
    const double rate = median(rates);
    std::printf("zooming and panning at %dx%d: %.0f pictures a second (median; goal >= 30)  %s\n",
                frameView->width(), frameView->height(), rate, rate >= 30 ? "met" : "NOT met");
}

// Opens the real player window on the recording: playback at the default size, then in full
// screen, then zooming and panning in full screen. Saves a picture of the default window when
// shotPath is given.
void onScreen(const QString& firstFrame, const QString& shotPath) {
    movra::LinuxPlatform machine(QDir::temp().filePath(QStringLiteral("movra-bench.lock")));
    // A second recording beside it, so that the end of the first moves on to the second.
    const QString record = QDir::cleanPath(movra::folderOfPath(firstFrame) + QStringLiteral(".."));
    movra::samplecard::writeSampleRecording(record, movra::samplecard::sampleRecordings().at(1),
                                            movra::samplecard::DefaultSeed);
    RecordFolder desktop(record);
    const movra::Platform real = machine.platform();
    movra::Viewer viewer(movra::Platform{real.drives, real.files, real.messages, real.clock,
                                         real.pointer, real.events, real.instance, desktop,
                                         real.theme, real.settings, real.udisks, real.screens});
    viewer.start();
    viewer.handOver().openAllRecordings();
    playbackCpu(viewer, "at the default size", 8);
    if (!shotPath.isEmpty()) {
        showTriggerFrame(viewer);
        viewer.playerWindow().grab().save(shotPath);
        std::printf("window saved to %s\n", qPrintable(shotPath));
    }
    // Full screen needs a window manager (under Xvfb: openbox); the window takes the screen's
    // size when it has one.
    viewer.playerWindow().toggleFullScreen();
    const QSize wanted = viewer.playerWindow().screen()->size();
    for (int wait = 0; wait < 30 && viewer.playerWindow().size() != wanted; ++wait)
        runFor(100);
    runFor(500);
    const QSize screen = viewer.playerWindow().size();
    viewer.handOver().openAllRecordings();
    const QString where =
        QStringLiteral("in full screen at %1x%2").arg(screen.width()).arg(screen.height());
    playbackCpu(viewer, qPrintable(where), 15);
    showTriggerFrame(viewer);
    zoomRepaints(viewer);
}

} // namespace

int main(int argc, char** argv) {
    // movra-bench-frames [FOLDER] [--shot FILE]
    QString shotPath;
    std::vector<char*> positional;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--shot" && i + 1 < argc)
            shotPath = QString::fromLocal8Bit(argv[++i]);
        else
            positional.push_back(argv[i]);
    }
    const bool hasDisplay =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!hasDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root =
        positional.empty() ? temporary.path() : QString::fromLocal8Bit(positional.front());
    const auto recordings = movra::samplecard::sampleRecordings();
    const QString first = movra::samplecard::writeSampleRecording(root, recordings.first(),
                                                                  movra::samplecard::DefaultSeed);
    const QString folder = movra::folderOfPath(first);
    const QList<QString> frames = frameFiles(folder);
    std::printf("recording %s: %lld frames\n", qPrintable(folder),
                static_cast<long long>(frames.size()));

    printShownFrames(frames);
    const double shown = shownFrame(frames, DefaultView).wall;
    const double ffmpeg = ffmpegDecode(folder, static_cast<int>(frames.size()));
    if (ffmpeg < 0)
        std::printf("ffmpeg: not installed, skipped\n");
    else
        std::printf("ffmpeg decode: %7.0f us per frame; shown frame is %s\n", ffmpeg,
                    shown < ffmpeg ? "faster (met)" : "slower (NOT met)");
    if (hasDisplay)
        onScreen(first, shotPath);
    else
        std::printf("playback CPU and zooming: no display; run under xvfb-run -s \"-screen 0 "
                    "1920x1080x24\" to measure them\n");
    return 0;
}
