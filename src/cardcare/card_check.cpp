#include "cardcare/card_check.h"

#include "browser/frame_file_name.h"
#include "card/card_search.h"
#include "card/firmware.h"
#include "card/firmware_header.h"
#include "platform/file_system.h"
#include "recording/frame_reader.h"
#include "recording/param_ini.h"
#include "settings/settings_codec.h"
#include "settings/settings_file.h"

#include <QDateTime>
#include <algorithm>
#include <climits>
#include <turbojpeg.h>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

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

struct FrameFile {
    QString name;
    std::optional<int> number;
    std::optional<std::int64_t> captured; // seconds, see captureMoment
};

class Checker {
public:
    Checker(FileSystem& files, const CheckObserver& observer)
        : files_(files)
        , observer_(observer) {}

    bool stopped() const { return stopped_; }

    void checkRecording(const QString& folder, const QString& subject);
    void checkSettings(const QString& path, const QString& subject);
    void checkFirmware(const QString& path, const QString& subject);

    CheckReport report;

private:
    void found(CheckProblem problem) {
        if (observer_.problemFound)
            observer_.problemFound(problem);
        report.problems.append(std::move(problem));
    }
    void found(const QString& subject, CheckProblemKind kind, const QString& file = {},
               const QString& other = {}, std::int64_t number = 0) {
        found(CheckProblem{subject, kind, file, other, number});
    }
    // One read of a whole file (or its first limit bytes); counts it and asks whether to go on.
    FileError readFile(const QString& path, std::int64_t limit, QByteArray& bytes,
                       std::int64_t& size) {
        const FileError error = files_.read(path, 0, limit, bytes, size);
        ++report.filesRead;
        report.bytesRead += bytes.size();
        if (observer_.keepGoing && !observer_.keepGoing())
            stopped_ = true;
        return error;
    }
    FrameFile checkFrame(const QString& path, const QString& name, const QString& subject);
    void checkParamIni(const QString& folder, const QString& subject,
                       const QList<FrameFile>& frames);

    FileSystem& files_;
    const CheckObserver& observer_;
    FrameInspector inspector_;
    bool stopped_ = false;
};

FrameFile Checker::checkFrame(const QString& path, const QString& name, const QString& subject) {
    QByteArray bytes;
    std::int64_t size = 0;
    FrameFile frame{name, frameNumberOfName(name), std::nullopt};
    if (readFile(path, WholeReadLimit, bytes, size) != FileError::None) {
        found(subject, CheckProblemKind::FrameUnreadable, name);
        return frame;
    }
    QByteArray tail;
    if (size > bytes.size()) {
        // A frame larger than any the camera writes: its end is read on its own.
        std::int64_t ignored = 0;
        if (files_.read(path, size - 2, 2, tail, ignored) != FileError::None) {
            found(subject, CheckProblemKind::FrameUnreadable, name);
            return frame;
        }
    }
    const FrameFindings findings = inspector_.inspect(bytes, tail);
    if (findings.empty) {
        found(subject, CheckProblemKind::EmptyFrame, name);
        return frame;
    }
    if (!findings.complete)
        found(subject, CheckProblemKind::IncompleteJpeg, name);
    if (!findings.headerOk)
        found(subject, CheckProblemKind::BadJpegHeader, name);
    if (!findings.metadataOk)
        found(subject, CheckProblemKind::NoMetadata, name);
    else if (findings.captureTime)
        frame.captured = captureMoment(*findings.captureTime);
    return frame;
}

void Checker::checkParamIni(const QString& folder, const QString& subject,
                            const QList<FrameFile>& frames) {
    const QString name = u"param.ini"_s;
    QByteArray text;
    std::int64_t size = 0;
    const FileError error = readFile(joinPath(folder, name), SmallFileLimit, text, size);
    if (error == FileError::NotFound) {
        found(subject, CheckProblemKind::ParamIniMissing, name);
        return;
    }
    const TriggerParams params =
        error == FileError::None ? parseTriggerParams(text) : TriggerParams{};
    if (!params.readThroughLine3 || !params.triggerOffset) {
        found(subject, CheckProblemKind::ParamIniUnreadable, name);
        return;
    }
    const int trigger = 115 - *params.triggerOffset;
    const bool inside = std::any_of(frames.cbegin(), frames.cend(),
                                    [trigger](const FrameFile& f) { return f.number == trigger; });
    if (!inside)
        found(subject, CheckProblemKind::TriggerOutside, name, {}, trigger);
}

