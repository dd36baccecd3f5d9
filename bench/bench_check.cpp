// movra-bench-check [FOLDER]: how long the card check takes on a card of 50 recordings of 193
// frames, compared with reading every file of the card once (list each folder, open each file,
// read it whole, close it). Measured with the files in the page cache (warm) and after dropping
// them (cold). First, how fast the check's workers inspect frames held in memory (decoding every
// frame's picture data): the rate the check can keep up with while it reads.

#include "bench_support.h"
#include "cardcare/card_check.h"
#include "sample_card.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using movra::bench::median;
using movra::bench::microsecondsOf;

constexpr int Recordings = 50;
constexpr int WarmRuns = 9;
constexpr int ColdRuns = 5;
constexpr int InspectionRuns = 5;
// Twice what a good SD card reader delivers: on a real card the check is as fast as reading it.
constexpr double InspectionGoalMBps = 80;
constexpr double MB = 1e6;

std::vector<std::string> entries(const std::string& folder, bool folders) {
    std::vector<std::string> paths;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || (e->d_type == DT_DIR) != folders)
                continue;
            paths.push_back(folder + '/' + name);
        }
        closedir(dir);
    }
    return paths;
}

// Every file of the card: the record folder's recordings, setup.dat and the firmware image.
std::vector<std::string> cardFolders(const std::string& root) {
    std::vector<std::string> folders = entries(root + "/VX350/record", true);
    folders.push_back(root + "/VX350/setup");
    folders.push_back(root + "/VX350/Mainprg");
    return folders;
}

// The floor: list each folder, read each file whole with one buffer, close it.
std::size_t readEveryFileOnce(const std::string& root) {
    static std::vector<char> buffer(1 << 20);
    std::size_t total = 0;
    for (const std::string& folder : cardFolders(root)) {
        for (const std::string& path : entries(folder, false)) {
            const int fd = open(path.c_str(), O_RDONLY);
            if (fd < 0)
                continue;
            ssize_t n = 0;
            while ((n = read(fd, buffer.data(), buffer.size())) > 0)
                total += static_cast<std::size_t>(n);
            close(fd);
        }
    }
    return total;
}

void forEveryFile(const std::string& root, const std::function<void(int fd)>& action) {
    for (const std::string& folder : cardFolders(root)) {
        std::vector<std::string> paths = entries(folder, false);
        paths.push_back(folder);
        for (const std::string& path : paths) {
            const int fd = open(path.c_str(), O_RDONLY);
            if (fd < 0)
                continue;
            action(fd);
            close(fd);
        }
    }
}

// As in movra-bench: the file data leaves the page cache; directory entries and inodes stay.
void dropFromPageCache(const std::string& root) {
    forEveryFile(root, [](int fd) { posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); });
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool isFrameName(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.rfind("djpeg", 0) == 0 && name.size() > 3 && name.substr(name.size() - 3) == "jpg";
}

// Every frame of the card, in memory.
QList<QByteArray> cardFrames(const std::string& root) {
    QList<QByteArray> frames;
    for (const std::string& folder : cardFolders(root)) {
        for (const std::string& path : entries(folder, false)) {
            QFile file(QFile::decodeName(path.c_str()));
            if (isFrameName(path) && file.open(QIODevice::ReadOnly))
                frames.append(file.readAll());
        }
    }
    return frames;
}

