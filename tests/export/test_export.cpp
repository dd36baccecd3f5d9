// The incident package: its five parts read back, and the cases in which it is refused or fails.

#include "export/export_package.h"
#include "export/series_csv.h"
#include "platform/replacement_file.h"
#include "settings/settings_codec.h"
#include "support/cli_run.h"
#include "support/failing_file_system.h"
#include "support/fake_platform.h"
#include "support/forwarding_file_system.h"
#include "support/frame_builder.h"
#include "support/recording_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace movra;
using namespace movra::fixtures;
using movra::fakes::ForwardingFileSystem;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(movra::ExportPart)
Q_DECLARE_METATYPE(movra::ExportRefusal)
Q_DECLARE_METATYPE(movra::FileError)

namespace {

const QDateTime ExportTime(QDate(2008, 2, 8), QTime(9, 0, 0));

// A recording of 20 frames with frame 7 missing, the trigger at frame 10 and a shock on it, a
// note the camera never writes, and a frame that differs from the next in colour.
RecordingSpec incidentRecording() {
    RecordingSpec spec;
    spec.frameCount = 20;
    spec.missing = {7};
    spec.pictureOfFrame = [](int k) { return testPicture(64, 48, qRgb(10 * k, 100, 200 - 5 * k)); };
    spec.exifOfFrame = [](int k) {
        ExifOptions options;
        options.gReadings = gReadingBytes(k == 10 ? 1.5 : 0.1, k == 10 ? -2.25 : 0.05, 0.0);
        options.captureTime =
            QByteArray("2008:02:07 07:30:") + QByteArray::number(10 + k).rightJustified(2, '0');
        return options;
    };
    spec.paramIni = ParamIni{10, "shock", 1.5, -2.25, 0.0, "\r\n"};
    return spec;
}

// The frame files of the recording in play order.
const QStringList PlayOrder = [] {
    QStringList names;
    for (int k = 1; k <= 20; ++k) {
        if (k != 7)
            names.append(frameName(k));
    }
    return names;
}();

struct VideoProbe {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int pixelFormat = -1;
    QList<QByteArray> packets; // those that hold a picture
    QList<double> seconds;     // when each of them plays
    bool opened = false;
};

// What libavformat reads back from a video file: its one stream's codec and pixel format, and
// the bytes and the time of each packet that holds a picture.
VideoProbe probeVideo(const QString& path) {
    VideoProbe probe;
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return probe;
    if (avformat_find_stream_info(context, nullptr) >= 0 && context->nb_streams == 1) {
        probe.opened = true;
        const AVStream* stream = context->streams[0];
        probe.codec = stream->codecpar->codec_id;
        probe.pixelFormat = stream->codecpar->format;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(context, packet) >= 0) {
            if (packet->size > 0) {
                probe.packets.append(
                    QByteArray(reinterpret_cast<const char*>(packet->data), packet->size));
                probe.seconds.append(static_cast<double>(packet->pts) * av_q2d(stream->time_base));
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&context);
    return probe;
}

// The frame numbers of names ("djpeg012.jpg" is 12).
QList<int> frameNumbersOf(const QStringList& names) {
    QList<int> numbers;
    for (const QString& name : names)
        numbers.append(name.mid(5, 3).toInt());
    return numbers;
}

// The largest piece of a file any one read returned: a file copied in slices never comes whole.
class LargestRead final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;
    qsizetype largest = 0;

    FileError read(const QString& p, std::int64_t offset, std::int64_t maxBytes, QByteArray& bytes,
                   std::int64_t& size) override {
        const FileError error = ForwardingFileSystem::read(p, offset, maxBytes, bytes, size);
        largest = std::max(largest, bytes.size());
        return error;
    }
};

// sha256sum -c over a manifest, in its folder.
bool sha256sumAccepts(const QString& folder, const QString& manifest) {
    QProcess check;
    check.setWorkingDirectory(folder);
    check.start(u"sha256sum"_s, {u"--check"_s, u"--quiet"_s, manifest});
    return check.waitForFinished(20000) && check.exitStatus() == QProcess::NormalExit &&
           check.exitCode() == 0;
}

// Nothing of a package for out: neither the package nor its working folder.
bool noPackage(const QString& out) {
    return !QFileInfo::exists(out) && !QFileInfo::exists(exportWorkingFolder(out));
}

// Every file under folder, by path relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

const QStringList PackageFiles = [] {
    QStringList files{
        u"g-series.csv"_s, u"recording-annotated.mp4"_s, u"recording.avi"_s,     u"summary.html"_s,
        u"SHA256SUMS"_s,   u"original/notes.txt"_s,      u"original/param.ini"_s};
    for (const QString& frame : PlayOrder)
        files.append(u"original/"_s + frame);
    files.sort();
    return files;
}();

} // namespace

class TestExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString recording_;
    QString out_;
    LinuxFileSystem files_;
    fakes::FakeDrives drives_;

private Q_SLOTS:
    void initTestCase() {
        qRegisterMetaType<ExportPart>();
        QVERIFY(dir_.isValid());
        recording_ = dir_.filePath(u"20080207_073025"_s);
        writeRecording(recording_, incidentRecording());
        QVERIFY(writeFile(recording_ + u"/notes.txt"_s, "written by hand\n"));
        out_ = dir_.filePath(u"package/new"_s); // neither folder exists yet
        int lastDone = 0;
        int lastTotal = -1;
        int steps = 0;
        ExportHooks hooks;
        hooks.progress = [&](int done, int total) {
            QVERIFY(done == lastDone + 1 && done <= total);
            lastDone = done;
            lastTotal = total;
            ++steps;
        };
        const ExportOutcome outcome =
            exportRecording(recording_, out_, files_, drives_, ExportTime, hooks);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, out_)));
        QCOMPARE(outcome.frames, PlayOrder.size());
        QCOMPARE(outcome.damagedFrames, 1); // frame 7 is missing
        QVERIFY(steps > PlayOrder.size());
        QCOMPARE(lastDone, lastTotal);
    }

    void packageHoldsItsPartsAndNothingElse() {
        QCOMPARE(filesUnder(out_), PackageFiles);
        QCOMPARE(QDir(dir_.filePath(u"package"_s))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"new"_s});
    }

    // original/ is the folder byte for byte, and SHA256SUMS verifies every copy as sha256sum -c
    // reads it.
    void originalsAndChecksums() {
        const QStringList lines = QString::fromUtf8(readFile(out_ + u"/SHA256SUMS"_s)).split(u'\n');
        QCOMPARE(lines.last(), QString()); // ends with a line end
        QStringList named;
        for (const QString& line : lines.mid(0, lines.size() - 1)) {
            static const QRegularExpression format(u"^([0-9a-f]{64})  original/(.+)$"_s);
            const QRegularExpressionMatch match = format.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            const QByteArray copy = readFile(out_ + u"/original/"_s + match.captured(2));
            QCOMPARE(copy, readFile(recording_ + u'/' + match.captured(2)));
            named.append(match.captured(2));
        }
        named.sort();
        QStringList expected = QDir(recording_).entryList(QDir::Files);
        expected.sort();
        QCOMPARE(named, expected);
        QVERIFY(sha256sumAccepts(out_, u"SHA256SUMS"_s));
    }

    // The AVI holds every frame in play order, its bytes unchanged, as Motion-JPEG.
    void motionJpegIsTheFramesUnchanged() {
        const VideoProbe avi = probeVideo(out_ + u"/recording.avi"_s);
        QVERIFY(avi.opened);
        QCOMPARE(avi.codec, AV_CODEC_ID_MJPEG);
        QCOMPARE(avi.packets.size(), PlayOrder.size());
        for (qsizetype i = 0; i < PlayOrder.size(); ++i)
            QVERIFY2(avi.packets[i] == readFile(recording_ + u'/' + PlayOrder[i]),
                     qPrintable(PlayOrder[i]));
    }

    void annotatedVideoIsH264Yuv420() {
        const VideoProbe mp4 = probeVideo(out_ + u"/recording-annotated.mp4"_s);
        QVERIFY(mp4.opened);
        QCOMPARE(mp4.codec, AV_CODEC_ID_H264);
        QCOMPARE(mp4.pixelFormat, int{AV_PIX_FMT_YUV420P});
        QCOMPARE(mp4.packets.size(), PlayOrder.size());
    }

    // Frame n plays at (n - 1) / 10 s in both videos: the missing frame 7 leaves a gap and every
    // later frame keeps its real time.
    void videosKeepTheGaps_data() {
        QTest::addColumn<QString>("video");
        QTest::newRow("Motion-JPEG") << u"recording.avi"_s;
        QTest::newRow("H.264") << u"recording-annotated.mp4"_s;
    }
    void videosKeepTheGaps() {
        QFETCH(QString, video);
        QList<double> expected;
        for (const int n : frameNumbersOf(PlayOrder))
            expected.append((n - 1) / 10.0);
        QList<double> seconds = probeVideo(out_ + u'/' + video).seconds;
        std::sort(seconds.begin(), seconds.end()); // H.264 stores its B-frames out of order
        QCOMPARE(seconds.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(std::abs(seconds[i] - expected[i]) < 1e-6,
                     qPrintable(PlayOrder[i] + u" at "_s + QString::number(seconds[i])));
    }

    // g-series.csv is what movra-cli series prints for the recording.
    void seriesCsvIsTheSeriesCommandsOutput() {
        const CliRun series = runCli({u"series"_s, recording_});
        QCOMPARE(series.exitCode, 0);
        QCOMPARE(QString::fromUtf8(readFile(out_ + u"/g-series.csv"_s)), series.out);
        QVERIFY(series.out.contains(u"\n10,"_s));
    }

    // The summary needs nothing but itself, and shows the figures of the recording.
    void summaryIsSelfContained() {
        const QString html = QString::fromUtf8(readFile(out_ + u"/summary.html"_s));
        static const QRegularExpression external(
            u"(?:src|href)\\s*=\\s*(?![\"']?data:)|url\\(\\s*(?![\"']?data:)|@import|<link|<script|<iframe|https?:|file:"_s,
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch found = external.match(html);
        QVERIFY2(!found.hasMatch(), qPrintable(found.captured()));
        QVERIFY(html.contains(u"<svg"_s));
        QVERIFY(html.contains(u"id=\"trigger\""_s));
        for (const char* colour : {"#00ffff", "#00ff00", "#ff00ff", "#ff8000"})
            QVERIFY2(html.contains(QLatin1String(colour)), colour);
        // The trigger frame is the picture, the very bytes of frame 10.
        QVERIFY(html.contains(
            u"data:image/jpeg;base64,"_s +
            QString::fromLatin1(readFile(recording_ + u'/' + frameName(10)).toBase64())));
        for (const QString& figure :
             {u"衝撃"_s, u"2008/02/07 07:30:11"_s, u"2008/02/07 07:30:30"_s,
              u"2008/02/07 07:30:20"_s, u"-2.25 G"_s, u"前後"_s, u"フレーム 010"_s})
            QVERIFY2(html.contains(figure), qPrintable(figure));
        const QByteArray notes = readFile(recording_ + u"/notes.txt"_s);
        QVERIFY(html.contains(QString::fromLatin1(
            QCryptographicHash::hash(notes, QCryptographicHash::Sha256).toHex())));
        // No card, no settings.
        QVERIFY(!html.contains(u"setup.dat"_s));
    }

    // A recording on a card shows the card's settings; the package still lies outside the card.
    void summaryShowsTheCardsSettings() {
        QTemporaryDir card;
        const QString recording = card.filePath(u"VX350/record/20080207_073025"_s);
        writeRecording(recording, incidentRecording());
        DeviceSettings device;
        device.shockLevelFrontBack = 5;
        device.shockLevelLeftRight = 12;
        device.buzzerVolume = 2;
        device.safeDriving = true;
        QVERIFY(writeFile(card.filePath(u"VX350/setup/setup.dat"_s),
                          *encodeSettings(device, std::nullopt)));
        QTemporaryDir out;
        const ExportOutcome outcome =
            exportRecording(recording, out.filePath(u"x"_s), files_, drives_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, out.path())));
        const QString html = QString::fromUtf8(readFile(out.filePath(u"x/summary.html"_s)));
        for (const QString& shown : {u"setup.dat"_s, u"<td>5 / 16</td>"_s, u"<td>12 / 16</td>"_s,
                                     u"<td>2 / 5</td>"_s, u"<td>ON</td>"_s})
            QVERIFY2(html.contains(shown), qPrintable(shown));
    }

    // Nothing is written on the card that holds the recording: neither in the recording folder
    // nor anywhere else on the card (beside VX350 too), reached directly or through a link. A
    // card is the removable drive that holds the recording, else the folder above VX350.
    void refusals_data() {
        QTest::addColumn<QString>("recording"); // relative to a fresh folder holding card/
        QTest::addColumn<bool>("removable");    // card/ is a removable drive
        QTest::addColumn<QString>("outDir");
        QTest::addColumn<ExportRefusal>("refusal");
        const QString onCard = u"card/VX350/record/20080207_073025"_s;
        const QString copied = u"card/copies/20080207_073025"_s;
        using enum ExportRefusal;
        QTest::newRow("not empty") << onCard << false << u"elsewhere/busy"_s << OutputNotEmpty;
        QTest::newRow("a file") << onCard << false << u"elsewhere/busy/file.txt"_s
                                << OutputNotFolder;
        QTest::newRow("recording folder") << onCard << false << onCard << OutputInsideRecording;
        QTest::newRow("inside the recording")
            << onCard << false << onCard + u"/export"_s << OutputInsideRecording;
        QTest::newRow("inside VX350")
            << onCard << false << u"card/VX350/export"_s << OutputInsideCard;
        QTest::newRow("beside VX350") << onCard << false << u"card/export"_s << OutputInsideCard;
        QTest::newRow("the card's root through a link")
            << onCard << false << u"link-to-card/new"_s << OutputInsideCard;
        QTest::newRow("anywhere on a removable card")
            << copied << true << u"card/other/new"_s << OutputInsideCard;
        QTest::newRow("beside a copy on a fixed disk")
            << copied << false << u"card/other/new"_s << None;
    }
    void refusals() {
        QFETCH(QString, recording);
        QFETCH(bool, removable);
        QFETCH(QString, outDir);
        QFETCH(ExportRefusal, refusal);
        QTemporaryDir base;
        const QString recordingFolder = base.filePath(recording);
        writeRecording(recordingFolder, incidentRecording());
        QVERIFY(writeFile(base.filePath(u"elsewhere/busy/file.txt"_s), "x"));
        QVERIFY(QFile::link(base.filePath(u"card"_s), base.filePath(u"link-to-card"_s)));
        fakes::FakeDrives drives;
        drives.drives = {{base.filePath(u"card/"_s), removable}};
        const QStringList before = filesUnder(base.filePath(u"card"_s));

        const ExportOutcome outcome =
            exportRecording(recordingFolder, base.filePath(outDir), files_, drives, ExportTime);
        QCOMPARE(outcome.refusal, refusal);
        QCOMPARE(outcome.failed, false);
        if (refusal == ExportRefusal::None)
            return;
        QVERIFY(!exportProblemBoxText(outcome, outDir).isEmpty());
        QVERIFY(!exportProblemBoxText(outcome, outDir).isEmpty());
        QCOMPARE(filesUnder(base.filePath(u"card"_s)), before);
        QVERIFY(!QFileInfo::exists(base.filePath(outDir)) || outDir.startsWith(u"elsewhere"_s) ||
                outDir == recording);
    }

    // An existing empty OUT_DIR takes the package's parts; the folder itself stays (a shell
    // inside it keeps its place), and a link to one is resolved and checked before anything is
    // built.
    void intoAnExistingFolder_data() {
        QTest::addColumn<QString>("outDir"); // as given, relative to the working folder
        QTest::addColumn<QString>("target"); // where the package lands
        QTest::addColumn<bool>("busy");      // the target holds a file
        QTest::newRow("the working folder") << u"."_s << u"empty"_s << false;
        QTest::newRow("an empty folder") << u"../empty"_s << u"empty"_s << false;
        QTest::newRow("a link to an empty folder") << u"../link"_s << u"empty"_s << false;
        QTest::newRow("a link to a busy folder") << u"../link"_s << u"empty"_s << true;
        QTest::newRow("an empty folder through .. after a link")
            << u"../link/../empty"_s << u"empty"_s << false;
    }
    void intoAnExistingFolder() {
        QFETCH(QString, outDir);
        QFETCH(QString, target);
        QFETCH(bool, busy);
        QTemporaryDir base;
        const QString folder = base.filePath(target);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(folder, base.filePath(u"link"_s)));
        if (busy)
            QVERIFY(writeFile(folder + u"/keep.txt"_s, "keep"));
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &before), 0);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        // Nothing is built for a refused place: no encoder opened, no file written.
        fakes::FailingFileSystem counted(files_);
        const ExportOutcome outcome =
            exportRecording(recording_, outDir, counted, drives_, ExportTime);
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(current, folder);
        if (busy) {
            QCOMPARE(outcome.refusal, ExportRefusal::OutputNotEmpty);
            QVERIFY(!counted.log().join(u'\n').contains(u"create"_s));
            QCOMPARE(filesUnder(folder), QStringList{u"keep.txt"_s});
            QCOMPARE(
                QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList({u"empty"_s, u"link"_s}));
            return;
        }
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, outDir)));
        QCOMPARE(filesUnder(folder), PackageFiles);
        QVERIFY(QFileInfo(base.filePath(u"link"_s)).isSymLink());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(sha256sumAccepts(folder, u"SHA256SUMS"_s));
    }

    // The summary names every frame the check finds missing, empty, cut or undecodable, its frame
    // count is g-series.csv's, and the command line says how many.
    void damageIsNamed() {
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        RecordingSpec spec = incidentRecording();
        spec.missing = {1, 7};
        spec.empty = {12};
        writeRecording(recording, spec);
        const QString cut = recording + u'/' + frameName(15);
        const QByteArray bytes = readFile(cut);
        QVERIFY(writeFile(cut, bytes.left(bytes.size() / 2)));
        const QString out = folder.filePath(u"x"_s);
        const CliRun run = runCli({u"export"_s, recording, out});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().value(1), u"損傷したフレーム: 4"_s);

        const QString html = QString::fromUtf8(readFile(out + u"/summary.html"_s));
        for (const QString& line :
             {u"損傷したフレーム: 4"_s, u"djpeg001.jpg が欠けています"_s,
              u"djpeg007.jpg が欠けています"_s, u"djpeg012.jpg が空です"_s,
              u"djpeg015.jpg は途中で切れています（JPEG の終わりがありません）"_s})
            QVERIFY2(html.contains(line.toHtmlEscaped()), qPrintable(line));
        const QStringList rows = QString::fromUtf8(readFile(out + u"/g-series.csv"_s))
                                     .split(u'\n', Qt::SkipEmptyParts)
                                     .filter(QRegularExpression(u"^\\d+,"_s));
        QCOMPARE(rows.size(), 18);
        QVERIFY(html.contains(u"<td>18 (10 fps)</td>"_s));
    }

    // A folder without frame files is refused before any file is read, however large.
    void folderWithoutFramesIsRefused() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(u"movie.bin"_s), QByteArray(4 << 20, 'm')));
        QTemporaryDir out;
        fakes::FailingFileSystem counting(files_);
        const ExportOutcome outcome =
            exportRecording(folder.path(), out.filePath(u"x"_s), counting, drives_, ExportTime);
        QCOMPARE(outcome.refusal, ExportRefusal::NoRecording);
        QVERIFY(noPackage(out.filePath(u"x"_s)));
        for (const QString& line : counting.log())
            QVERIFY2(!line.startsWith(u"read"_s), qPrintable(line));
    }

    // Files are streamed: a large file of the folder is copied in slices (and still byte for
    // byte), never read whole.
    void largeFilesAreCopiedInSlices() {
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        writeRecording(recording, incidentRecording());
        QByteArray large(6 << 20, '\0');
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = static_cast<char>(i * 7 + i / 4096);
        QVERIFY(writeFile(recording + u"/dashcam.bin"_s, large));
        LargestRead reads(files_);
        const ExportOutcome outcome =
            exportRecording(recording, folder.filePath(u"x"_s), reads, drives_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, u"x"_s)));
        QVERIFY2(reads.largest <= 2 << 20, qPrintable(QString::number(reads.largest)));
        QCOMPARE(readFile(folder.filePath(u"x/original/dashcam.bin"_s)), large);
        QVERIFY(sha256sumAccepts(folder.filePath(u"x"_s), u"SHA256SUMS"_s));
    }

    // A write that fails in any part, or the final rename, leaves no package and no working
    // folder, and names the part; the next export into the same folder works.
    void failureLeavesNoPackage_data() {
        QTest::addColumn<QString>("file"); // in the working folder; "" for the folder itself
        QTest::addColumn<ExportPart>("part");
        QTest::addColumn<fakes::FileOp>("op");
        using enum ExportPart;
        using fakes::FileOp;
        QTest::newRow("making original/") << u"original"_s << OutputFolder << FileOp::CreateFolder;
        QTest::newRow("a frame copy") << u"original/djpeg003.jpg"_s << Original << FileOp::Write;
        QTest::newRow("a copy's close") << u"original/notes.txt"_s << Original << FileOp::Close;
        QTest::newRow("checksums") << u"SHA256SUMS"_s << Checksums << FileOp::Sync;
        QTest::newRow("csv") << u"g-series.csv"_s << SeriesCsv << FileOp::Write;
        QTest::newRow("avi") << u"recording.avi"_s << MotionJpeg << FileOp::Write;
        QTest::newRow("mp4") << u"recording-annotated.mp4"_s << AnnotatedVideo << FileOp::Write;
        QTest::newRow("summary") << u"summary.html"_s << Summary << FileOp::Write;
        QTest::newRow("the rename into place") << QString() << OutputFolder << FileOp::Rename;
    }
    void failureLeavesNoPackage() {
        QFETCH(QString, file);
        QFETCH(ExportPart, part);
        QFETCH(fakes::FileOp, op);
        QTemporaryDir out;
        const QString package = out.filePath(u"x"_s);
        const QString target =
            file.isEmpty() ? package : exportWorkingFolder(package) + u'/' + file;
        fakes::FailingFileSystem failing(files_);
        failing.failWhen([&](fakes::FileOp at, const QString& path) {
            return at == op && path == target ? FileError::DiskFull : FileError::None;
        });
        const ExportOutcome outcome =
            exportRecording(recording_, package, failing, drives_, ExportTime);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.failedPart, part);
        QCOMPARE(outcome.error, FileError::DiskFull);
        QVERIFY(exportProblemBoxText(outcome, package).contains(exportPartName(part)));
        QVERIFY(noPackage(package));
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        const ExportOutcome again =
            exportRecording(recording_, package, files_, drives_, ExportTime);
        QVERIFY2(again.ok(), qPrintable(exportProblemBoxText(again, package)));
        QCOMPARE(filesUnder(package), PackageFiles);
    }

    // The H.264 encoder is opened before anything is written: without it, nothing is.
    void missingEncoderWritesNothing() {
        QTemporaryDir out;
        fakes::FailingFileSystem counting(files_);
        ExportHooks hooks;
        hooks.h264Encoder = u"no-such-encoder"_s;
        const ExportOutcome outcome =
            exportRecording(recording_, out.filePath(u"x"_s), counting, drives_, ExportTime, hooks);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.failedPart, ExportPart::AnnotatedVideo);
        QVERIFY(noPackage(out.filePath(u"x"_s)));
        for (const QString& line : counting.log()) {
            QVERIFY2(line.startsWith(u"read"_s) || line.startsWith(u"list"_s) ||
                         line.startsWith(u"status"_s) || line.startsWith(u"resolve"_s),
                     qPrintable(line));
        }
    }

    // A working folder that a stopped export left behind is cleared by the next one.
    void leftOverWorkingFolderIsCleared() {
        QTemporaryDir out;
        const QString package = out.filePath(u"x"_s);
        QVERIFY(writeFile(exportWorkingFolder(package) + u"/original/half.jpg"_s, "half"));
        const ExportOutcome outcome =
            exportRecording(recording_, package, files_, drives_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, package)));
        QCOMPARE(filesUnder(package), PackageFiles);
        QVERIFY(!QFileInfo::exists(exportWorkingFolder(package)));
    }

    // A card pulled while the recording is read, however the system reports it, stops the
    // export with the card's error and leaves no package; one frame that cannot be read from a
    // card that is still there is that frame's error.
    void cardPulledWhileReading_data() {
        QTest::addColumn<bool>("pulled");
        QTest::addColumn<FileError>("error");
        QTest::newRow("slot empty") << true << FileError::DeviceUnavailable;
        QTest::newRow("unmounted") << true << FileError::NotFound;
        QTest::newRow("device fails") << true << FileError::ReadError;
        QTest::newRow("one damaged frame") << false << FileError::ReadError;
    }
    void cardPulledWhileReading() {
        QFETCH(bool, pulled);
        QFETCH(FileError, error);
        QTemporaryDir out;
        const QString frame = recording_ + u'/' + frameName(5);
        fakes::FailingFileSystem failing(files_);
        if (pulled) {
            // From the read of the frame on, everything on the card fails; the folder the
            // package goes to is still there.
            failing.failWhen([&, gone = false](fakes::FileOp op, const QString& path) mutable {
                gone = gone || (op == fakes::FileOp::Read && path == frame);
                return gone && path.startsWith(recording_) ? error : FileError::None;
            });
        } else {
            failing.fail(fakes::FileOp::Read, frame, error);
        }
        const ExportOutcome outcome =
            exportRecording(recording_, out.filePath(u"x"_s), failing, drives_, ExportTime);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.failedPart, ExportPart::Recording);
        // The load reads every frame's head first: a pull there stops the copy at its first file.
        QCOMPARE(outcome.failedPath, pulled ? recording_ + u'/' + frameName(1) : frame);
        QCOMPARE(outcome.cardLost, pulled);
        QCOMPARE(exportProblemBoxText(outcome, out.filePath(u"x"_s))
                     .contains(u"デバイスが準備されていません"_s),
                 pulled);
        QVERIFY(noPackage(out.filePath(u"x"_s)));
    }

    // A frame or param.ini that is a symbolic link (a recording unpacked from an archive, say) is
    // not read through: the export names the link and writes nothing, so nothing from outside
    // the recording folder ends up in a package.
    void linksAreNotFollowed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a frame") << frameName(5);
        QTest::newRow("param.ini") << u"param.ini"_s;
    }
    void linksAreNotFollowed() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        writeRecording(recording, incidentRecording());
        const QString elsewhere = folder.filePath(u"elsewhere-"_s + name);
        QVERIFY(QFile::rename(recording + u'/' + name, elsewhere));
        QVERIFY(QFile::link(elsewhere, recording + u'/' + name));
        const QString out = folder.filePath(u"x"_s);

        const ExportOutcome outcome = exportRecording(recording, out, files_, drives_, ExportTime);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.failedPath, recording + u'/' + name);
        QVERIFY(noPackage(out));
        const CliRun run = runCli({u"export"_s, recording, out});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(recording + u'/' + name) &&
                     run.err.contains(u"シンボリックリンク"_s),
                 qPrintable(run.err));
        QVERIFY(noPackage(out));
    }

    // Names are printed as they are (a name holding %1 or %2 too), SHA256SUMS names a file with a
    // backslash or a line break as sha256sum reads it, and g-series.csv quotes a field that holds
    // a comma, a quote or a line break.
    void oddNamesAndBytes() {
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        RecordingSpec spec = incidentRecording();
        spec.exifOfFrame = [](int k) {
            ExifOptions options;
            options.gReadings = k == 3 ? QByteArray("1,\"20\n500000") : gReadingBytes(0.1, 0, 0);
            return options;
        };
        writeRecording(recording, spec);
        const QString odd = u"memo %2 %1, \"copy\".txt"_s;
        QVERIFY(writeFile(recording + u'/' + odd, "odd\n"));
        QVERIFY(writeFile(recording + u"/back\\slash\nline.txt"_s, "odd too\n"));
        // A name that is not UTF-8, written by another system: copied and listed by its bytes.
        const QByteArray latin = QFile::encodeName(recording) + "/latin\xe9.txt";
        if (FILE* f = std::fopen(latin.constData(), "wb")) {
            std::fputs("latin\n", f);
            std::fclose(f);
        }
        const QString out = folder.filePath(u"x"_s);
        const ExportOutcome outcome = exportRecording(recording, out, files_, drives_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, out)));

        const QString html = QString::fromUtf8(readFile(out + u"/summary.html"_s));
        QVERIFY(html.contains(u"<td>"_s + odd.toHtmlEscaped() + u"</td><td>4</td>"_s));
        QVERIFY(sha256sumAccepts(out, u"SHA256SUMS"_s));
        struct stat copied {};
        QCOMPARE(::stat((QFile::encodeName(out) + "/original/latin\xe9.txt").constData(), &copied),
                 0);
        const QString csv = QString::fromUtf8(readFile(out + u"/g-series.csv"_s));
        QVERIFY2(csv.contains(u",\"1,.\"\"2\",\"0\n.50\",00.00,"_s), qPrintable(csv));

        QVERIFY(QFile::link(out + u"/summary.html"_s, recording + u"/link %1.jpg"_s));
        const ExportOutcome linked =
            exportRecording(recording, folder.filePath(u"y"_s), files_, drives_, ExportTime);
        QVERIFY(exportProblemBoxText(linked, u"y"_s).contains(u"link %1.jpg"_s));
    }

    // A frame without readings of its own (an empty file, a frame without its G tag) has empty
    // readings and composite in g-series.csv, where movra-cli series keeps what it prints (empty
    // texts and 0.00 for the empty file); the summary's peaks leave such frames out.
    void framesWithoutReadings() {
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        RecordingSpec spec = incidentRecording();
        spec.empty = {5};
        spec.exifOfFrame = [](int k) {
            ExifOptions options;
            if (k == 1)
                options.gReadings.reset();
            else
                options.gReadings = gReadingBytes(-0.5, 0.25, 0.0);
            return options;
        };
        writeRecording(recording, spec);
        const QString out = folder.filePath(u"x"_s);
        const ExportOutcome outcome = exportRecording(recording, out, files_, drives_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, out)));
        const QStringList csv = QString::fromUtf8(readFile(out + u"/g-series.csv"_s)).split(u'\n');
        const QStringList series = runCli({u"series"_s, recording}).out.split(u'\n');
        for (const int k : {1, 5}) {
            const QString prefix = QString::number(k) + u',';
            const auto line = [&](const QStringList& lines) {
                const auto found =
                    std::find_if(lines.cbegin(), lines.cend(),
                                 [&](const QString& l) { return l.startsWith(prefix); });
                return found == lines.cend() ? QString() : *found;
            };
            QVERIFY2(line(csv).endsWith(u",,,,"_s), qPrintable(line(csv)));
            // The series repeats the readings read before for a frame without its tag.
            if (k == 5)
                QVERIFY2(line(series).endsWith(u",,,,0.00"_s), qPrintable(line(series)));
        }
        const QString html = QString::fromUtf8(readFile(out + u"/summary.html"_s));
        QVERIFY(html.contains(u"-0.50 G"_s));
        QVERIFY(!html.contains(u"0.00 G"_s));
    }

    // A full-length recording with an empty frame keeps its last frame: the series as the player
    // holds it counts one frame less, the package leaves none out.
    void everyFrameIsExported() {
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        RecordingSpec spec;
        spec.frameCount = 193;
        spec.empty = {5};
        spec.pictureOfFrame = [](int k) { return testPicture(16, 16, qRgb(k, 80, 160)); };
        writeRecording(recording, spec);
        const QString out = folder.filePath(u"x"_s);
        const ExportOutcome outcome = exportRecording(recording, out, files_, drives_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemBoxText(outcome, out)));
        QCOMPARE(outcome.frames, 192);
        const VideoProbe avi = probeVideo(out + u"/recording.avi"_s);
        QCOMPARE(avi.packets.size(), 192);
        QCOMPARE(avi.packets.last(), readFile(recording + u'/' + frameName(193)));
        QVERIFY(readFile(out + u"/g-series.csv"_s).contains("\n193,"));
    }

    // A recording whose frames hold no readings at all names no peak.
    void noReadingsNoPeak() {
        QTemporaryDir folder;
        const QString recording = folder.filePath(u"20080207_073025"_s);
        RecordingSpec spec = incidentRecording();
        spec.exifOfFrame = [](int) {
            ExifOptions options;
            options.gReadings.reset();
            return options;
        };
        writeRecording(recording, spec);
        const QString out = folder.filePath(u"x"_s);
        QVERIFY(exportRecording(recording, out, files_, drives_, ExportTime).ok());
        const QString html = QString::fromUtf8(readFile(out + u"/summary.html"_s));
        QVERIFY(html.contains(u"最大G (合成) <small>peak G</small></th><td>—</td>"_s));
        QVERIFY(!html.contains(u"0.00 G"_s));
    }

    // Reading the card and writing the package go through the file-system service only.
    void everyFileOperationGoesThroughTheService() {
        QTemporaryDir out;
        fakes::FailingFileSystem counting(files_);
        QVERIFY(
            exportRecording(recording_, out.filePath(u"x"_s), counting, drives_, ExportTime).ok());
        const QString log = counting.log().join(u'\n');
        for (const QString& name : PlayOrder)
            QVERIFY2(log.contains(u"read "_s + recording_ + u'/' + name), qPrintable(name));
        QVERIFY(log.contains(u"rename "_s + out.filePath(u"x"_s)));
        for (const QString& line : counting.log()) {
            if (!line.startsWith(u"read"_s) && !line.startsWith(u"list"_s) &&
                !line.startsWith(u"status"_s) && !line.startsWith(u"resolve"_s))
                QVERIFY2(line.contains(out.path()), qPrintable(line));
        }
    }

    void cliExport_data() {
        QTest::addColumn<bool>("outExists");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("new folder") << false << 0;
        QTest::newRow("empty folder") << true << 0;
        QTest::newRow("folder not empty") << true << 1;
    }
    void cliExport() {
        QFETCH(bool, outExists);
        QFETCH(int, exitCode);
        QTemporaryDir out;
        if (outExists)
            QVERIFY(QDir().mkpath(out.filePath(u"x"_s)));
        if (outExists && exitCode != 0)
            QVERIFY(writeFile(out.filePath(u"x/keep.txt"_s), "keep"));
        const CliRun run = runCli({u"export"_s, recording_, out.filePath(u"x"_s)});
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0) {
            QCOMPARE(filesUnder(out.filePath(u"x"_s)), PackageFiles);
            QVERIFY(run.out.startsWith(u"19 フレームを"_s));
            QCOMPARE(run.outLines().value(1), u"損傷したフレーム: 1"_s);
        } else {
            QVERIFY(run.err.contains(u"空ではありません"_s));
            QCOMPARE(filesUnder(out.filePath(u"x"_s)), QStringList{u"keep.txt"_s});
        }
    }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
