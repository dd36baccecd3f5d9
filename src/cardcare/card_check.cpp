#include "cardcare/card_check.h"

#include "card/firmware.h"
#include "card/firmware_header.h"
#include "cardcare/card_levels.h"
#include "platform/file_system.h"
#include "platform/logging.h"
#include "recording/card_layout.h"
#include "recording/frame_reader.h"
#include "recording/param_ini.h"
#include "rendering/frame_size.h"
#include "settings/settings_codec.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <climits>
#include <turbojpeg.h>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The texts of the problems, in the result window, the thumbnails' tool tips and movra-cli.
class CheckText {
    Q_DECLARE_TR_FUNCTIONS(CheckText)
};

// A frame is read whole up to this size; of a larger file only the head and the last two bytes.
constexpr std::int64_t WholeReadLimit = 16 * 1024 * 1024;
// param.ini, setup.dat and the firmware header are small; more than this is never looked at.
constexpr std::int64_t SmallFileLimit = 64 * 1024;
constexpr std::int64_t MaxCaptureGapSeconds = 2;

// Seconds of a capture time text "yyyy:MM:dd HH:mm:ss" on one scale; nullopt when the text is
// no such time. The camera's clock knows no time zone nor summer time: the texts are compared as
// they stand (and parsed by hand: a QDateTime parse asks the time zone database every time).
std::optional<std::int64_t> captureMoment(const QString& text) {
    if (text.size() != 19)
        return std::nullopt;
    const auto number = [&text](qsizetype at, qsizetype length) -> int {
        int value = 0;
        for (qsizetype i = at; i < at + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (text[4] != u':' || text[7] != u':' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    if (!date.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    return date.toJulianDay() * 86400 + hour * 3600 + minute * 60 + second;
}

constexpr char EndOfImage[] = "\xFF\xD9";
// What waits for the workers at most (unless one frame alone is larger): some 180 frames of the
// camera, a few tens of milliseconds of decoding.
constexpr std::int64_t MaxBytesWaiting = 4 * 1024 * 1024;

const unsigned char* jpegBytes(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Where the picture data of a JPEG file starts: just after its first start-of-scan segment,
// found by walking the segments from the start-of-image marker on; nullopt when the walk does
// not lead there.
std::optional<qsizetype> pictureDataStart(const QByteArray& bytes) {
    const auto byteAt = [&bytes](qsizetype at) { return static_cast<unsigned char>(bytes[at]); };
    if (bytes.size() < 2 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(at) != 0xFF)
            return std::nullopt;
        const unsigned char marker = byteAt(at + 1);
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        const int length = (byteAt(at + 2) << 8) | byteAt(at + 3);
        if (length < 2)
            return std::nullopt;
        if (marker == 0xDA)
            return at + 2 + length;
        at += 2 + length;
    }
    return std::nullopt;
}

// Whether an end-of-image marker follows the picture data. Inside the picture data the encoder
// stuffs every 0xFF byte, so the marker there ends the picture; one inside an earlier segment
// (the thumbnail of an EXIF block) does not count. Bytes after it do not matter.
bool hasEndOfImage(const QByteArray& bytes) {
    const std::optional<qsizetype> start = pictureDataStart(bytes);
    if (!start)
        return bytes.endsWith(EndOfImage);
    return bytes.indexOf(EndOfImage, *start) >= 0;
}

struct FrameFile {
    QString name;
    std::optional<int> number;
    std::optional<std::int64_t> captured; // seconds, see captureMoment
};

// A frame as it was read: what kept it from being read, or the ticket of its inspection.
struct FrameRead {
    QString name;
    std::optional<CheckProblemKind> readProblem; // FrameUnreadable or LinkNotFollowed
    std::optional<FrameInspections::Ticket> inspection;
};

// A recording read to its end whose problems wait for its frames' inspections.
struct ReadRecording {
    QString subject;
    // FolderUnreadable or LinkNotFollowed: nothing else is said of the recording.
    std::optional<CheckProblemKind> folderProblem;
    QList<FrameRead> frames; // in listing order
    QList<CheckProblem> paramIniProblems;
};

CheckProblem problemOf(const QString& subject, CheckProblemKind kind, const QString& file = {},
                       const QString& other = {}, std::int64_t number = 0) {
    return {subject, kind, file, other, number};
}

bool isParamIniName(const QString& name) {
    return name.compare(u"param.ini"_s, Qt::CaseInsensitive) == 0;
}

// Reads on the caller's thread while the frames are inspected on worker threads; a recording's
// problems are told, in the order of the recordings, once its frames are inspected.
class Checker {
public:
    Checker(FileSystem& files, const QString& root, const CheckObserver& observer)
        : files_(files)
        , card_(files, root)
        , observer_(observer) {}

    // Asked to stop, or the card was lost.
    bool stopped() const { return stopped_ || lost_; }
    bool lost() const { return lost_; }

    void readRecording(const QString& folder, const QString& subject, bool isLink);
    void checkSettings(const QString& path, const QString& subject);
    void checkFirmware(const QString& path, const QString& subject);
    // Tells the problems of every recording read so far, waiting for their inspections. A folder
    // without frame files is a recording only on a card (or in a folder) that holds a recording
    // with frames; false when none did.
    bool finishRecordings();

    CheckReport report;

private:
    void found(const QString& subject, CheckProblemKind kind, const QString& file = {},
               const QString& other = {}, std::int64_t number = 0) {
        found(problemOf(subject, kind, file, other, number));
    }
    void found(CheckProblem problem) {
        if (observer_.problemFound)
            observer_.problemFound(problem);
        report.problems.append(std::move(problem));
    }
    // Notes an error that means the card itself is gone; true then. The error may be any a
    // pulled card answers ("not found" once it is unmounted): the card is asked whether it is
    // still there.
    bool cardLostOn(FileError error, const QString& path) {
        if (lost_ || !card_.isGoneAfter(error))
            return lost_;
        lost_ = true;
        report.folderError = isCardLost(error) ? error : FileError::DeviceUnavailable;
        report.failedPath = path;
        return true;
    }
    // One read of a whole file (or its first limit bytes); counts it and asks whether to go on.
    FileError readFile(const QString& path, std::int64_t limit, QByteArray& bytes,
                       std::int64_t& size) {
        const FileError error = files_.read(path, 0, limit, bytes, size);
        ++report.filesRead;
        report.bytesRead += bytes.size();
        cardLostOn(error, path);
        if (observer_.keepGoing && !observer_.keepGoing())
            stopped_ = true;
        return error;
    }
    FrameRead readFrame(const QString& path, const QString& name);
    QList<CheckProblem> checkParamIni(const QString& path, const QString& name,
                                      const QString& subject, const QList<FrameRead>& frames);
    void tellReadyRecordings();
    void tellRecording(ReadRecording& recording);

    FileSystem& files_;
    CardPresence card_;
    const CheckObserver& observer_;
    FrameInspections inspections_;
    QList<ReadRecording> waiting_; // read, not told yet
    bool recordingFound_ = false;
    bool stopped_ = false;
    bool lost_ = false;
};

FrameRead Checker::readFrame(const QString& path, const QString& name) {
    QByteArray bytes;
    std::int64_t size = 0;
    FrameRead frame{name, std::nullopt, std::nullopt};
    if (readFile(path, WholeReadLimit, bytes, size) != FileError::None) {
        frame.readProblem = CheckProblemKind::FrameUnreadable;
        return frame;
    }
    QByteArray tail;
    if (size > bytes.size()) {
        // A frame larger than any the camera writes: its end is read on its own.
        std::int64_t ignored = 0;
        const FileError error = files_.read(path, size - 2, 2, tail, ignored);
        if (error != FileError::None) {
            cardLostOn(error, path);
            frame.readProblem = CheckProblemKind::FrameUnreadable;
            return frame;
        }
    }
    frame.inspection = inspections_.submit(std::move(bytes), std::move(tail));
    return frame;
}

QList<CheckProblem> Checker::checkParamIni(const QString& path, const QString& name,
                                           const QString& subject, const QList<FrameRead>& frames) {
    QByteArray text;
    std::int64_t size = 0;
    const FileError error = readFile(path, SmallFileLimit, text, size);
    if (error == FileError::NotFound)
        return {problemOf(subject, CheckProblemKind::ParamIniMissing, name)};
    const TriggerParams params =
        error == FileError::None ? parseTriggerParams(text) : TriggerParams{};
    if (!params.readThroughLine3 || !params.triggerOffset)
        return {problemOf(subject, CheckProblemKind::ParamIniUnreadable, name)};
    const int trigger = triggerFrameNumber(*params.triggerOffset);
    const bool inside = std::any_of(frames.cbegin(), frames.cend(), [trigger](const FrameRead& f) {
        return strictFrameNumber(f.name) == trigger;
    });
    if (!inside)
        return {problemOf(subject, CheckProblemKind::TriggerOutside, name, {}, trigger)};
    return {};
}

void Checker::readRecording(const QString& folder, const QString& subject, bool isLink) {
    ReadRecording recording{subject, std::nullopt, {}, {}};
    QList<FolderEntry> entries;
    if (isLink) {
        recording.folderProblem = CheckProblemKind::LinkNotFollowed;
    } else if (const FileError error = files_.list(folder, entries); error != FileError::None) {
        if (cardLostOn(error, folder))
            return;
        recording.folderProblem = CheckProblemKind::FolderUnreadable;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return listingLess(a.name, b.name);
    });
    QList<FolderEntry> frameEntries;
    std::optional<FolderEntry> paramIni;
    for (const FolderEntry& entry : entries) {
        // A link is never read through, whatever it points to (nothing, when it dangles).
        if (entry.kind != EntryKind::File && !entry.isLink)
            continue;
        if (isScannedFrameFileName(entry.name))
            frameEntries.append(entry);
        else if (isParamIniName(entry.name) && !paramIni)
            paramIni = entry;
    }
    // A folder without frame files (Documents/ beside the recordings) is no recording: the
    // scan's rule, which the backup follows too. A link or an unreadable folder may be one.
    if (!recording.folderProblem && frameEntries.isEmpty())
        return;
    recordingFound_ = true;

    if (!recording.folderProblem) {
        for (const FolderEntry& entry : frameEntries) {
            if (entry.isLink)
                recording.frames.append({entry.name, CheckProblemKind::LinkNotFollowed, {}});
            else
                recording.frames.append(readFrame(joinPath(folder, entry.name), entry.name));
            // A recording read part-way is not told: what was read of it may already be the
            // card failing, and its gaps and times would be half the truth.
            if (stopped())
                return;
        }
        if (!paramIni)
            recording.paramIniProblems.append(
                problemOf(subject, CheckProblemKind::ParamIniMissing, u"param.ini"_s));
        else if (paramIni->isLink)
            recording.paramIniProblems.append(
                problemOf(subject, CheckProblemKind::LinkNotFollowed, paramIni->name));
        else
            recording.paramIniProblems = checkParamIni(joinPath(folder, paramIni->name),
                                                       paramIni->name, subject, recording.frames);
        if (lost_)
            return;
    }
    waiting_.append(std::move(recording));
    tellReadyRecordings();
}

void Checker::tellRecording(ReadRecording& recording) {
    const QString& subject = recording.subject;
    ++report.recordings;
    if (recording.folderProblem) {
        found(subject, *recording.folderProblem);
        return;
    }
    QList<CheckedFrame> frames;
    for (const FrameRead& read : recording.frames) {
        CheckedFrame frame{read.name, read.readProblem, {}};
        if (!read.readProblem)
            frame.findings = inspections_.take(*read.inspection);
        frames.append(std::move(frame));
    }
    for (CheckProblem& problem : frameProblemsOf(subject, frames))
        found(std::move(problem));
    for (CheckProblem& problem : recording.paramIniProblems)
        found(std::move(problem));
}

// The recordings at the head of the queue whose frames are all inspected.
void Checker::tellReadyRecordings() {
    while (!waiting_.isEmpty()) {
        ReadRecording& first = waiting_.first();
        const bool inspected =
            std::all_of(first.frames.cbegin(), first.frames.cend(), [this](const FrameRead& f) {
                return !f.inspection || inspections_.isDone(*f.inspection);
            });
        if (!inspected)
            return;
        tellRecording(first);
        waiting_.removeFirst();
    }
}

bool Checker::finishRecordings() {
    for (ReadRecording& recording : waiting_)
        tellRecording(recording);
    waiting_.clear();
    return recordingFound_;
}

void Checker::checkSettings(const QString& path, const QString& subject) {
    QByteArray bytes;
    std::int64_t size = 0;
    const FileError error = readFile(path, SmallFileLimit, bytes, size);
    if (error == FileError::NotFound || lost_)
        return; // the camera writes it again when it is missing
    if (error != FileError::None) {
        found(subject, CheckProblemKind::SettingsUnreadable);
        return;
    }
    const bool checksumOk =
        bytes.size() >= SettingsFileSize &&
        decodeSettings(bytes, defaultSettingsShown(QDateTime()), QDateTime()).checksumOk;
    if (!checksumOk)
        found(subject, CheckProblemKind::SettingsChecksum);
}

void Checker::checkFirmware(const QString& path, const QString& subject) {
    QByteArray header;
    std::int64_t size = 0;
    const FileError error = readFile(path, FirmwareHeaderSize, header, size);
    if (error == FileError::NotFound || lost_)
        return; // a card without a firmware image is a card the camera has not updated
    if (error != FileError::None) {
        found(subject, CheckProblemKind::FirmwareUnreadable);
        return;
    }
    if (firmwareVersionOf(header) == NoFirmwareVersion)
        found(subject, CheckProblemKind::FirmwareNoTag);
}

QString relativeTo(const QString& root, const QString& path) {
    QString base = root;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return path.startsWith(base) ? path.mid(base.size()) : path;
}

QString lastPart(const QString& folder) {
    QString trimmed = folder;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.section(QLatin1Char('/'), -1);
}

} // namespace

namespace {

void addOwnProblems(QList<CheckProblem>& problems, const QString& subject, const QString& name,
                    const FrameFindings& findings) {
    if (findings.empty) {
        problems.append(problemOf(subject, CheckProblemKind::EmptyFrame, name));
        return;
    }
    if (!findings.complete)
        problems.append(problemOf(subject, CheckProblemKind::IncompleteJpeg, name));
    if (!findings.headerOk)
        problems.append(problemOf(subject, CheckProblemKind::BadJpegHeader, name));
    else if (findings.complete && !findings.pictureOk)
        problems.append(problemOf(subject, CheckProblemKind::DamagedPicture, name));
    if (!findings.metadataOk)
        problems.append(problemOf(subject, CheckProblemKind::NoMetadata, name));
}

QString frameFileName(int number) {
    return u"djpeg%1.jpg"_s.arg(number, 3, 10, QLatin1Char('0'));
}

} // namespace

QList<CheckProblem> frameProblemsOf(const QString& subject, const QList<CheckedFrame>& checked) {
    QList<CheckProblem> problems;
    QList<FrameFile> frames;
    for (const CheckedFrame& read : checked) {
        FrameFile frame{read.name, strictFrameNumber(read.name), std::nullopt};
        if (read.readProblem) {
            problems.append(problemOf(subject, *read.readProblem, read.name));
        } else {
            addOwnProblems(problems, subject, read.name, read.findings);
            if (read.findings.metadataOk && read.findings.captureTime)
                frame.captured = captureMoment(*read.findings.captureTime);
        }
        frames.append(frame);
    }
    // In frame-number order; names without a number keep their place at the end.
    std::stable_sort(frames.begin(), frames.end(), [](const FrameFile& a, const FrameFile& b) {
        return a.number.value_or(INT_MAX) < b.number.value_or(INT_MAX);
    });
    // Gaps: the camera numbers its frames from 1 without holes.
    int expected = 1;
    for (const FrameFile& frame : frames) {
        if (!frame.number)
            continue;
        if (*frame.number > expected)
            problems.append(problemOf(subject, CheckProblemKind::MissingFrames,
                                      frameFileName(expected), frameFileName(*frame.number - 1)));
        expected = std::max(expected, *frame.number + 1);
    }
    // Capture times: ten frames a second, so consecutive frames lie a moment apart.
    const FrameFile* previous = nullptr;
    for (const FrameFile& frame : frames) {
        if (!frame.captured)
            continue;
        if (previous != nullptr) {
            const std::int64_t seconds = *frame.captured - *previous->captured;
            if (seconds < 0)
                problems.append(problemOf(subject, CheckProblemKind::TimeBackwards, previous->name,
                                          frame.name, -seconds));
            else if (seconds > MaxCaptureGapSeconds)
                problems.append(problemOf(subject, CheckProblemKind::TimeJump, previous->name,
                                          frame.name, seconds));
        }
        previous = &frame;
    }
    return problems;
}

int damagedFrameCount(const QList<CheckProblem>& problems) {
    QSet<QString> damaged;
    int missing = 0;
    for (const CheckProblem& problem : problems) {
        switch (problem.kind) {
        case CheckProblemKind::MissingFrames:
            missing += strictFrameNumber(problem.otherFile).value_or(0) -
                       strictFrameNumber(problem.file).value_or(0) + 1;
            break;
        case CheckProblemKind::EmptyFrame:
        case CheckProblemKind::FrameUnreadable:
        case CheckProblemKind::IncompleteJpeg:
        case CheckProblemKind::BadJpegHeader:
        case CheckProblemKind::DamagedPicture:
            damaged.insert(problem.file);
            break;
        default:
            break;
        }
    }
    return missing + static_cast<int>(damaged.size());
}

FrameInspector::FrameInspector()
    : handle_(tjInitDecompress()) {}

FrameInspector::~FrameInspector() {
    if (handle_ != nullptr)
        tjDestroy(static_cast<tjhandle>(handle_));
}

void FrameInspector::renewHandle() {
    // A handle that failed on one picture may fail on the next good one: start afresh.
    if (handle_ != nullptr)
        tjDestroy(static_cast<tjhandle>(handle_));
    handle_ = tjInitDecompress();
}

bool FrameInspector::decodesWhole(const QByteArray& bytes, int width, int height) {
    // A header that claims a picture far beyond any camera's is not decoded (the viewer does not
    // show it either).
    if (!isDecodableFrameSize(width, height))
        return false;
    // At 1/8 scale the decoder still reads every coefficient of the picture data but only keeps
    // each block's average; grey output spares the colour conversion.
    const tjscalingfactor eighth{1, 8};
    const int scaledWidth = TJSCALED(width, eighth);
    const int scaledHeight = TJSCALED(height, eighth);
    pixels_.resize(qsizetype{scaledWidth} * scaledHeight);
    // A warning (corrupt data, a premature end, extraneous bytes before a marker) stops the
    // decode and fails it: the picture would not show as the camera took it.
    const bool decoded =
        tjDecompress2(static_cast<tjhandle>(handle_), jpegBytes(bytes),
                      static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(pixels_.data()), scaledWidth, 0,
                      scaledHeight, TJPF_GRAY, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0;
    if (!decoded) {
        qCDebug(lcCard) << "picture data does not decode:"
                        << tjGetErrorStr2(static_cast<tjhandle>(handle_));
        renewHandle();
    }
    return decoded;
}

FrameFindings FrameInspector::inspect(const QByteArray& bytes, const QByteArray& tail) {
    FrameFindings findings;
    if (bytes.isEmpty()) {
        findings.empty = true;
        return findings;
    }
    const bool whole = tail.isEmpty();
    findings.complete = whole ? hasEndOfImage(bytes) : tail.endsWith(EndOfImage);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    findings.headerOk = handle_ != nullptr &&
                        tjDecompressHeader3(static_cast<tjhandle>(handle_), jpegBytes(bytes),
                                            static_cast<unsigned long>(bytes.size()), &width,
                                            &height, &subsampling, &colourspace) == 0 &&
                        width > 0 && height > 0;
    if (!findings.headerOk && handle_ != nullptr)
        renewHandle();
    findings.pictureOk =
        !whole || (findings.headerOk && findings.complete && decodesWhole(bytes, width, height));
    findings.captureTime = parseCaptureTime(bytes);
    const FrameComment comment = parseFrameComment(bytes);
    findings.metadataOk = findings.captureTime.has_value() &&
                          captureMoment(*findings.captureTime) &&
                          comment.outcome == FrameComment::Outcome::Found;
    return findings;
}

void FrameBytes::add(const QByteArray& slice) {
    total_ += slice.size();
    if (head_.size() < WholeReadLimit)
        head_ += slice.left(static_cast<qsizetype>(WholeReadLimit) - head_.size());
    tail_ = (tail_ + slice.right(2)).right(2);
}

FrameFindings FrameBytes::inspect(FrameInspector& inspector) const {
    return inspector.inspect(head_, total_ > head_.size() ? tail_ : QByteArray());
}

struct FrameInspections::Shared {
    struct Job {
        Ticket ticket = 0;
        QByteArray bytes;
        QByteArray tail;
    };

    // Takes jobs until told to stop; the worker's own inspector keeps its own TurboJPEG handle.
    void work() {
        FrameInspector inspector;
        QMutexLocker lock(&mutex);
        for (;;) {
            while (queue.isEmpty() && !stopping)
                jobWaiting.wait(&mutex);
            if (stopping)
                return;
            Job job = queue.takeFirst();
            lock.unlock();
            const FrameFindings findings = inspector.inspect(job.bytes, job.tail);
            const qsizetype size = job.bytes.size() + job.tail.size();
            const Ticket ticket = job.ticket;
            job = {}; // the bytes go before the lock is taken again
            lock.relock();
            done.insert(ticket, findings);
            bytesWaiting -= size;
            jobDone.wakeAll();
        }
    }

    QThreadPool pool;
    mutable QMutex mutex;
    QWaitCondition jobWaiting;
    QWaitCondition jobDone;
    QList<Job> queue;
    QHash<Ticket, FrameFindings> done;
    std::int64_t bytesWaiting = 0; // queued or being inspected
    Ticket next = 0;
    bool stopping = false;
};

FrameInspections::FrameInspections(int workers)
    : shared_(std::make_unique<Shared>()) {
    const int count = workers > 0 ? workers : std::max(1, QThread::idealThreadCount());
    shared_->pool.setMaxThreadCount(count);
    Shared* shared = shared_.get();
    for (int i = 0; i < count; ++i)
        shared_->pool.start([shared] { shared->work(); });
}

FrameInspections::~FrameInspections() {
    {
        const QMutexLocker lock(&shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
        shared_->jobWaiting.wakeAll();
    }
    shared_->pool.waitForDone();
}

FrameInspections::Ticket FrameInspections::submit(QByteArray bytes, QByteArray tail) {
    const qsizetype size = bytes.size() + tail.size();
    QMutexLocker lock(&shared_->mutex);
    while (shared_->bytesWaiting > 0 && shared_->bytesWaiting + size > MaxBytesWaiting)
        shared_->jobDone.wait(&shared_->mutex);
    const Ticket ticket = shared_->next++;
    shared_->queue.append({ticket, std::move(bytes), std::move(tail)});
    shared_->bytesWaiting += size;
    shared_->jobWaiting.wakeOne();
    return ticket;
}

bool FrameInspections::isDone(Ticket ticket) const {
    const QMutexLocker lock(&shared_->mutex);
    return shared_->done.contains(ticket);
}

FrameFindings FrameInspections::take(Ticket ticket) {
    QMutexLocker lock(&shared_->mutex);
    while (!shared_->done.contains(ticket))
        shared_->jobDone.wait(&shared_->mutex);
    return shared_->done.take(ticket);
}

FileError cardFolderKind(FileSystem& files, const QString& folder,
                         const QList<FolderEntry>& entries, CardFolderKind& kind) {
    FileStatus status;
    const FileError error = files.status(cardRecordFolder(folder), status);
    if (error != FileError::None && error != FileError::NotFound)
        return error;
    if (error == FileError::None && status.kind == EntryKind::Folder) {
        kind = CardFolderKind::CardRoot;
        return FileError::None;
    }
    kind = holdsFrameFiles(entries) ? CardFolderKind::Recording : CardFolderKind::RecordFolder;
    return FileError::None;
}

namespace {

struct RecordingFolder {
    QString path;
    bool isLink = false;
};

// The recordings a check reads: the given folder itself, or the folders of the record folder in
// listing order (entries: the given folder's listing).
FileError recordingsToCheck(FileSystem& files, const QString& folder, CardFolderKind kind,
                            QList<FolderEntry> entries, QList<RecordingFolder>& recordings) {
    if (kind == CardFolderKind::Recording) {
        recordings.append({folder, false});
        return FileError::None;
    }
    QString recordFolder = folder;
    if (kind == CardFolderKind::CardRoot) {
        recordFolder = cardRecordFolder(folder);
        if (const FileError error = files.list(recordFolder, entries); error != FileError::None)
            return error;
    }
    // Which of them hold frames is learnt as each is read, from the one listing it gets.
    for (const FolderEntry& entry : visibleFoldersAmong(std::move(entries)))
        recordings.append({joinPath(recordFolder, entry.name), entry.isLink});
    return FileError::None;
}

// The card's own files beside its recordings: setup.dat, then the firmware image.
void checkCardFiles(Checker& checker, const QString& cardRoot) {
    const QString settings = settingsFileOf(cardRoot);
    checker.checkSettings(settings, relativeTo(cardRoot, settings));
    const QString firmware = cardFirmwareImage(cardRoot);
    if (!checker.stopped())
        checker.checkFirmware(firmware, relativeTo(cardRoot, firmware));
}

CheckReport stoppedCheck(Checker& checker) {
    checker.finishRecordings();
    checker.report.outcome =
        checker.lost() ? CheckReport::Outcome::CardLost : CheckReport::Outcome::Cancelled;
    return checker.report;
}

} // namespace

CheckReport checkFolder(FileSystem& files, const QString& folder, const CheckObserver& observer) {
    QList<FolderEntry> entries;
    CardFolderKind kind = CardFolderKind::RecordFolder;
    QList<RecordingFolder> recordings;
    FileError error = files.list(folder, entries);
    Checker checker(files, folder, observer);
    CheckReport& report = checker.report;
    if (error == FileError::None)
        error = cardFolderKind(files, folder, entries, kind);
    if (error == FileError::None)
        error = recordingsToCheck(files, folder, kind, std::move(entries), recordings);
    if (error != FileError::None) {
        report.outcome = CheckReport::Outcome::Unreadable;
        report.folderError = error;
        return report;
    }

    const int total = static_cast<int>(recordings.size()) + (kind == CardFolderKind::CardRoot);
    int done = 0;
    if (observer.progress)
        observer.progress(done, total);
    for (const RecordingFolder& recording : recordings) {
        checker.readRecording(recording.path, lastPart(recording.path), recording.isLink);
        if (checker.stopped())
            return stoppedCheck(checker);
        if (observer.progress)
            observer.progress(++done, total);
    }
    const bool recordingFound = checker.finishRecordings();
    if (kind == CardFolderKind::CardRoot) {
        checkCardFiles(checker, folder);
        if (checker.stopped())
            return stoppedCheck(checker);
        if (observer.progress)
            observer.progress(++done, total);
    }
    if (!recordingFound)
        report.outcome = CheckReport::Outcome::NoRecordings;
    return report;
}

QString problemText(const CheckProblem& p) {
    switch (p.kind) {
    case CheckProblemKind::FolderUnreadable:
        return CheckText::tr("フォルダを読めません");
    case CheckProblemKind::MissingFrames:
        return p.file == p.otherFile
                   ? CheckText::tr("%1 が欠けています").arg(p.file)
                   : CheckText::tr("%1 〜 %2 が欠けています").arg(p.file, p.otherFile);
    case CheckProblemKind::EmptyFrame:
        return CheckText::tr("%1 が空です").arg(p.file);
    case CheckProblemKind::FrameUnreadable:
    case CheckProblemKind::ParamIniUnreadable:
        return CheckText::tr("%1 を読めません").arg(p.file);
    case CheckProblemKind::IncompleteJpeg:
        return CheckText::tr("%1 は途中で切れています（JPEG の終わりがありません）").arg(p.file);
    case CheckProblemKind::BadJpegHeader:
        return CheckText::tr("%1 の JPEG ヘッダーを読めません").arg(p.file);
    case CheckProblemKind::DamagedPicture:
        return CheckText::tr("%1 の画像データが壊れています").arg(p.file);
    case CheckProblemKind::NoMetadata:
        return CheckText::tr("%1 に撮影時刻または G の値がありません").arg(p.file);
    case CheckProblemKind::TimeBackwards:
        return CheckText::tr("撮影時刻が %2 から %3 で %1 秒戻っています")
            .arg(p.number)
            .arg(p.file, p.otherFile);
    case CheckProblemKind::TimeJump:
        return CheckText::tr("撮影時刻が %2 と %3 の間で %1 秒空いています")
            .arg(p.number)
            .arg(p.file, p.otherFile);
    case CheckProblemKind::ParamIniMissing:
        return CheckText::tr("param.ini がありません");
    case CheckProblemKind::TriggerOutside:
        return CheckText::tr("%1 のトリガーフレーム %2 が記録にありません")
            .arg(p.file, QString::number(p.number));
    case CheckProblemKind::SettingsChecksum:
        return CheckText::tr("チェックサムが合いません");
    case CheckProblemKind::SettingsUnreadable:
    case CheckProblemKind::FirmwareUnreadable:
        return CheckText::tr("読めません");
    case CheckProblemKind::FirmwareNoTag:
        return CheckText::tr("カメラのファームウェアではありません（タグがありません）");
    case CheckProblemKind::LinkNotFollowed:
        return p.file.isEmpty()
                   ? CheckText::tr("フォルダがシンボリックリンクです（読みません）")
                   : CheckText::tr("%1 はシンボリックリンクです（読みません）").arg(p.file);
    }
    return {};
}

} // namespace movra
