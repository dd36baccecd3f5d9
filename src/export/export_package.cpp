/*
 * Builds the export package of a recording: copies of its files, two videos, a checksum list, a
 * CSV and a summary page. exportRecording resolves and checks the destination, lists the recording
 * into a snapshot and passes both to buildPackage, which drives PackageBuilder through its steps
 * in a working folder. The steps fill the shared snapshot with hashes, frames and findings that
 * later steps read, so their order matters. The package moves to its destination once it is
 * complete; a failure before that removes the working folder. Errors travel as ExportOutcome
 * values.
 */
#include "export/export_package.h"

#include "cardcare/card_check.h"
#include "export/annotation.h"
#include "export/recording_snapshot.h"
#include "export/series_csv.h"
#include "export/summary_page.h"
#include "export/video_files.h"
#include "platform/error_boxes.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "recording/frame_reader.h"
#include "recording/recording_texts.h"
#include "rendering/picture_decoder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QStringList>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// Gives the texts of these functions their translation context.
class ExportText {
    Q_DECLARE_TR_FUNCTIONS(ExportText)
};

constexpr std::uint32_t FolderPermissions = 0755;
// The slices a file that is not a frame is copied in.
constexpr std::int64_t CopySlice = 1 << 20;
// NAME, NAME-2, ... NAME-99 for the viewer's package folders.
constexpr int MaxPackageVariants = 99;
const QString WorkingPrefix = u".movra-partial-"_s;
const QString OriginalFolder = u"original"_s;

QString absoluteClean(const QString& path) {
    // Works on the text of the path: "." and ".." are folded, links are not followed.
    return QDir::cleanPath(QDir(path).absolutePath());
}

// "/a/b" gives "/a". "/a" gives "/", as the slash at position 0 is the root itself, and so does a
// path without a slash.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? u"/"_s : path.left(slash);
}

// "/data/trip" gives ".movra-partial-trip". The name depends on the destination alone, so a later
// run to the same place finds what an earlier one left.
QString workingFolderName(const QString& out) {
    return WorkingPrefix + out.section(u'/', -1);
}

// Removes folder and everything in it, as far as the file system lets it; links are removed, never
// followed.
void removeTree(FileSystem& files, const QString& folder) {
    QList<FolderEntry> entries;
    (void)files.list(folder, entries);
    // Contents go before the folder itself, since a folder must be empty to be removed. A link to
    // a folder is removed as an entry: going into it would delete files that lie elsewhere.
    for (const FolderEntry& entry : entries) {
        const QString path = joinPath(folder, entry.name);
        if (entry.kind == EntryKind::Folder && !entry.isLink)
            removeTree(files, path);
        else
            (void)files.remove(path);
    }
    (void)files.removeFolder(folder);
}

// The export's steps, counted for the progress box.
class Steps {
public:
    Steps(const ExportHooks& hooks, int total)
        : hooks_(hooks)
        , total_(total) {}
    void step() {
        // Counted before the call, so the first report is 1 and the last can reach the total.
        ++done_;
        if (hooks_.progress)
            hooks_.progress(done_, total_);
    }

private:
    // Held by reference: the hooks have to outlive this object.
    const ExportHooks& hooks_;
    int total_;
    int done_ = 0;
};

// A failure names the part, the path and the error; detail adds a line where the error alone does
// not explain enough.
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

// No part, path or error is filled in: exportProblemBoxText looks at the refusal first and needs
// none of them.
ExportOutcome refused(ExportRefusal refusal) {
    ExportOutcome outcome;
    outcome.refusal = refusal;
    return outcome;
}

// Writes a new file at path, made durable before it is closed.
FileError writeNewFile(FileSystem& files, const QString& path, const QByteArray& bytes) {
    std::unique_ptr<WritableFile> file;
    if (const FileError error = files.createFile(path, std::nullopt, file);
        error != FileError::None)
        return error;
    // On an early return the unique_ptr lets go of the file. The partial file stays on disk until
    // buildPackage removes the working folder.
    if (const FileError error = file->write(bytes); error != FileError::None)
        return error;
    if (const FileError error = file->sync(); error != FileError::None)
        return error;
    // The result of closing is passed on too, since a write error may show up no earlier.
    return file->close();
}