void Checker::checkRecording(const QString& folder, const QString& subject) {
    ++report.recordings;
    QList<FolderEntry> entries;
    if (files_.list(folder, entries) != FileError::None) {
        found(subject, CheckProblemKind::FolderUnreadable);
        return;
    }
    QList<FolderEntry> frameEntries;
    bool hasParamIni = false;
    for (const FolderEntry& entry : entries) {
        if (entry.kind != EntryKind::File)
            continue;
        if (isFrameFileName(entry.name))
            frameEntries.append(entry);
        else if (entry.name.compare(u"param.ini"_s, Qt::CaseInsensitive) == 0)
            hasParamIni = true;
    }
    std::sort(
        frameEntries.begin(), frameEntries.end(),
        [](const FolderEntry& a, const FolderEntry& b) { return listingLess(a.name, b.name); });
    if (frameEntries.isEmpty()) {
        found(subject, CheckProblemKind::NoFrames);
        return;
    }

    QList<FrameFile> frames;
    for (const FolderEntry& entry : frameEntries) {
        frames.append(checkFrame(joinPath(folder, entry.name), entry.name, subject));
        if (stopped_)
            return;
    }
    // In frame-number order; names without a number keep their place at the end.
    std::stable_sort(frames.begin(), frames.end(), [](const FrameFile& a, const FrameFile& b) {
        return a.number.value_or(INT_MAX) < b.number.value_or(INT_MAX);
    });

    // Gaps: the camera numbers its frames from 1 without holes.
    int expected = 1;
    QString previousName;
    for (const FrameFile& frame : frames) {
        if (!frame.number)
            continue;
        if (*frame.number > expected)
            found(subject, CheckProblemKind::MissingFrames,
                  u"djpeg%1.jpg"_s.arg(expected, 3, 10, QLatin1Char('0')),
                  u"djpeg%1.jpg"_s.arg(*frame.number - 1, 3, 10, QLatin1Char('0')));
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
                found(subject, CheckProblemKind::TimeBackwards, previous->name, frame.name,
                      -seconds);
            else if (seconds > MaxCaptureGapSeconds)
                found(subject, CheckProblemKind::TimeJump, previous->name, frame.name, seconds);
        }
        previous = &frame;
    }

    if (!hasParamIni)
        found(subject, CheckProblemKind::ParamIniMissing, u"param.ini"_s);
    else
        checkParamIni(folder, subject, frames);
}

