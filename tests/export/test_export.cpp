// The incident package: its five parts read back, and the cases in which it is refused or fails.

#include "export/export_package.h"
#include "export/series_csv.h"
#include "export/staged_file.h"
#include "settings/settings_codec.h"
#include "support/cli_run.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"
#include "support/recording_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(movra::ExportPart)
Q_DECLARE_METATYPE(movra::ExportRefusal)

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
    QList<QByteArray> packets;
    bool opened = false;
};

// What libavformat reads back from a video file: its one stream's codec and pixel format and the
// bytes of each packet.
VideoProbe probeVideo(const QString& path) {
    VideoProbe probe;
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return probe;
    if (avformat_find_stream_info(context, nullptr) >= 0 && context->nb_streams == 1) {
        probe.opened = true;
        probe.codec = context->streams[0]->codecpar->codec_id;
        probe.pixelFormat = context->streams[0]->codecpar->format;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(context, packet) >= 0) {
            probe.packets.append(
                QByteArray(reinterpret_cast<const char*>(packet->data), packet->size));
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&context);
    return probe;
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
    QStringList files{u"g-series.csv"_s,      u"recording-annotated.mp4"_s, u"recording.avi"_s,
                      u"summary.html"_s,      u"original/SHA256SUMS"_s,     u"original/notes.txt"_s,
                      u"original/param.ini"_s};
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
        const ExportOutcome outcome = exportRecording(recording_, out_, files_, ExportTime, hooks);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemText(outcome, out_)));
        QCOMPARE(outcome.frames, PlayOrder.size());
        QVERIFY(steps > PlayOrder.size());
        QCOMPARE(lastDone, lastTotal);
    }

    void packageHoldsItsPartsAndNothingElse() { QCOMPARE(filesUnder(out_), PackageFiles); }

    // original/ is the folder byte for byte, and SHA256SUMS verifies every copy as sha256sum -c
    // reads it.
    void originalsAndChecksums() {
        const QDir original(out_ + u"/original"_s);
        const QStringList lines =
            QString::fromUtf8(readFile(original.filePath(u"SHA256SUMS"_s))).split(u'\n');
        QCOMPARE(lines.last(), QString()); // ends with a line end
        QStringList named;
        for (const QString& line : lines.mid(0, lines.size() - 1)) {
            static const QRegularExpression format(u"^([0-9a-f]{64})  (.+)$"_s);
            const QRegularExpressionMatch match = format.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            const QByteArray copy = readFile(original.filePath(match.captured(2)));
            QCOMPARE(copy, readFile(recording_ + u'/' + match.captured(2)));
            QCOMPARE(QCryptographicHash::hash(copy, QCryptographicHash::Sha256).toHex(),
                     match.captured(1).toLatin1());
            named.append(match.captured(2));
        }
        named.sort();
        QStringList expected = QDir(recording_).entryList(QDir::Files);
        expected.sort();
        QCOMPARE(named, expected);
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
            exportRecording(recording, out.filePath(u"x"_s), files_, ExportTime);
        QVERIFY2(outcome.ok(), qPrintable(exportProblemText(outcome, out.path())));
        const QString html = QString::fromUtf8(readFile(out.filePath(u"x/summary.html"_s)));
        for (const QString& shown : {u"setup.dat"_s, u"<td>5 / 16</td>"_s, u"<td>12 / 16</td>"_s,
                                     u"<td>2 / 5</td>"_s, u"<td>ON</td>"_s})
            QVERIFY2(html.contains(shown), qPrintable(shown));
    }

    void refusals_data() {
        QTest::addColumn<QString>("outDir"); // relative to a fresh card folder
        QTest::addColumn<ExportRefusal>("refusal");
        QTest::newRow("not empty") << u"busy"_s << ExportRefusal::OutputNotEmpty;
        QTest::newRow("a file") << u"busy/file.txt"_s << ExportRefusal::OutputNotFolder;
        QTest::newRow("recording folder")
            << u"VX350/record/20080207_073025"_s << ExportRefusal::OutputNotEmpty;
        QTest::newRow("inside the recording")
            << u"VX350/record/20080207_073025/export"_s << ExportRefusal::OutputInsideRecording;
        QTest::newRow("inside the card's folders")
            << u"VX350/export"_s << ExportRefusal::OutputInsideCard;
        QTest::newRow("inside through a link")
            << u"link-to-card/new"_s << ExportRefusal::OutputInsideCard;
    }
    void refusals() {
        QFETCH(QString, outDir);
        QFETCH(ExportRefusal, refusal);
        QTemporaryDir card;
        const QString recording = card.filePath(u"VX350/record/20080207_073025"_s);
        writeRecording(recording, incidentRecording());
        QVERIFY(writeFile(card.filePath(u"busy/file.txt"_s), "x"));
        QVERIFY(QFile::link(card.filePath(u"VX350"_s), card.filePath(u"link-to-card"_s)));
        const QStringList before = filesUnder(card.path());

        const ExportOutcome outcome =
            exportRecording(recording, card.filePath(outDir), files_, ExportTime);
        QCOMPARE(outcome.refusal, refusal);
        QVERIFY(!exportProblemText(outcome, outDir).isEmpty());
        QVERIFY(!exportProblemBoxText(outcome, outDir).isEmpty());
        QCOMPARE(filesUnder(card.path()), before);
        QVERIFY(!QFileInfo::exists(card.filePath(u"VX350/export"_s)));
    }

    void folderWithoutFramesIsRefused() {
        QTemporaryDir empty;
        QTemporaryDir out;
        const ExportOutcome outcome =
            exportRecording(empty.path(), out.filePath(u"x"_s), files_, ExportTime);
        QCOMPARE(outcome.refusal, ExportRefusal::NoRecording);
        QVERIFY(!QFileInfo::exists(out.filePath(u"x"_s)));
    }

    // A write that fails in any part leaves nothing under that part's final name and no staging
    // file, writes none of the later parts, and names the part.
    void failedWriteLeavesNoHalfFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ExportPart>("part");
        QTest::addColumn<fakes::FileOp>("op");
        using enum ExportPart;
        using fakes::FileOp;
        QTest::newRow("a frame copy") << u"original/djpeg003.jpg"_s << Original << FileOp::Write;
        QTest::newRow("checksums") << u"original/SHA256SUMS"_s << Checksums << FileOp::Close;
        QTest::newRow("csv") << u"g-series.csv"_s << SeriesCsv << FileOp::Write;
        QTest::newRow("avi") << u"recording.avi"_s << MotionJpeg << FileOp::Write;
        QTest::newRow("mp4, renamed")
            << u"recording-annotated.mp4"_s << AnnotatedVideo << FileOp::Rename;
        QTest::newRow("summary") << u"summary.html"_s << Summary << FileOp::Write;
    }
    void failedWriteLeavesNoHalfFile() {
        QFETCH(QString, file);
        QFETCH(ExportPart, part);
        QFETCH(fakes::FileOp, op);
        QTemporaryDir out;
        const QString target = out.filePath(u"x/"_s + file);
        const QString staging = fakes::replacementsOf(target).chopped(1);
        fakes::FailingFileSystem failing(files_);
        failing.failWhen([&](fakes::FileOp at, const QString& path) {
            // A rename is named by its target.
            const bool named =
                at == fakes::FileOp::Rename ? path == target : path.startsWith(staging);
            return at == op && named ? FileError::DiskFull : FileError::None;
        });
        const ExportOutcome outcome =
            exportRecording(recording_, out.filePath(u"x"_s), failing, ExportTime);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.failedPart, part);
        QCOMPARE(outcome.error, FileError::DiskFull);
        QVERIFY(exportProblemText(outcome, out.path()).contains(exportPartName(part)));
        QVERIFY(exportProblemBoxText(outcome, out.path()).contains(exportPartName(part)));
        QVERIFY(!QFileInfo::exists(target));
        const QStringList left = filesUnder(out.filePath(u"x"_s));
        for (const QString& name : left)
            QVERIFY2(!name.endsWith(u".tmp"_s), qPrintable(name));
        // What was written before is complete; what comes after was never started.
        QVERIFY(left.size() < PackageFiles.size());
        for (const QString& name : left)
            QVERIFY2(PackageFiles.contains(name), qPrintable(name));
    }

    // A card pulled while the recording is read: nothing is written at all.
    void cardPulledWhileReading() {
        QTemporaryDir out;
        fakes::FailingFileSystem failing(files_);
        failing.fail(fakes::FileOp::Read, recording_ + u'/' + frameName(5),
                     FileError::DeviceUnavailable);
        const ExportOutcome outcome =
            exportRecording(recording_, out.filePath(u"x"_s), failing, ExportTime);
        QVERIFY(outcome.failed);
        QCOMPARE(outcome.failedPart, ExportPart::Recording);
        QCOMPARE(outcome.failedPath, recording_ + u'/' + frameName(5));
        QVERIFY(!QFileInfo::exists(out.filePath(u"x"_s)));
    }

    // Reading the card and writing the package go through the file-system service only.
    void everyFileOperationGoesThroughTheService() {
        QTemporaryDir out;
        fakes::FailingFileSystem counting(files_);
        QVERIFY(exportRecording(recording_, out.filePath(u"x"_s), counting, ExportTime).ok());
        const QString log = counting.log().join(u'\n');
        for (const QString& name : PlayOrder)
            QVERIFY2(log.contains(u"read "_s + recording_ + u'/' + name), qPrintable(name));
        QVERIFY(log.contains(u"rename "_s + out.filePath(u"x/recording.avi"_s)));
        for (const QString& line : counting.log()) {
            if (!line.startsWith(u"read"_s) && !line.startsWith(u"list"_s) &&
                !line.startsWith(u"status"_s))
                QVERIFY2(line.contains(out.path()), qPrintable(line));
        }
    }

    void cliExport_data() {
        QTest::addColumn<bool>("outExists");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("new folder") << false << 0;
        QTest::newRow("folder not empty") << true << 1;
    }
    void cliExport() {
        QFETCH(bool, outExists);
        QFETCH(int, exitCode);
        QTemporaryDir out;
        if (outExists)
            QVERIFY(writeFile(out.filePath(u"x/keep.txt"_s), "keep"));
        const CliRun run = runCli({u"export"_s, recording_, out.filePath(u"x"_s)});
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0) {
            QCOMPARE(filesUnder(out.filePath(u"x"_s)), PackageFiles);
            QVERIFY(run.out.startsWith(u"exported 19 frames"_s));
        } else {
            QVERIFY(run.err.contains(u"not empty"_s));
            QCOMPARE(filesUnder(out.filePath(u"x"_s)), QStringList{u"keep.txt"_s});
        }
    }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