// The package being built in its working folder. Every method returns the failure of its part,
// or nullopt.
class PackageBuilder {
public:
    PackageBuilder(FileSystem& files, RecordingSnapshot& snapshot, QString work, Steps& steps)
        : files_(files)
        , snapshot_(snapshot)
        , work_(std::move(work))
        , steps_(steps) {}

    // buildPackage calls these in the order they stand here, with findFrameProblems between
    // finishVideos and the first writePart. openEncoder has to come first: it settles size_ and
    // creates annotator_, which the video steps use.
    std::optional<ExportOutcome> openEncoder(const QString& encoderName);
    std::optional<ExportOutcome> makeWorkingFolder();
    std::optional<ExportOutcome> startVideos();
    std::optional<ExportOutcome> copyFramesIntoVideos();
    std::optional<ExportOutcome> copyOtherFiles();
    std::optional<ExportOutcome> finishVideos();
    std::optional<ExportOutcome> writePart(ExportPart part, const QByteArray& bytes);
    std::optional<ExportOutcome> syncFolders();
    // The check's findings in the frames as they were copied, into the snapshot.
    void findFrameProblems();

    const QString& work() const { return work_; }

private:
    // Meant for parts whose name is a file name. Recording and OutputFolder have translated words
    // as names, which make no path.
    QString workPath(ExportPart part) const { return joinPath(work_, exportPartName(part)); }
    QString originalPath(const QString& name) const {
        return joinPath(joinPath(work_, OriginalFolder), name);
    }
    // A plain joining of texts, so snapshot_.folder has to end in a slash.
    QString sourcePath(const QString& name) const { return snapshot_.folder + name; }
    OriginalFile* original(const QString& name);
    std::optional<ExportOutcome> videoFailure(ExportPart part, const VideoError& error) const {
        return failure(part, workPath(part), error.error, error.detail);
    }

    FileSystem& files_;
    RecordingSnapshot& snapshot_;
    QString work_;
    Steps& steps_;
    // The size used when openEncoder finds no readable frame header.
    QSize size_{640, 480};
    MotionJpegWriter avi_;
    H264Writer mp4_;
    // Empty until openEncoder, because the annotator needs the frame size and the readings when it
    // is built.
    std::optional<FrameAnnotator> annotator_;
    PictureDecoder decoder_;
    FrameInspector inspector_;
    QList<CheckedFrame> checked_; // the frame files, inspected as they are copied
};

void PackageBuilder::findFrameProblems() {
    // checked_ holds the frames copyFramesIntoVideos took, followed by those from copyOtherFiles.
    // Sorting puts the two groups into one listing order before the findings are made.
    std::sort(checked_.begin(), checked_.end(), [](const CheckedFrame& a, const CheckedFrame& b) {
        return listingLess(a.name, b.name);
    });
    snapshot_.frameProblems = frameProblemsOf(snapshot_.name, checked_);
}

// Returns the snapshot's own entry, so the caller can record size and hash in it. The pointer
// holds as long as the list is not changed in length; nullptr means the name was not listed.
OriginalFile* PackageBuilder::original(const QString& name) {
    for (OriginalFile& file : snapshot_.files) {
        if (file.name == name)
            return &file;
    }
    return nullptr;
}

// The frames' size from the first frame's header that can be read; every frame is taken as it
// is. Then the encoder, before anything is written.
std::optional<ExportOutcome> PackageBuilder::openEncoder(const QString& encoderName) {
    const LoadedRecording& recording = snapshot_.series.recording;
    for (int k = 1; k <= recording.lastIndex(); ++k) {
        if (recording.frames[k].path.isEmpty())
            continue;
        QByteArray bytes;
        bool tooLarge = false;
        // A frame that cannot be read is passed over here, as the next one can give the size too.
        // copyFramesIntoVideos reads it again and reports the failure if it persists.
        if (readWholeFile(files_, recording.frames[k].path, MaxFrameFileBytes, bytes, tooLarge) !=
            FileError::None)
            continue;
        if (const auto header = decoder_.readHeader(bytes)) {
            size_ = header->size;
            break;
        }
    }
    if (const VideoError error = mp4_.openEncoder(size_, encoderName); error.failed())
        return videoFailure(ExportPart::AnnotatedVideo, error);
    // Built once for the whole video, after the loop has settled size_, so the trace fits the
    // frames that go to the encoder.
    annotator_.emplace(size_, traceReadingsOf(snapshot_.series), recording.peakG);
    return std::nullopt;
}