// The check's workers alone, on frames already in memory: submit every frame, take every
// finding.
void measureInspections(const QString& root) {
    const QList<QByteArray> frames = cardFrames(QFile::encodeName(root).toStdString());
    double bytes = 0;
    for (const QByteArray& frame : frames)
        bytes += static_cast<double>(frame.size());
    std::vector<double> wall;
    std::vector<double> cpu;
    int damaged = 0;
    for (int run = 0; run < InspectionRuns; ++run) {
        const double cpuStart = processCpuSeconds();
        wall.push_back(microsecondsOf([&] {
            movra::FrameInspections inspections;
            QList<movra::FrameInspections::Ticket> tickets;
            for (const QByteArray& frame : frames)
                tickets.append(inspections.submit(frame));
            damaged = 0;
            for (const movra::FrameInspections::Ticket ticket : tickets)
                damaged += inspections.take(ticket).pictureOk ? 0 : 1;
        }));
        cpu.push_back(processCpuSeconds() - cpuStart);
    }
    const double rate = bytes / MB / (median(wall) / 1e6);
    const double perCpuSecond = bytes / MB / median(cpu);
    std::printf(
        "inspect frames in memory (%d runs, %lld frames, %.0f MB, %d workers, %d damaged)\n",
        InspectionRuns, static_cast<long long>(frames.size()), bytes / MB,
        QThread::idealThreadCount(), damaged);
    std::printf("                decode rate (median): %.1f MB/s   goal >= %.0f MB/s   %s\n", rate,
                InspectionGoalMBps, rate >= InspectionGoalMBps ? "met" : "NOT met");
    std::printf("                %.1f MB per CPU second (%.1f MB/s with every core free)\n\n",
                perCpuSecond, perCpuSecond * QThread::idealThreadCount());
}

std::size_t cardFrameBytes(const std::string& root) {
    std::size_t total = 0;
    for (const std::string& folder : cardFolders(root)) {
        for (const std::string& path : entries(folder, false)) {
            if (isFrameName(path))
                total +=
                    static_cast<std::size_t>(QFileInfo(QFile::decodeName(path.c_str())).size());
        }
    }
    return total;
}

void measure(const char* name, int runs, bool cold, const QString& root) {
    const std::string native = QFile::encodeName(root).toStdString();
    std::vector<double> check;
    std::vector<double> plain;
    std::size_t sink = 0;
    int problems = 0;
    movra::LinuxFileSystem files;
    const auto doCheck = [&] {
        const movra::CheckReport report = movra::checkFolder(files, root);
        problems = static_cast<int>(report.problems.size());
        sink += static_cast<std::size_t>(report.bytesRead);
    };
    const auto doPlain = [&] { sink += readEveryFileOnce(native); };
    const auto once = [&](std::vector<double>& into, const std::function<void()>& work) {
        if (cold)
            dropFromPageCache(native);
        into.push_back(microsecondsOf(work));
    };
    if (!cold) {
        doCheck();
        doPlain();
    }
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            once(check, doCheck);
            once(plain, doPlain);
        } else {
            once(plain, doPlain);
            once(check, doCheck);
        }
    }
    const double ratio = median(check) / median(plain);
    const double frameRate =
        static_cast<double>(cardFrameBytes(native)) / MB / (median(check) / 1e6);
    std::printf("%-5s (%d runs)  check: median %9.0f us   read every file once: median %9.0f us\n",
                name, runs, median(check), median(plain));
    std::printf("                ratio check/read (medians): %.2f   check: %.1f MB/s of frames   "
                "(%d problems, %zu bytes)\n",
                ratio, frameRate, problems, sink);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString root = QDir(base).filePath(QStringLiteral("card"));
    const QString record = QDir(root).filePath(QStringLiteral("VX350/record"));
    if (!QDir(record).exists()) {
        // One recording of the sample card written once, its files copied into 50 folders.
        QTemporaryDir scratch;
        auto recording = movra::samplecard::sampleRecordings().front();
        const QString first = movra::samplecard::writeSampleRecording(
            scratch.path(), recording, movra::samplecard::DefaultSeed);
        if (first.isEmpty() || !movra::samplecard::writeSampleCard(root, 1)) {
            std::fprintf(stderr, "movra-bench-check: cannot write under %s\n", qPrintable(base));
            return 0;
        }
        QDir(record).removeRecursively();
        const QDir source(QFileInfo(first).absolutePath());
        for (int i = 0; i < Recordings; ++i) {
            const QString folder =
                QDir(record).filePath(QStringLiteral("2008%1_120000").arg(i + 1000, 4));
            QDir().mkpath(folder);
            for (const QString& name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), QDir(folder).filePath(name));
        }
        const std::string native = QFile::encodeName(root).toStdString();
        forEveryFile(native, [](int fd) { fsync(fd); });
    }
    std::printf("card %s: %d recordings of 193 frames\n\n", qPrintable(root), Recordings);
    measureInspections(root);
    measure("warm", WarmRuns, false, root);
    measure("cold", ColdRuns, true, root);
    return 0;
}
