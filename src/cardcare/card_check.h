#pragma once

#include "platform/file_service.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace movra {

// What the card check can find wrong with a recording or with one of the card's own files.
enum class CheckProblemKind {
    FolderUnreadable, // the recording folder cannot be listed
    MissingFrames,    // a gap in the frame numbers: frames first..last are not there
    EmptyFrame,       // a frame file of 0 bytes
    FrameUnreadable,  // a frame file that cannot be read
    IncompleteJpeg,   // no end-of-image marker at the end of the frame
    BadJpegHeader,    // the JPEG decoder cannot read the frame's header
    DamagedPicture,   // the decoder stops on, or warns about, the frame's picture data
    NoMetadata,       // no readable capture time or G readings
    TimeBackwards,    // the frame's capture time lies before the previous frame's
    TimeJump,         // more than two seconds between the previous frame's capture time and this
    ParamIniMissing,
    ParamIniUnreadable, // cannot be read, or stops before its trigger and event lines
    TriggerOutside,     // the trigger frame named in param.ini is not among the frames
    SettingsChecksum,   // setup.dat's checksum does not match its bytes (or it is too short)
    SettingsUnreadable,
    FirmwareNoTag, // the firmware image does not start with the camera's tag
    FirmwareUnreadable,
    LinkNotFollowed // a frame, param.ini or recording folder that is a symbolic link: not read
};

struct CheckProblem {
    // The recording's folder name, or the card file's path under the folder checked.
    QString subject;
    CheckProblemKind kind = CheckProblemKind::FolderUnreadable;
    // The files concerned (a frame, the first and last of a gap, the pair of frames whose
    // capture times disagree); empty when the subject says it all.
    QString file;
    QString otherFile;
    // Seconds between two capture times, or the trigger frame's number.
    std::int64_t number = 0;

    bool operator==(const CheckProblem&) const = default;
};

// The problem as movra-cli prints it after "subject: ", and as the viewer's result window and
// thumbnail tool tips show it.
QString problemText(const CheckProblem& problem);

struct CheckReport {
    enum class Outcome {
        Done,
        Unreadable, // the folder given cannot be listed: nothing was checked
        Cancelled,
        CardLost,     // the card went away or failed part-way (error, failedPath): stopped there
        NoRecordings, // the folder holds no recording (its card files were still checked)
    };
    Outcome outcome = Outcome::Done;
    FileError folderError = FileError::None;
    QString failedPath; // what could not be read when the card was lost
    int recordings = 0; // recordings looked at
    int filesRead = 0;
    std::int64_t bytesRead = 0;
    QList<CheckProblem> problems;
};

// How a check reports on its way and learns that it is to stop.
struct CheckObserver {
    // Once the recordings to check are known, and after each of them.
    std::function<void(int done, int total)> progress;
    // Asked after every file read; false stops the check.
    std::function<bool()> keepGoing;
    std::function<void(const CheckProblem&)> problemFound;
};

// Checks a card root (the camera's record folder, setup.dat and firmware image), a record folder
// (each visible sub-folder a recording) or a single recording folder. Each file is read once,
// whole, through files, on the caller's thread (the observer is called there too); the frames
// are inspected on worker threads meanwhile. Nothing is written and no link is followed. A card
// that goes away or fails stops the check (CardLost). Only a sub-folder whose files include a
// frame file is a recording (a link or an unreadable one may be): a folder none of whose
// sub-folders holds one holds no recordings.
CheckReport checkFolder(FileSystem& files, const QString& folder,
                        const CheckObserver& observer = {});

// The problems of one frame's bytes, apart from the ones that need its neighbours.
struct FrameFindings {
    bool empty = false;
    bool complete = false;   // an end-of-image marker follows the picture data
    bool headerOk = false;   // the JPEG decoder reads its header
    bool pictureOk = false;  // the decoder walks all the picture data without error or warning
    bool metadataOk = false; // capture time and G readings are there
    std::optional<QString> captureTime;
};

// A frame file of a recording as the check saw it: what kept it from being read, or what its
// inspection found.
struct CheckedFrame {
    QString name;
    std::optional<CheckProblemKind> readProblem; // FrameUnreadable or LinkNotFollowed
    FrameFindings findings;
};

// The problems of a recording's frames, named for subject: each frame's own (in the order given),
// then the gaps in the frame numbers, then the capture times that go back or jump. The check, the
// export's summary and the backup's lines all take them from here.
QList<CheckProblem> frameProblemsOf(const QString& subject, const QList<CheckedFrame>& checked);

// How many frames problems name as missing, empty, unreadable, cut short or not decodable, each
// frame once (a gap counts its every frame). A frame that is a link is not damage, nor are
// capture times and readings.
int damagedFrameCount(const QList<CheckProblem>& problems);

// Inspects frames: the header, the whole picture data (a TurboJPEG decode at 1/8 scale, which
// walks all of the entropy-coded data), the capture time and the G readings. One per thread: it
// keeps its own TurboJPEG handle.
class FrameInspector {
public:
    FrameInspector();
    ~FrameInspector();
    FrameInspector(const FrameInspector&) = delete;
    FrameInspector& operator=(const FrameInspector&) = delete;

    // bytes is the whole frame, or only its head when tail holds its last two bytes (a file too
    // large to be read whole): such a frame's picture data is not decoded (pictureOk stays true).
    FrameFindings inspect(const QByteArray& bytes, const QByteArray& tail = {});

private:
    bool decodesWhole(const QByteArray& bytes, int width, int height);
    void renewHandle();

    void* handle_; // tjhandle
    QByteArray pixels_;
};

// A frame file's bytes as they come in, slice by slice, for its inspection: the whole file up to a
// size no camera writes, beyond it the head and the last two bytes (as the check reads it).
class FrameBytes {
public:
    void add(const QByteArray& slice);
    FrameFindings inspect(FrameInspector& inspector) const;

private:
    QByteArray head_;
    QByteArray tail_;
    std::int64_t total_ = 0;
};

// Frames inspected on worker threads (a pool of its own, each worker with its own
// FrameInspector) beside the thread that reads them. What waits to be inspected is bounded, so
// a reader faster than the workers waits for them in submit().
class FrameInspections {
public:
    using Ticket = std::int64_t;

    explicit FrameInspections(int workers = 0); // 0: one per processor core
    // Drops what was not started and waits for the workers.
    ~FrameInspections();
    FrameInspections(const FrameInspections&) = delete;
    FrameInspections& operator=(const FrameInspections&) = delete;

    Ticket submit(QByteArray bytes, QByteArray tail = {});
    bool isDone(Ticket ticket) const;
    // Waits for the inspection and hands its findings over (once per ticket).
    FrameFindings take(Ticket ticket);

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// What a folder given to the check or the backup is.
enum class CardFolderKind { CardRoot, RecordFolder, Recording };
// A card root holds the camera's record folder; a folder whose entries hold a frame file is a
// recording; any other folder is taken for a record folder. An error when it cannot be told
// whether the record folder is there.
FileError cardFolderKind(FileSystem& files, const QString& folder,
                         const QList<FolderEntry>& entries, CardFolderKind& kind);

} // namespace movra