std::optional<ExportOutcome> PackageBuilder::makeWorkingFolder() {
    // A working folder that an earlier run left behind (stopped, or the machine went down) is
    // ours: it goes first.
    FileStatus status;
    // Without this, createFolder below would meet a folder that already exists, and old files
    // could end up in the new package.
    if (files_.status(work_, status) == FileError::None)
        removeTree(files_, work_);
    QString failedAt;
    if (const FileError error = makeFolders(files_, parentOf(work_), FolderPermissions, failedAt);
        error != FileError::None)
        return failure(ExportPart::OutputFolder, failedAt, error);
    // The outer folder comes first, as original lies in it.
    for (const QString& folder : {work_, joinPath(work_, OriginalFolder)}) {
        if (const FileError error = files_.createFolder(folder, FolderPermissions);
            error != FileError::None)
            return failure(ExportPart::OutputFolder, folder, error);
    }
    return std::nullopt;
}

// Needs the folders from makeWorkingFolder, since both video files are created there. mp4_ was
// given the size in openEncoder, so only avi_ takes it here.
std::optional<ExportOutcome> PackageBuilder::startVideos() {
    if (const VideoError error = avi_.start(files_, workPath(ExportPart::MotionJpeg), size_);
        error.failed())
        return videoFailure(ExportPart::MotionJpeg, error);
    if (const VideoError error = mp4_.start(files_, workPath(ExportPart::AnnotatedVideo));
        error.failed())
        return videoFailure(ExportPart::AnnotatedVideo, error);
    return std::nullopt;
}

// Each frame is read once: copied, hashed and put into both videos at its own time, frame n at
// (n - 1) / 10 s, so that a missing or empty frame leaves a gap.
std::optional<ExportOutcome> PackageBuilder::copyFramesIntoVideos() {
    const LoadedRecording& recording = snapshot_.series.recording;
    const int triggerOffset = snapshot_.series.params.triggerOffset.value_or(0);
    const int triggerFrame = triggerFrameOf(snapshot_);
    const QString kind = snapshot_.series.params.triggerKindText.value_or(QString());
    for (int k = 1; k <= recording.lastIndex(); ++k) {
        if (recording.frames[k].path.isEmpty())
            continue;
        const QString name = recording.frames[k].path.section(u'/', -1);
        OriginalFile* file = original(name);
        // A hash that is not empty marks a file as done. Two frames with the same file thus copy
        // it once, and a frame whose name is not in the listing is left out.
        if (file == nullptr || !file->sha256.isEmpty())
            continue;
        QByteArray bytes;
        bool tooLarge = false;
        // Unlike in openEncoder, a read error ends the export here: a package lacking one of the
        // listed files would not be complete.
        if (const FileError error =
                readWholeFile(files_, sourcePath(name), MaxFrameFileBytes, bytes, tooLarge);
            error != FileError::None)
            return failure(ExportPart::Recording, sourcePath(name), error,
                           tooLarge ? ExportText::tr("ファイルが大きすぎます") : QString());
        if (const FileError error = writeNewFile(files_, originalPath(name), bytes);
            error != FileError::None)
            return failure(ExportPart::Original, originalPath(name), error);
        // Size and hash are taken from the bytes in memory, the same ones just written, so the
        // checksum fits the copy even if the source changes later.
        file->size = bytes.size();
        file->sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        checked_.append(CheckedFrame{name, std::nullopt, inspector_.inspect(bytes)});
        steps_.step();
        // An empty file is copied, hashed, inspected and counted as a step, but gives no picture
        // and no snapshot frame. If all frames are empty, snapshot.frames stays empty and
        // buildPackage answers NoRecording.
        if (bytes.isEmpty())
            continue;

        // A frame without a readable capture time stays in the snapshot with an empty text.
        const SnapshotFrame frame{k, parseCaptureTime(bytes).value_or(QString())};
        snapshot_.frames.append(frame);
        if (k == triggerFrame)
            snapshot_.triggerPicture = bytes;
        // Frames count from 1, video positions from 0: frame 31 goes to position 30, which is 3.0
        // s. The bytes go in as they are, without captions.
        if (const VideoError error = avi_.addPicture(bytes, k - 1); error.failed())
            return videoFailure(ExportPart::MotionJpeg, error);
        // The same sum as in traceReadingsOf, so the cursor stands on this frame's own reading.
        // With an offset of 15, frame 100 gets slot 115, where the trigger lies.
        const int slot = triggerOffset + k;
        // If decoding gives a null image, annotate draws the captions on black, so the annotated
        // video still has a frame at this time.
        const QImage picture =
            annotator_->annotate(decoder_.decode(bytes), {captureDateText(frame.captureTime),
                                                          signedElapsedText(slot), kind, slot});
        if (const VideoError error = mp4_.addPicture(picture, k - 1); error.failed())
            return videoFailure(ExportPart::AnnotatedVideo, error);
    }
    return std::nullopt;
}

