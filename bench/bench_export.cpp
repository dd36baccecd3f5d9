// movra-bench-export: the incident export of a 193-frame recording against the least that any
// export must do: copy the folder and encode its frames once.

#include "bench_support.h"
#include "export/export_package.h"
#include "export/video_files.h"
#include "platform/file_service.h"
#include "platform/linux_drives.h"
#include "rendering/picture_decoder.h"
#include "sample_card.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using movra::bench::median;

// Copy every file of the folder with QFile, then decode every frame and encode it once with the
// export's own H.264 settings (no captions drawn).
bool copyAndEncode(const QString& folder, const QString& target) {
    QDir().mkpath(target);
    QList<QByteArray> frames;
    // Sorted by name, because the list order becomes the picture order of the video below.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        QFile in(entry.filePath());
        QFile out(target + QLatin1Char('/') + entry.fileName());
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        const QByteArray bytes = in.readAll();
        out.write(bytes);
        // Appending shares the QByteArray's data instead of copying it, but every .jpg of the
        // folder stays in memory until the function returns.
        if (entry.fileName().endsWith(QLatin1String(".jpg")))
            frames.append(bytes);
    }
    movra::PictureDecoder decoder;
    movra::H264Writer video;
    // The first frame in name order sets the encoder's picture size, so the folder must hold at
    // least one .jpg. The video file is started only once the encoder has opened.
    if (video.openEncoder(decoder.readHeader(frames.first())->size).failed() ||
        video.start(movra::bench::machineFiles(), target + QStringLiteral("/video.mp4")).failed())
        return false;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (video.addPicture(decoder.decode(frames[i]), i).failed())
            return false;
    }
    // A failed finish fails the whole baseline, so a time is kept only for a video that was
    // completed.
    return !video.finish().failed();
}

// The most memory the process has held so far (VmHWM), in MB.
double peakResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line reads like "VmHWM:   204800 kB": dropping the six-character label and the
        // padding leaves "204800 kB", whose first word divided by 1024 gives 200. Without a
        // readable status file or such a line the result is 0.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Counts the files directly in the folder; subfolders add nothing.
qint64 folderBytes(const QString& folder) {
    qint64 total = 0;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
        total += entry.size();
    return total;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. It lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    // Without an argument everything goes into the temporary folder, which is deleted when main
    // returns. Its path is empty if it could not be created, which the next check catches.
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (base.isEmpty() || !QDir().mkpath(base)) {
        std::fprintf(stderr, "movra-bench-export: cannot use the folder %s\n", qPrintable(base));
        return 0;
    }
    const QString firstFrame = movra::bench::writeFullLengthRecording(base);
    if (firstFrame.isEmpty()) {
        std::fprintf(stderr, "movra-bench-export: could not write the recording\n");
        return 0;
    }
    const QString folder = QFileInfo(firstFrame).absolutePath();
    std::printf("recording %s, H.264 encoder %s\n", qPrintable(folder),
                qPrintable(movra::h264EncoderName()));

    movra::LinuxFileSystem files;
    const movra::LinuxDrives drives;
    // The peak never falls during the process, so it has to be read before the first export.
    const double peakBefore = peakResidentMb();
    constexpr int Rounds = 5;
    std::vector<double> exports;
    std::vector<double> baselines;
    // One untimed round of each first; then the two alternate so that drift hits both alike.
    for (int round = -1; round < Rounds; ++round) {
        // The untimed round -1 uses export-0 and baseline-0, the timed rounds 0 to 4 use the
        // numbers 1 to 5.
        const QString exportDir = base + QStringLiteral("/export-%1").arg(round + 1);
        const QString baselineDir = base + QStringLiteral("/baseline-%1").arg(round + 1);
        QElapsedTimer timer;
        timer.start();
        const movra::ExportOutcome outcome =
            movra::exportRecording(folder, exportDir, files, drives, QDateTime::currentDateTime());
        const double exportMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // Read before the baseline runs, since copyAndEncode holds all frames at once and could
        // raise the peak itself.
        const double peakAfterExport = peakResidentMb();
        if (!outcome.ok()) {
            std::fprintf(stderr, "export failed: %s\n",
                         qPrintable(movra::exportProblemBoxText(outcome, exportDir)));
            return 0;
        }
        // Restarting keeps the memory reading and the outcome check out of the baseline's time.
        timer.restart();
        if (!copyAndEncode(folder, baselineDir)) {
            std::fprintf(stderr, "the baseline failed\n");
            return 0;
        }
        const double baselineMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // Deleting happens after both times are taken, and leaves no more than one pair of results
        // on the disk.
        QDir(exportDir).removeRecursively();
        QDir(baselineDir).removeRecursively();
        if (round < 0) {
            // The export holds one frame at a time, never the recording.
            std::printf("peak resident memory: %.0f MB before the first export, %.0f MB after it "
                        "(the recording: %.0f MB)\n",
                        peakBefore, peakAfterExport,
                        static_cast<double>(folderBytes(folder)) / (1024 * 1024));
            continue;
        }
        exports.push_back(exportMs);
        baselines.push_back(baselineMs);
        std::printf("round %d: export %.0f ms, copy + encode %.0f ms\n", round + 1, exportMs,
                    baselineMs);
    }
    // The same recording with a 64 MB file beside its frames: an export that streams holds no
    // more memory for it.
    const QString large = folder + QStringLiteral("/dashcam-dump.bin");
    {
        QFile dump(large);
        if (dump.open(QIODevice::WriteOnly)) {
            // Written in 64 slices of 1 MB, so that creating the file does not itself lift this
            // process's peak by 64 MB.
            const QByteArray slice(1 << 20, '\x5a');
            for (int i = 0; i < 64; ++i)
                dump.write(slice);
        }
    }
    const QString largeExport = base + QStringLiteral("/export-large");
    // This peak already includes the baseline rounds, so the second figure is higher only if the
    // large export exceeds everything before it.
    const double peakBeforeLarge = peakResidentMb();
    if (movra::exportRecording(folder, largeExport, files, drives, QDateTime::currentDateTime())
            .ok()) {
        std::printf("peak resident memory: %.0f MB before exporting it with a 64 MB file beside "
                    "the frames, %.0f MB after\n",
                    peakBeforeLarge, peakResidentMb());
    }
    // Keeps the dump from staying beside the frames in a folder given on the command line.
    QFile::remove(large);
    QDir(largeExport).removeRecursively();

    // Both lists hold five times here, as any failed round has already ended the program. Medians
    // of 600 ms and 300 ms give 2.00, which meets the goal; exactly 3.0 still does.
    const double ratio = median(exports) / median(baselines);
    std::printf("\nmedian export %.0f ms, median copy + encode %.0f ms\n", median(exports),
                median(baselines));
    std::printf("ratio export / (copy + encode) = %.2f (goal <= 3.0): %s\n", ratio,
                ratio <= 3.0 ? "met" : "NOT met");
    return 0;
}
