// movra-bench-check [FOLDER]: how long the card check takes on a card of 50 recordings of 193
// frames, compared with reading every file of the card once (list each folder, open each file,
// read it whole, close it). Measured with the files in the page cache (warm) and after dropping
// them (cold).

#include "bench_support.h"
#include "cardcare/card_check.h"
#include "sample_card.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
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
constexpr double Goal = 2.0;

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
    std::printf("%-5s (%d runs)  check: median %9.0f us   read every file once: median %9.0f us\n",
                name, runs, median(check), median(plain));
    std::printf("                ratio check/read (medians): %.2f   goal <= %.1f   %s   "
                "(%d problems, %zu bytes)\n",
                ratio, Goal, ratio <= Goal ? "met" : "NOT met", problems, sink);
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
    measure("warm", WarmRuns, false, root);
    measure("cold", ColdRuns, true, root);
    return 0;
}