// The files that are no frames of the recording, a slice at a time.
std::optional<ExportOutcome> PackageBuilder::copyOtherFiles() {
    for (OriginalFile& file : snapshot_.files) {
        // Files with a hash were copied by copyFramesIntoVideos, which therefore has to run first;
        // otherwise the frames would be copied here and be missing from the videos.
        if (!file.sha256.isEmpty())
            continue;
        const QString source = sourcePath(file.name);
        const QString target = originalPath(file.name);
        std::unique_ptr<WritableFile> copy;
        if (const FileError error = files_.createFile(target, std::nullopt, copy);
            error != FileError::None)
            return failure(ExportPart::Original, target, error);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // A frame file the player does not load (its name upper-cased, say) is still inspected.
        const bool isFrame = isScannedFrameFileName(file.name);
        FrameBytes frameBytes;
        // -1 means that the size is not known yet. It lets the loop in for a first read, which
        // sets it; an empty file then has size 0 and leaves after that one read. A file of 2.5 MiB
        // takes three reads.
        std::int64_t size = -1;
        std::int64_t done = 0;
        while (size < 0 || done < size) {
            QByteArray slice;
            std::int64_t sizeNow = 0;
            if (const FileError error = files_.read(source, done, CopySlice, slice, sizeNow);
                error != FileError::None)
                return failure(ExportPart::Recording, source, error);
            // A file that grows or shrinks while it is read is taken as it was at the first read.
            if (size < 0)
                size = sizeNow;
            // An empty slice would leave done where it is and the loop would not end. This is the
            // way out for a file that has become shorter.
            if (slice.isEmpty())
                break;
            // Cuts off what was added since the first read. If a file grows from 1500000 to
            // 1600000 bytes, the second slice starts at 1048576 with 551424 bytes and is cut to
            // 451424.
            slice.truncate(std::min<std::int64_t>(slice.size(), size - done));
            if (const FileError error = copy->write(slice); error != FileError::None)
                return failure(ExportPart::Original, target, error);
            // Hashed after the cut, so the hash covers exactly the bytes written to the copy.
            hash.addData(slice);
            if (isFrame)
                frameBytes.add(slice);
            done += slice.size();
        }
        if (const FileError error = copy->sync(); error != FileError::None)
            return failure(ExportPart::Original, target, error);
        if (const FileError error = copy->close(); error != FileError::None)
            return failure(ExportPart::Original, target, error);
        // done and not size: of a file that shrank, fewer bytes were copied than the first read
        // announced. The hash is entered after sync and close, so it stands for a complete copy.
        file.size = done;
        file.sha256 = hash.result();
        if (isFrame)
            checked_.append(CheckedFrame{file.name, std::nullopt, frameBytes.inspect(inspector_)});
        steps_.step();
    }
    return std::nullopt;
}

// Comes after the copying, when no more pictures are added, and before syncFolders and the move.
// Its two steps are part of the 5 that buildPackage adds to the number of files.
std::optional<ExportOutcome> PackageBuilder::finishVideos() {
    if (const VideoError error = avi_.finish(); error.failed())
        return videoFailure(ExportPart::MotionJpeg, error);
    steps_.step();
    if (const VideoError error = mp4_.finish(); error.failed())
        return videoFailure(ExportPart::AnnotatedVideo, error);
    steps_.step();
    return std::nullopt;
}