void Checker::checkSettings(const QString& path, const QString& subject) {
    QByteArray bytes;
    std::int64_t size = 0;
    const FileError error = readFile(path, SmallFileLimit, bytes, size);
    if (error == FileError::NotFound)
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
    if (error == FileError::NotFound)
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

FrameInspector::FrameInspector()
    : handle_(tjInitDecompress()) {}

FrameInspector::~FrameInspector() {
    if (handle_ != nullptr)
        tjDestroy(static_cast<tjhandle>(handle_));
}

FrameFindings FrameInspector::inspect(const QByteArray& bytes, const QByteArray& tail) {
    FrameFindings findings;
    if (bytes.isEmpty()) {
        findings.empty = true;
        return findings;
    }
    const QByteArray& end = tail.isEmpty() ? bytes : tail;
    findings.complete = end.endsWith("\xFF\xD9");
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    findings.headerOk =
        handle_ != nullptr &&
        tjDecompressHeader3(static_cast<tjhandle>(handle_),
                            reinterpret_cast<const unsigned char*>(bytes.constData()),
                            static_cast<unsigned long>(bytes.size()), &width, &height, &subsampling,
                            &colourspace) == 0 &&
        width > 0 && height > 0;
    if (!findings.headerOk && handle_ != nullptr) {
        // A handle that failed on one header may fail on the next good one: start afresh.
        tjDestroy(static_cast<tjhandle>(handle_));
        handle_ = tjInitDecompress();
    }
    findings.captureTime = parseCaptureTime(bytes);
    const FrameComment comment = parseFrameComment(bytes);
    findings.metadataOk = findings.captureTime.has_value() &&
                          captureMoment(*findings.captureTime) &&
                          comment.outcome == FrameComment::Outcome::Found;
    return findings;
}

std::optional<int> frameNumberOfName(const QString& name) {
    const QString digits = name.mid(5, 3);
    if (digits.size() != 3 ||
        !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return digits.toInt();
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
    const bool holdsFrames =
        std::any_of(entries.cbegin(), entries.cend(), [](const FolderEntry& e) {
            return e.kind == EntryKind::File && isFrameFileName(e.name);
        });
    kind = holdsFrames ? CardFolderKind::Recording : CardFolderKind::RecordFolder;
    return FileError::None;
}

CheckReport checkFolder(FileSystem& files, const QString& folder, const CheckObserver& observer) {
    Checker checker(files, observer);
    CheckReport& report = checker.report;
    QList<FolderEntry> entries;
    CardFolderKind kind = CardFolderKind::RecordFolder;
    FileError error = files.list(folder, entries);
    if (error == FileError::None)
        error = cardFolderKind(files, folder, entries, kind);
    if (error != FileError::None) {
        report.outcome = CheckReport::Outcome::Unreadable;
        report.folderError = error;
        return report;
    }

    QString recordFolder = folder;
    if (kind == CardFolderKind::CardRoot) {
        recordFolder = cardRecordFolder(folder);
        if (error = files.list(recordFolder, entries); error != FileError::None) {
            report.outcome = CheckReport::Outcome::Unreadable;
            report.folderError = error;
            return report;
        }
    }
    QList<QString> recordings;
    if (kind == CardFolderKind::Recording) {
        recordings.append(folder);
    } else {
        std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
            return listingLess(a.name, b.name);
        });
        for (const FolderEntry& entry : entries) {
            if (entry.kind == EntryKind::Folder && !isHiddenName(entry.name))
                recordings.append(joinPath(recordFolder, entry.name));
        }
    }

    const int total = static_cast<int>(recordings.size()) + (kind == CardFolderKind::CardRoot);
    int done = 0;
    if (observer.progress)
        observer.progress(done, total);
    for (const QString& recording : recordings) {
        checker.checkRecording(recording, lastPart(recording));
        if (checker.stopped()) {
            report.outcome = CheckReport::Outcome::Cancelled;
            return report;
        }
        if (observer.progress)
            observer.progress(++done, total);
    }
    if (kind == CardFolderKind::CardRoot) {
        const QString settings = settingsFileOf(folder);
        checker.checkSettings(settings, relativeTo(folder, settings));
        const QString firmware = cardFirmwareImage(folder);
        if (!checker.stopped())
            checker.checkFirmware(firmware, relativeTo(folder, firmware));
        if (checker.stopped()) {
            report.outcome = CheckReport::Outcome::Cancelled;
            return report;
        }
        if (observer.progress)
            observer.progress(++done, total);
    }
    return report;
}

