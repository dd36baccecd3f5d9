#pragma once

#include "platform/file_service.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace movra {

// What the card check can find wrong with a recording or with one of the card's own files.
enum class CheckProblemKind {
    FolderUnreadable, // the recording folder cannot be listed
    NoFrames,         // a recording folder without a single frame file
    MissingFrames,    // a gap in the frame numbers: frames first..last are not there
    EmptyFrame,       // a frame file of 0 bytes
    FrameUnreadable,  // a frame file that cannot be read
    IncompleteJpeg,   // no end-of-image marker at the end of the frame
    BadJpegHeader,    // the JPEG decoder cannot read the frame's header
    NoMetadata,       // no readable capture time or G readings
    TimeBackwards,    // the frame's capture time lies before the previous frame's
    TimeJump,         // more than two seconds between the previous frame's capture time and this
    ParamIniMissing,
    ParamIniUnreadable, // cannot be read, or stops before its trigger and event lines
    TriggerOutside,     // the trigger frame named in param.ini is not among the frames
    SettingsChecksum,   // setup.dat's checksum does not match its bytes (or it is too short)
    SettingsUnreadable,
    FirmwareNoTag, // the firmware image does not start with the camera's tag
    FirmwareUnreadable
};

struct CheckProblem {
    // The recording's folder name, or the card file's path under the folder checked.
    QString subject;
    CheckProblemKind kind = CheckProblemKind::NoFrames;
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
QString problemTextJapanese(const CheckProblem& problem);

struct CheckReport {
    enum class Outcome {
        Done,
        Unreadable, // the folder given cannot be listed: nothing was checked
        Cancelled
    };
    Outcome outcome = Outcome::Done;
    FileError folderError = FileError::None;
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
// whole, through files; nothing is written.
CheckReport checkFolder(FileSystem& files, const QString& folder,
                        const CheckObserver& observer = {});

// The problems of one frame's bytes, apart from the ones that need its neighbours. fileSize is
// the file's full size (bytes may hold only its head when tail gives the last two bytes).
struct FrameFindings {
    bool empty = false;
    bool complete = false;   // ends with the end-of-image marker
    bool headerOk = false;   // the JPEG decoder reads its header
    bool metadataOk = false; // capture time and G readings are there
    std::optional<QString> captureTime;
};
class FrameInspector {
public:
    FrameInspector();
    ~FrameInspector();
    FrameInspector(const FrameInspector&) = delete;
    FrameInspector& operator=(const FrameInspector&) = delete;

    FrameFindings inspect(const QByteArray& bytes, const QByteArray& tail);

private:
    void* handle_;
};

// What a folder given to the check or the backup is.
enum class CardFolderKind { CardRoot, RecordFolder, Recording };
// A card root holds the camera's record folder; a folder whose entries hold a frame file is a
// recording; any other folder is taken for a record folder. An error when it cannot be told
// whether the record folder is there.
FileError cardFolderKind(FileSystem& files, const QString& folder,
                         const QList<FolderEntry>& entries, CardFolderKind& kind);
// The frame number carried by characters 6 to 8 of a frame file's name (djpeg012.jpg is 12);
// nullopt when they are not three digits.
std::optional<int> frameNumberOfName(const QString& name);

} // namespace movra