std::optional<ExportOutcome> PackageBuilder::writePart(ExportPart part, const QByteArray& bytes) {
    const FileError error = writeNewFile(files_, workPath(part), bytes);
    // Counted before the error is looked at, so a part that fails still advances the progress.
    steps_.step();
    if (error != FileError::None)
        return failure(part, workPath(part), error);
    return std::nullopt;
}

std::optional<ExportOutcome> PackageBuilder::syncFolders() {
    // The files' contents were synced as they were written; this makes their entries in the
    // folders durable as well, before placePackage moves the package.
    for (const QString& folder : {joinPath(work_, OriginalFolder), work_}) {
        if (const FileError error = files_.syncFolder(folder); error != FileError::None)
            return failure(ExportPart::OutputFolder, folder, error);
    }
    return std::nullopt;
}

// Whether a folder holds nothing but what a stopped export left in it.
bool holdsNothingOfItsOwn(const QString& out, const QList<FolderEntry>& entries) {
    // The second case lets a stopped export be repeated into the same folder, where
    // makeWorkingFolder clears the remains. The expected name is built from out, so the remains of
    // an export to another destination count as content, and so does a link with the right name.
    return entries.isEmpty() ||
           (entries.size() == 1 && entries.first().name == workingFolderName(out) &&
            entries.first().kind == EntryKind::Folder && !entries.first().isLink);
}

// Why out (resolved) cannot take a package, or None; exists tells whether it is there already.
ExportRefusal outputRefusal(FileSystem& files, const Drives& drives, const QString& recording,
                            const QString& out, bool& exists, ExportOutcome& listingFailure) {
    // The protected places come before the test for existence, so a folder that is still to be
    // created inside the card is refused as well.
    const ProtectedPlaces places = protectedPlacesOf(files, drives, recording);
    if (liesInside(files, out, places.recording))
        return ExportRefusal::OutputInsideRecording;
    if (places.cardRoot && liesInside(files, out, *places.cardRoot))
        return ExportRefusal::OutputInsideCard;
    FileStatus status;
    exists = files.status(out, status) == FileError::None;
    if (!exists)
        return ExportRefusal::None;
    if (status.kind != EntryKind::Folder)
        return ExportRefusal::OutputNotFolder;
    QList<FolderEntry> entries;
    if (const FileError error = files.list(out, entries); error != FileError::None) {
        // A folder that cannot be listed is an error and not a refusal. It comes back through
        // listingFailure beside None, so the caller has to look at both.
        listingFailure = failure(ExportPart::OutputFolder, out, error);
        return ExportRefusal::None;
    }
    return holdsNothingOfItsOwn(out, entries) ? ExportRefusal::None : ExportRefusal::OutputNotEmpty;
}

// The finished package into out: the working folder renamed to it when it is missing, else its
// parts moved into it one by one (out itself is never replaced). A move that fails takes back the
// parts moved before it.
std::optional<ExportOutcome> placePackage(FileSystem& files, const QString& work,
                                          const QString& out, bool outExists) {
    if (!outExists) {
        // The working folder lies beside out here, so one rename within the same parent makes the
        // whole package appear at once.
        if (const FileError error = files.rename(work, out); error != FileError::None)
            return failure(ExportPart::OutputFolder, out, error);
        (void)files.syncFolder(parentOf(out));
        return std::nullopt;
    }
    QList<FolderEntry> parts;
    if (const FileError error = files.list(work, parts); error != FileError::None)
        return failure(ExportPart::OutputFolder, work, error);
    // The names moved so far, which is what a failed move has to undo.
    QStringList moved;
    for (const FolderEntry& part : parts) {
        const QString target = joinPath(out, part.name);
        if (const FileError error = files.rename(joinPath(work, part.name), target);
            error != FileError::None) {
            // The parts go back into the working folder, which buildPackage then removes whole, so
            // out is left without half a package. Errors on the way back are dropped, as the first
            // one is reported.
            for (const QString& name : moved)
                (void)files.rename(joinPath(out, name), joinPath(work, name));
            return failure(ExportPart::OutputFolder, target, error);
        }
        // Noted after the move has succeeded, so the way back does not touch a part that stayed
        // behind.
        moved.append(part.name);
    }
    (void)files.removeFolder(work);
    (void)files.syncFolder(out);
    return std::nullopt;
}

