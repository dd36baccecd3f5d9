#include "export/export_package.h"

#include "export/annotation.h"
#include "export/recording_snapshot.h"
#include "export/series_csv.h"
#include "export/staged_file.h"
#include "export/summary_page.h"
#include "export/video_files.h"
#include "platform/file_service.h"
#include "player/panel_text.h"
#include "rendering/picture_decoder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace movra {

namespace {

constexpr std::uint32_t FolderPermissions = 0755;

QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The path with every link of the part that exists resolved; the rest kept as written.
QString resolved(const QString& path) {
    QString existing = absoluteClean(path);
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing)
            break;
        rest.prepend(info.fileName());
        existing = info.path();
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = existing;
    for (const QString& name : rest)
        canonical = QDir::cleanPath(canonical + QLatin1Char('/') + name);
    return canonical;
}

// Makes folder and any missing folder above it.
FileError makeFolders(FileSystem& files, const QString& folder, QString& failedAt) {
    FileStatus status;
    const FileError found = files.status(folder, status);
    if (found == FileError::None && status.kind == EntryKind::Folder)
        return FileError::None;
    if (found == FileError::None) {
        failedAt = folder;
        return FileError::AlreadyExists;
    }
    const QString parent = QFileInfo(folder).path();
    if (parent != folder) {
        if (const FileError error = makeFolders(files, parent, failedAt); error != FileError::None)
            return error;
    }
    const FileError error = files.createFolder(folder, FolderPermissions);
    if (error != FileError::None && error != FileError::AlreadyExists) {
        failedAt = folder;
        return error;
    }
    return FileError::None;
}

// The export's steps, counted for the progress box.
class Steps {
public:
    Steps(const ExportHooks& hooks, int total)
        : hooks_(hooks)
        , total_(total) {}
    void setTotal(int total) { total_ = total; }
    void step() {
        ++done_;
        if (hooks_.progress)
            hooks_.progress(done_, total_);
    }

private:
    const ExportHooks& hooks_;
    int total_;
    int done_ = 0;
};

ExportOutcome failure(ExportPart part, const QString& path, FileError error,
                      const QString& detail = {}) {
    ExportOutcome outcome;
    outcome.failed = true;
    outcome.failedPart = part;
    outcome.failedPath = path;
    outcome.error = error;
    outcome.detail = detail;
    return outcome;
}

ExportOutcome refused(ExportRefusal refusal) {
    ExportOutcome outcome;
    outcome.refusal = refusal;
    return outcome;
}

} // namespace

QString exportPartName(ExportPart part) {
    switch (part) {
    case ExportPart::Recording:
        return QStringLiteral("recording folder");
    case ExportPart::OutputFolder:
        return QStringLiteral("output folder");
    case ExportPart::Original:
        return QStringLiteral("original/");
    case ExportPart::Checksums:
        return QStringLiteral("original/SHA256SUMS");
    case ExportPart::SeriesCsv:
        return QStringLiteral("g-series.csv");
    case ExportPart::MotionJpeg:
        return QStringLiteral("recording.avi");
    case ExportPart::AnnotatedVideo:
        return QStringLiteral("recording-annotated.mp4");
    case ExportPart::Summary:
        return QStringLiteral("summary.html");
    }
    return {};
}

