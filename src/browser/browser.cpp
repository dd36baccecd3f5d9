#include "browser/browser.h"

#include "browser/browser_view.h"
#include "browser/thumbnail_list.h"
#include "ordering/sort_orders.h"
#include "platform/logging.h"
#include "platform/pointer.h"
#include "recording/card_layout.h"
#include "recording/file_helpers.h"
#include "recording/frame_reader.h"
#include "recording/param_ini.h"
#include "recording/read_cache.h"
#include "rendering/picture_decoder.h"
#include "rendering/progress_box.h"
#include "state/viewer_state.h"

#include <algorithm>
#include <limits>

namespace movra {

namespace {

// A folder without sub-folders that holds this many files is taken for one recording.
constexpr qsizetype FilesOfOneRecording = 60;
// How far into a file the picture check looks for the JPEG header when the head read for the
// frame readers does not reach it (a camera may put a large EXIF thumbnail first).
constexpr std::int64_t PictureHeaderBytes = 512 * 1024;

// Tells whether a file is a picture from its header alone: the scan looks at the first frame of
// every recording, and decoding each in full would cost more than the thumbnails made after it.
class PictureCheck {
public:
    bool isPicture(const QString& path, ReadCache& cache) const {
        const FileProbe& probe = cache.probe(path);
        if (!probe.head || probe.head->isEmpty())
            return false;
        const auto header = decoder_.readHeader(*probe.head);
        if (header && header->jpeg)
            return true;
        if (!probe.headIsWholeFile()) {
            const auto longer = readFileStart(cache.files(), path, PictureHeaderBytes);
            return longer && isKnownPicture(decoder_.readHeader(*longer));
        }
        return isKnownPicture(header);
    }

private:
    // JPEG, and the other formats that a picture box loads: bitmaps, GIF and icons.
    static bool isKnownPicture(const std::optional<PictureHeader>& header) {
        if (!header)
            return false;
        const QByteArray& format = header->format;
        return header->jpeg || format == "bmp" || format == "gif" || format == "ico";
    }