// The steps: each file copied, the two videos finished, the checksums, the CSV and the summary.
ExportOutcome buildPackage(FileSystem& files, RecordingSnapshot& snapshot, const QString& out,
                           bool outExists, const QDateTime& now, const ExportHooks& hooks) {
    // The 5 are the two steps in finishVideos and the three calls of writePart: 120 files make 125
    // steps.
    Steps steps(hooks, static_cast<int>(snapshot.files.size()) + 5);
    PackageBuilder builder(files, snapshot, exportWorkingFolder(out, outExists), steps);
    // Returns without removeTree, because this run has made no working folder yet.
    if (auto failed = builder.openEncoder(hooks.h264Encoder))
        return *failed;
    // A lambda, so that its early returns meet in one place below, where the working folder is
    // removed.
    const auto build = [&]() -> std::optional<ExportOutcome> {
        if (auto failed = builder.makeWorkingFolder())
            return failed;
        if (auto failed = builder.startVideos())
            return failed;
        if (auto failed = builder.copyFramesIntoVideos())
            return failed;
        if (auto failed = builder.copyOtherFiles())
            return failed;
        if (auto failed = builder.finishVideos())
            return failed;
        // Needs the frames from both copying steps, and has to come before the summary, which is
        // made from the snapshot.
        builder.findFrameProblems();
        // Tested after the copying, since only reading the files shows whether they hold anything.
        // The refusal is returned like a failure, so the working folder goes too.
        if (snapshot.frames.isEmpty()) {
            ExportOutcome none;
            none.refusal = ExportRefusal::NoRecording;
            return none;
        }
        // Taken once all files have their hash; the checksum list and the summary share this one
        // list.
        const QList<FileChecksum> checksums = checksumsOf(snapshot);
        // With "original/" before each name, the paths in the list hold from the package's own
        // folder.
        if (auto failed = builder.writePart(ExportPart::Checksums,
                                            sha256SumsText(checksums, OriginalFolder + u'/')))
            return failed;
        if (auto failed =
                builder.writePart(ExportPart::SeriesCsv,
                                  seriesCsvText(snapshot.series, SeriesCsvUse::Export).toUtf8()))
            return failed;
        // The last part written, because it draws on the checksums and on the findings in the
        // snapshot.
        if (auto failed =
                builder.writePart(ExportPart::Summary, summaryPage(snapshot, checksums, now)))
            return failed;
        if (auto failed = builder.syncFolders())
            return failed;
        return placePackage(files, builder.work(), out, outExists);
    };
    // A failed placePackage ends here as well, after it has put moved parts back, so they are
    // removed along with the rest.
    if (auto failed = build()) {
        removeTree(files, builder.work());
        return *failed;
    }
    ExportOutcome outcome;
    // Counts the frames that had content; empty frame files are in original but not in this
    // number.
    outcome.frames = static_cast<int>(snapshot.frames.size());
    outcome.damagedFrames = damagedFrameCount(snapshot.frameProblems);
    return outcome;
}

} // namespace