bool pathIsInside(const QString& path, const QString& folder) {
    const QString inner = resolved(path);
    const QString outer = resolved(folder);
    return inner == outer ||
           inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

ExportOutcome exportRecording(const QString& recordingFolder, const QString& outDir,
                              FileSystem& files, const QDateTime& now, const ExportHooks& hooks) {
    const QString out = absoluteClean(outDir);
    FileStatus status;
    const FileError outStatus = files.status(out, status);
    const bool outExists = outStatus == FileError::None;
    if (outExists && status.kind != EntryKind::Folder)
        return refused(ExportRefusal::OutputNotFolder);
    if (outExists) {
        QList<FolderEntry> entries;
        if (const FileError error = files.list(out, entries); error != FileError::None)
            return failure(ExportPart::OutputFolder, out, error);
        if (!entries.isEmpty())
            return refused(ExportRefusal::OutputNotEmpty);
    }
    if (pathIsInside(out, recordingFolder))
        return refused(ExportRefusal::OutputInsideRecording);
    if (const std::optional<QString> card = cardFolderOf(recordingFolder);
        card && pathIsInside(out, *card))
        return refused(ExportRefusal::OutputInsideCard);

    // The steps: each file read and copied, the checksums, the CSV, the AVI, each frame of the
    // MP4, the MP4 and the summary. Until the frames are known, every file counts as one.
    const auto totalSteps = [](int fileCount, int frameCount) {
        return 2 * fileCount + 5 + frameCount;
    };
    Steps steps(hooks, 0);
    SnapshotResult read = readRecordingSnapshot(recordingFolder, files, [&](int fileCount) {
        steps.setTotal(totalSteps(fileCount, fileCount));
        steps.step();
    });
    if (read.noFrames)
        return refused(ExportRefusal::NoRecording);
    if (!read.snapshot) {
        return failure(ExportPart::Recording, read.failedPath, read.error,
                       read.tooLarge ? QStringLiteral("file too large") : QString());
    }
    const RecordingSnapshot& snapshot = *read.snapshot;
    const auto frameCount = static_cast<int>(snapshot.frames.size());
    steps.setTotal(totalSteps(static_cast<int>(snapshot.files.size()), frameCount));

    // OUT_DIR and original/.
    QString failedAt;
    if (const FileError error = makeFolders(files, out, failedAt); error != FileError::None)
        return failure(ExportPart::OutputFolder, failedAt, error);
    const QString original = out + QStringLiteral("/original");
    if (const FileError error = files.createFolder(original, FolderPermissions);
        error != FileError::None)
        return failure(ExportPart::OutputFolder, original, error);

    for (const OriginalFile& file : snapshot.files) {
        const QString path = original + QLatin1Char('/') + file.name;
        if (const FileError error = writeStagedFile(files, path, file.bytes);
            error != FileError::None)
            return failure(ExportPart::Original, path, error);
        steps.step();
    }
    const QList<FileChecksum> checksums = checksumsOf(snapshot);
    const auto writePart = [&](ExportPart part, const QByteArray& bytes) {
        const QString path = out + QLatin1Char('/') + exportPartName(part);
        const FileError error = writeStagedFile(files, path, bytes);
        steps.step();
        return error == FileError::None ? std::optional<ExportOutcome>()
                                        : failure(part, path, error);
    };
    if (auto failed = writePart(ExportPart::Checksums, sha256SumsText(checksums)))
        return *failed;
    if (auto failed = writePart(ExportPart::SeriesCsv, seriesCsvText(snapshot.series).toUtf8()))
        return *failed;

    // The frames' size from the first frame's header; every frame is taken as it is.
    PictureDecoder decoder;
    QSize size(640, 480);
    for (const SnapshotFrame& frame : snapshot.frames) {
        if (const auto header = decoder.readHeader(snapshot.frameBytes(frame))) {
            size = header->size;
            break;
        }
    }
    QList<QByteArray> jpegs;
    for (const SnapshotFrame& frame : snapshot.frames)
        jpegs.append(snapshot.frameBytes(frame));
    const VideoResult avi = motionJpegAvi(jpegs, size);
    if (!avi.error.isEmpty())
        return failure(ExportPart::MotionJpeg, out + QStringLiteral("/recording.avi"),
                       FileError::Other, avi.error);
    if (auto failed = writePart(ExportPart::MotionJpeg, avi.bytes))
        return *failed;

    const FrameAnnotator annotator(size, traceReadingsOf(snapshot.series),
                                   snapshot.series.table.loadedPeakG);
    const int triggerOffset = snapshot.series.params.triggerOffset.value_or(0);
    const QString kind = snapshot.series.params.triggerKindText.value_or(QString());
    const VideoResult mp4 = h264Mp4(
        frameCount, size,
        [&](int i) {
            const SnapshotFrame& frame = snapshot.frames[i];
            const int slot = triggerOffset + frame.number;
            return annotator.annotate(
                decoder.decode(snapshot.frameBytes(frame)),
                {captureDateText(frame.captureTime), signedElapsedText(slot), kind, slot});
        },
        [&] { steps.step(); });
    if (!mp4.error.isEmpty())
        return failure(ExportPart::AnnotatedVideo, out + QStringLiteral("/recording-annotated.mp4"),
                       FileError::Other, mp4.error);
    if (auto failed = writePart(ExportPart::AnnotatedVideo, mp4.bytes))
        return *failed;

    if (auto failed = writePart(ExportPart::Summary, summaryPage(snapshot, checksums, now)))
        return *failed;

    ExportOutcome outcome;
    outcome.frames = frameCount;
    return outcome;
}

QString exportProblemText(const ExportOutcome& outcome, const QString& outDir) {
    switch (outcome.refusal) {
    case ExportRefusal::None:
        break;
    case ExportRefusal::NoRecording:
        return QStringLiteral("no recording to export: the folder holds no frame");
    case ExportRefusal::OutputNotFolder:
        return QStringLiteral("not a folder: %1").arg(outDir);
    case ExportRefusal::OutputNotEmpty:
        return QStringLiteral("the output folder is not empty: %1 (choose a new or empty folder)")
            .arg(outDir);
    case ExportRefusal::OutputInsideRecording:
        return QStringLiteral(
                   "the output folder lies inside the recording folder: %1 (nothing is ever "
                   "written to the card's folders)")
            .arg(outDir);
    case ExportRefusal::OutputInsideCard:
        return QStringLiteral("the output folder lies inside the card's folders: %1 (nothing is "
                              "ever written to the card's folders)")
            .arg(outDir);
    }
    if (!outcome.failed)
        return {};
    QString text = QStringLiteral("%1 failed: %2: %3")
                       .arg(exportPartName(outcome.failedPart), outcome.failedPath,
                            fileErrorText(outcome.error));
    if (!outcome.detail.isEmpty())
        text += QStringLiteral(" (") + outcome.detail + QLatin1Char(')');
    return text;
}

QString exportProblemBoxText(const ExportOutcome& outcome, const QString& outDir) {
    switch (outcome.refusal) {
    case ExportRefusal::None:
        break;
    case ExportRefusal::NoRecording:
        return QStringLiteral("書き出す記録がありません。");
    case ExportRefusal::OutputNotFolder:
        return QStringLiteral("フォルダではありません。\n%1").arg(outDir);
    case ExportRefusal::OutputNotEmpty:
        return QStringLiteral("書き出し先のフォルダが空ではありません。\n新しいフォルダか空の"
                              "フォルダを選んでください。\n%1")
            .arg(outDir);
    case ExportRefusal::OutputInsideRecording:
    case ExportRefusal::OutputInsideCard:
        return QStringLiteral("ＳＤカードのフォルダの中には書き出せません。\n別のフォルダを選んで"
                              "ください。\n%1")
            .arg(outDir);
    }
    if (!outcome.failed)
        return {};
    QString text = QStringLiteral("事故記録を書き出せませんでした。\n失敗した部分: %1\n%2\n(%3)")
                       .arg(exportPartName(outcome.failedPart), outcome.failedPath,
                            fileErrorText(outcome.error));
    if (!outcome.detail.isEmpty())
        text += QStringLiteral("\n") + outcome.detail;
    return text;
}

} // namespace movra