QString problemText(const CheckProblem& p) {
    switch (p.kind) {
    case CheckProblemKind::FolderUnreadable:
        return u"the folder cannot be read"_s;
    case CheckProblemKind::NoFrames:
        return u"no frame files"_s;
    case CheckProblemKind::MissingFrames:
        return p.file == p.otherFile ? u"frame %1 is missing"_s.arg(p.file)
                                     : u"frames %1 to %2 are missing"_s.arg(p.file, p.otherFile);
    case CheckProblemKind::EmptyFrame:
        return u"%1 is empty"_s.arg(p.file);
    case CheckProblemKind::FrameUnreadable:
        return u"%1 cannot be read"_s.arg(p.file);
    case CheckProblemKind::IncompleteJpeg:
        return u"%1 is not a complete JPEG file (no end-of-image marker)"_s.arg(p.file);
    case CheckProblemKind::BadJpegHeader:
        return u"%1 has a JPEG header that cannot be decoded"_s.arg(p.file);
    case CheckProblemKind::NoMetadata:
        return u"%1 has no readable capture time or G readings"_s.arg(p.file);
    case CheckProblemKind::TimeBackwards:
        return u"capture time goes back %1 s from %2 to %3"_s.arg(p.number).arg(p.file,
                                                                                p.otherFile);
    case CheckProblemKind::TimeJump:
        return u"capture times %1 s apart between %2 and %3"_s.arg(p.number).arg(p.file,
                                                                                 p.otherFile);
    case CheckProblemKind::ParamIniMissing:
        return u"param.ini is missing"_s;
    case CheckProblemKind::ParamIniUnreadable:
        return u"param.ini cannot be read"_s;
    case CheckProblemKind::TriggerOutside:
        return u"param.ini names trigger frame %1, which is not in the recording"_s.arg(p.number);
    case CheckProblemKind::SettingsChecksum:
        return u"bad checksum"_s;
    case CheckProblemKind::SettingsUnreadable:
        return u"cannot be read"_s;
    case CheckProblemKind::FirmwareNoTag:
        return u"not a firmware image of the camera (no tag)"_s;
    case CheckProblemKind::FirmwareUnreadable:
        return u"cannot be read"_s;
    }
    return {};
}

QString problemTextJapanese(const CheckProblem& p) {
    switch (p.kind) {
    case CheckProblemKind::FolderUnreadable:
        return u"フォルダを読めません"_s;
    case CheckProblemKind::NoFrames:
        return u"フレームがありません"_s;
    case CheckProblemKind::MissingFrames:
        return p.file == p.otherFile ? u"%1 が欠けています"_s.arg(p.file)
                                     : u"%1 〜 %2 が欠けています"_s.arg(p.file, p.otherFile);
    case CheckProblemKind::EmptyFrame:
        return u"%1 が空です"_s.arg(p.file);
    case CheckProblemKind::FrameUnreadable:
        return u"%1 を読めません"_s.arg(p.file);
    case CheckProblemKind::IncompleteJpeg:
        return u"%1 は途中で切れています（JPEG の終わりがありません）"_s.arg(p.file);
    case CheckProblemKind::BadJpegHeader:
        return u"%1 の JPEG ヘッダーを読めません"_s.arg(p.file);
    case CheckProblemKind::NoMetadata:
        return u"%1 に撮影時刻または G の値がありません"_s.arg(p.file);
    case CheckProblemKind::TimeBackwards:
        return u"撮影時刻が %2 から %3 で %1 秒戻っています"_s.arg(p.number).arg(p.file,
                                                                                 p.otherFile);
    case CheckProblemKind::TimeJump:
        return u"撮影時刻が %2 と %3 の間で %1 秒空いています"_s.arg(p.number).arg(p.file,
                                                                                   p.otherFile);
    case CheckProblemKind::ParamIniMissing:
        return u"param.ini がありません"_s;
    case CheckProblemKind::ParamIniUnreadable:
        return u"param.ini を読めません"_s;
    case CheckProblemKind::TriggerOutside:
        return u"param.ini のトリガーフレーム %1 が記録にありません"_s.arg(p.number);
    case CheckProblemKind::SettingsChecksum:
        return u"チェックサムが合いません"_s;
    case CheckProblemKind::SettingsUnreadable:
    case CheckProblemKind::FirmwareUnreadable:
        return u"読めません"_s;
    case CheckProblemKind::FirmwareNoTag:
        return u"カメラのファームウェアではありません（タグがありません）"_s;
    }
    return {};
}

} // namespace movra