QString exportPartName(ExportPart part) {
    // With no default case, a compiler can warn when a new part has no name here. The empty text
    // at the end serves values outside the enumeration.
    switch (part) {
    case ExportPart::Recording:
        return ExportText::tr("記録フォルダ");
    case ExportPart::OutputFolder:
        return ExportText::tr("書き出し先のフォルダ");
    // The names of the package's files, which are not translated.
    case ExportPart::Original:
        return QStringLiteral("original/");
    case ExportPart::Checksums:
        return QStringLiteral("SHA256SUMS");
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

QString exportWorkingFolder(const QString& outDir, bool outDirExists) {
    const QString out = absoluteClean(outDir);
    // A missing "/data/trip" is built in "/data/.movra-partial-trip" and renamed; an existing one
    // is built in "/data/trip/.movra-partial-trip" and its parts are moved up. Either way the
    // package stays next to its goal, and placePackage can rename instead of copying.
    return joinPath(outDirExists ? out : parentOf(out), workingFolderName(out));
}

QString newPackageFolder(FileSystem& files, const QString& place, const QString& recordingName) {
    // The first try is the plain name, the second ends in "-2"; there is no "-1".
    for (int n = 1; n <= MaxPackageVariants; ++n) {
        const QString name = n == 1 ? recordingName : recordingName + u'-' + QString::number(n);
        QString candidate = joinPath(place, name);
        FileStatus status;
        // Just a clear NotFound makes a name free. With any other answer, an error included, the
        // next number is tried. Nothing is created here.
        if (files.status(candidate, status) == FileError::NotFound)
            return candidate;
    }
    // Empty when all 99 names are taken, so the caller has to test for it.
    return {};
}

ExportOutcome exportRecording(const QString& recordingFolder, const QString& outDir,
                              FileSystem& files, const Drives& drives, const QDateTime& now,
                              const ExportHooks& hooks) {
    // Checked and written as the system opens it: a link to an empty folder is that folder, and
    // "lnk/../x" lies beside the link's target.
    const std::optional<QString> resolved =
        resolvedPathOf(files, outDir.isEmpty() ? u"."_s : outDir);
    // A destination that cannot be resolved fails before the recording is touched; the message
    // shows the path as it was given.
    if (!resolved)
        return failure(ExportPart::OutputFolder, outDir, FileError::NotFound);
    const QString& out = *resolved;
    ExportOutcome listingFailure;
    bool outExists = false;
    // outExists, found here, later decides where the working folder lies and how the package is
    // placed, so both go by the same answer.
    if (const ExportRefusal refusal =
            outputRefusal(files, drives, recordingFolder, out, outExists, listingFailure);
        refusal != ExportRefusal::None)
        return refused(refusal);
    // The other half of outputRefusal's answer: None together with a filled listingFailure still
    // means that the export cannot start.
    if (listingFailure.failed)
        return listingFailure;

    // Set up before the first read of the recording, so that it can be asked afterwards whether
    // the card has gone.
    CardPresence card(files, recordingFolder);
    SnapshotResult read = listRecording(recordingFolder, files);
    if (read.noFrames)
        return refused(ExportRefusal::NoRecording);
    // Without a snapshot the listing itself failed, and its path and error are passed on as a
    // failure of the recording.
    ExportOutcome outcome =
        read.snapshot ? buildPackage(files, *read.snapshot, out, outExists, now, hooks)
                      : failure(ExportPart::Recording, read.failedPath, read.error,
                                read.isLink ? ExportText::tr("シンボリックリンクなので読みません")
                                            : QString());
    // Any error of the recording's files may be its card going away: the card says.
    outcome.cardLost = outcome.failed && outcome.failedPart == ExportPart::Recording &&
                       card.isGoneAfter(outcome.error);
    return outcome;
}

QString exportProblemBoxText(const ExportOutcome& outcome, const QString& outDir) {
    // A refusal has its own text and returns at once. None goes on to the failure below, and an
    // outcome with neither gives an empty text.
    switch (outcome.refusal) {
    case ExportRefusal::None:
        break;
    case ExportRefusal::NoRecording:
        return ExportText::tr("書き出す記録がありません。");
    case ExportRefusal::OutputNotFolder:
        return ExportText::tr("フォルダではありません。\n%1").arg(outDir);
    case ExportRefusal::OutputNotEmpty:
        return ExportText::tr("書き出し先のフォルダが空ではありません。\n新しいフォルダか空の"
                              "フォルダを選んでください。\n%1")
            .arg(outDir);
    case ExportRefusal::OutputInsideRecording:
    case ExportRefusal::OutputInsideCard:
        return ExportText::tr("ＳＤカードのフォルダの中には書き出せません。\n別のフォルダを選んで"
                              "ください。\n%1")
            .arg(outDir);
    }
    if (!outcome.failed)
        return {};
    // All three texts go in with one call of arg, so a "%1" or "%2" that occurs in a path is not
    // taken for a place to fill. A lost card replaces the text of the file error, which would name
    // just the symptom.
    QString text = ExportText::tr("事故記録を書き出せませんでした。\n失敗した部分: %1\n%2\n(%3)")
                       .arg(exportPartName(outcome.failedPart), outcome.failedPath,
                            outcome.cardLost ? cardNotReadyText() : fileErrorText(outcome.error));
    if (!outcome.detail.isEmpty())
        text += QStringLiteral("\n") + outcome.detail;
    return text;
}

} // namespace movra