    PictureDecoder decoder_;
};

QString firstNonEmpty(const QList<QString>& table) {
    const auto it = std::find_if(table.cbegin(), table.cend(),
                                 [](const QString& entry) { return !entry.isEmpty(); });
    return it == table.cend() ? QString() : *it;
}

// Tables may be smaller than an index that a scan reaches (the card search lists a folder
// without growing them first): such entries are not stored.
template <typename T> bool setAt(QList<T>& table, qsizetype index, const T& value) {
    if (index < 0 || index >= table.size())
        return false;
    table[index] = value;
    return true;
}

MessageBoxSpec warning(const QString& text, const QString& title) {
    return {text, title, MessageIcon::Warning, MessageButtons::Ok, false};
}

} // namespace

// Marks a scan as running for its whole length, on every way out.
class Browser::ScanScope {
public:
    explicit ScanScope(Browser& browser)
        : browser_(browser)
        , wasScanning_(browser.scanning_) {
        browser_.scanning_ = true;
    }
    ~ScanScope() { browser_.scanning_ = wasScanning_; }
    ScanScope(const ScanScope&) = delete;
    ScanScope& operator=(const ScanScope&) = delete;

private:
    Browser& browser_;
    bool wasScanning_;
};

Browser::Browser(ViewerState& state, const Platform& platform, BrowserView& view)
    : state_(state)
    , platform_(platform)
    , view_(view) {}

void Browser::scanFolder() {
    // The scan lets window events run; a click that arrives meanwhile must not start another.
    if (scanning_)
        return;
    const ScanScope scope(*this);
    const BusyPointer busy(platform_.pointer);
    QString path = view_.selectedFolder();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    RecordingList& list = state_.recordings;
    if (path == list.lastScannedPath)
        return;
    list.lastScannedPath = path;

    inFolderScan_ = true;
    deviceReported_ = false;
    lastListingError_ = FileError::None;
    view_.disableBrowsing();
    scanFolderAt(path);
    view_.enableBrowsing();
    inFolderScan_ = false;
}

void Browser::scanFolderAt(const QString& path) {
    FolderListing listing = listFolderContents(platform_.files, path);
    if (listing.unreadable()) {
        folderCannotBeListed(listing.error, path);
        return;
    }
    // A folder that fails part-way (a damaged entry) is scanned with what was read before it.
    listing.subfolders.removeIf([](const FileEntry& entry) { return isHiddenName(entry.name); });
    RecordingList& list = state_.recordings;
    const qsizetype count = listing.subfolders.size();
    if (count > list.recordingCapacity)
        list.recreate(
            static_cast<int>(std::min<qsizetype>(count, std::numeric_limits<int>::max())));
    if (count > 0)
        view_.setFolderListPath(path);
    // An ordinary folder shows nothing but keeps the recordings of the last folder of
    // recordings, so that a sort brings them back; all four tables come back together.
    list.restoreSavedRecordings();

    if (count > 0) {
        scanFolderOfRecordings(path);
        return;
    }
    noteListingError(listing.error, path);
    if (listing.files.size() < FilesOfOneRecording) {
        // An ordinary folder: nothing to show, and the tables keep the copy made above.
        clearListing();
        return;
    }
    scanFolderAsRecording(path, listing.files);
}

// The card was pulled or the folder vanished: the list ends up empty, and the next click on the
// same folder is still refused until the folder list changes.
void Browser::folderCannotBeListed(FileError error, const QString& folder) {
    noteListingError(error, folder);
    RecordingList& list = state_.recordings;
    list.recreate(list.recordingCapacity);
    showCardUnreadable();
    list.restoreSavedRecordings();
    clearListing();
}

void Browser::scanFolderOfRecordings(const QString& path) {
    RecordingList& list = state_.recordings;
    list.clearRecordings();
    list.firstListIndex = 0;
    list.recordingCount = 0;
    buildRecordingList(path);
    state_.player.currentFramePath = firstNonEmpty(list.framePaths);
    if (!hasAnyEntry(list.framePaths))
        view_.clearRecordingRows();
    sortRecordings(state_.sortOrder);
    // Saved once sorted: a copy put back later has its recordings first, so that the rows of the
    // list still line up with the table entries they open.
    list.saveRecordings();
}

// A folder without sub-folders but with the files of a recording: its param.ini and its first
// file decide. Its capture date is not read; recordingCount and the saved copy stay as they were.
void Browser::scanFolderAsRecording(const QString& path, const QList<FileEntry>& files) {
    RecordingList& list = state_.recordings;
    list.clearRecordings();
    ReadCache cache(platform_.files);
    const std::optional<double> peak = readRecordingPeak(path, state_.params, cache);
    if (!peak || *peak == 0) {
        clearListing();
        return;
    }
    setAt(list.peakG, 0, *peak);
    setAt(list.triggerKinds, 0, state_.params.triggerKindText.value_or(QString()));
    state_.params.triggerKindText = QString();

    const QString first = files.first().path;
    setAt(list.framePaths, 0, first);
    if (readFrameInfo(first, state_.frameInfo, state_.params, cache)) {
        sortRecordings(state_.sortOrder);
        return;
    }
    setAt(list.framePaths, 0, QString());
    clearListing();
}

void Browser::clearListing() {
    state_.player.currentFramePath.clear();
    view_.clearRecordingRows();
}

void Browser::buildRecordingList(const QString& path) {
    const ScanScope scope(*this);
    lastListingError_ = FileError::None;
    // Each recording's first frame and param.ini are read by several steps; once is enough.
    ReadCache cache(platform_.files);
    buildRecordingList(path, cache);
}

void Browser::buildRecordingList(const QString& path, ReadCache& cache) {
    scanRecordingFolders(path, cache);
    RecordingList& list = state_.recordings;
    state_.player.currentFramePath = firstNonEmpty(list.framePaths);
    std::fill(list.captureDates.begin(), list.captureDates.end(), QString());
    completeEntries(cache);
    view_.clearProgressBox();
}

void Browser::completeEntries(ReadCache& cache) {
    RecordingList& list = state_.recordings;
    RecordingParams& params = state_.params;
    const qsizetype end = std::min<qsizetype>(list.recordingCount, list.framePaths.size());
    for (qsizetype j = 0; j < end; ++j) {
        const QString frame = list.framePaths[j];
        if (frame.isEmpty())
            continue;
        params.triggerKindText = QString();
        const std::optional<double> peak = readRecordingPeak(folderOfPath(frame), params, cache);
        // The capture date carries over from the frame read before when this one has none.
        readCaptureTime(frame, state_.frameInfo, cache);
        setAt(list.captureDates, j, state_.frameInfo.captureDateTime.value_or(QString()));
        setAt(list.peakG, j, peak.value_or(0.0));
        setAt(list.triggerKinds, j, peak ? params.triggerKindText.value_or(QString()) : QString());
        params.triggerKindText = QString();
    }
}

void Browser::scanRecordingFolders(const QString& folder, ReadCache& cache) {
    RecordingList& list = state_.recordings;
    list.recordingCount = 0;
    int usable = 0;
    const Listing subfolders = listSubfoldersOf(folder);
    noteListingError(subfolders.error, folder);

    const auto total = static_cast<std::int16_t>(
        std::min<qsizetype>(subfolders.entries.size(), std::numeric_limits<std::int16_t>::max()));
    ProgressSteps progress = progressSteps();
    const PictureCheck pictures;
    for (const FileEntry& subfolder : subfolders.entries) {
        progress.step(total);

        const Listing files = listFilesOf(subfolder.path);
        noteListingError(files.error, subfolder.path);
        const int index = list.recordingCount;
        if (files.entries.isEmpty()) {
            qCDebug(lcCard) << "skipped folder without files" << subfolder.path;
            setAt(list.framePaths, index, QString());
            ++list.recordingCount;
            continue;
        }
        // Only the first file is looked at: on the camera's card it is the first frame.
        const FileEntry& first = files.entries.first();
        if (!readFrameInfo(first.path, state_.frameInfo, state_.params, cache)) {
            qCDebug(lcCard) << "skipped folder: cannot read its first file" << first.path;
            setAt(list.framePaths, index, QString());
            ++list.recordingCount;
            continue;
        }
        if (!isScannedFrameFileName(first.name) || !pictures.isPicture(first.path, cache)) {
            qCDebug(lcCard) << "skipped folder: its first file is not a frame" << first.path;
            continue;
        }
        if (setAt(list.framePaths, index, first.path))
            ++usable;
        ++list.recordingCount;
    }
    if (usable > ShownRecordingLimit)
        showTooManyRecordings();
    view_.clearProgressBox();
}

void Browser::sortRecordings(int order) {
    view_.disableBrowsing();
    // Only a real order disables the windows and rebuilds the thumbnails; any order value
    // still resets recordingCount to the tables' upper bound.
    const bool ordered = isSortOrder(order);
    if (ordered)
        view_.setMainWindowsEnabled(false);
    sortRecordingTables(order, state_.recordings, state_.player.currentFramePath);
    if (ordered) {
        view_.setMainWindowsEnabled(true);
        rebuildThumbnails();
    }
    view_.enableBrowsing();
}

void Browser::rebuildThumbnails() {
    if (!view_.drawsPictures())
        return;
    ProgressSteps progress = progressSteps();
    const auto rows =
        buildThumbnailRows(platform_.files, state_.recordings, ThumbnailTables::Browser,
                           state_.thumbSize, [&progress] { progress.step(MaxThumbnails); });
    // With no entry at all the rows on show stay; the callers that want them gone clear them.
    if (!rows)
        return;
    view_.showThumbnails(*rows, state_.thumbSize);
    view_.clearProgressBox();
}

Browser::Listing Browser::listSubfoldersOf(const QString& folder) const {
    Listing listing;
    listing.error = listFolder(platform_.files, folder, EntryKind::Folder, listing.entries);
    listing.entries.removeIf([](const FileEntry& entry) { return isHiddenName(entry.name); });
    return listing;
}

Browser::Listing Browser::listFilesOf(const QString& folder) const {
    Listing listing;
    listing.error = listFolder(platform_.files, folder, EntryKind::File, listing.entries);
    return listing;
}

void Browser::noteListingError(FileError error, const QString& folder) {
    if (error == FileError::None)
        return;
    qCDebug(lcCard) << "cannot list" << folder << "error" << static_cast<int>(error);
    if (lastListingError_ == FileError::None)
        lastListingError_ = error;
    if (error == FileError::DeviceUnavailable && inFolderScan_ && !deviceReported_) {
        deviceReported_ = true;
        showDeviceUnavailable();
    }
}

void Browser::showDeviceUnavailable() {
    platform_.messages.show(deviceUnavailableBox());
}

void Browser::showCardUnreadable() {
    platform_.messages.show(cardUnreadableBox());
}

void Browser::showTooManyRecordings() {
    platform_.messages.show(warning(QString::number(ShownRecordingLimit) +
                                        QStringLiteral("件以上の映像は閲覧できません"),
                                    QStringLiteral("Error 2")));
}

ProgressSteps Browser::progressSteps() const {
    PictureBox* box = view_.drawsPictures() ? &view_.progressBox() : nullptr;
    return ProgressSteps(box, platform_.events, platform_.theme.highlightColour());
}

} // namespace movra
