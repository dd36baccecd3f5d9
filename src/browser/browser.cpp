#include "browser/browser.h"

#include "browser/browser_view.h"
#include "browser/thumbnail_list.h"
#include "browser/thumbnail_sizes.h"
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
    if (path == state_.lastScannedPath)
        return;
    state_.lastScannedPath = path;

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
    const qsizetype count = listing.subfolders.size();
    if (count > 0)
        view_.setFolderListPath(path);
    // An ordinary folder shows nothing but keeps the recordings of the last folder of
    // recordings, so that a sort brings them back.
    state_.recordings = state_.scannedRecordings;
    state_.recordingsKeptHidden = false;

    if (count > 0) {
        scanFolderOfRecordings(path);
        return;
    }
    noteListingError(listing.error, path);
    if (listing.files.size() < FilesOfOneRecording) {
        // An ordinary folder: nothing to show, and the list keeps the copy put back above.
        state_.recordingsKeptHidden = true;
        clearListing();
        return;
    }
    scanFolderAsRecording(path, listing.files);
}

// The card was pulled or the folder vanished: the list, its saved copy and the playlist end up
// empty, and the next click on the same folder is still refused until the folder list changes.
void Browser::folderCannotBeListed(FileError error, const QString& folder) {
    noteListingError(error, folder);
    state_.recordings.clear();
    state_.scannedRecordings.clear();
    state_.recordingsKeptHidden = false;
    state_.playlist.clear();
    showCardUnreadable();
    clearListing();
}

void Browser::scanFolderOfRecordings(const QString& path) {
    state_.recordings.clear();
    buildRecordingList(path);
    if (!hasAnyFirstFrame(state_.recordings))
        view_.clearRecordingRows();
    sortRecordings(state_.sortOrder);
    // Saved once sorted: a copy put back later has its recordings first, so that the rows of the
    // list still line up with the entries they open.
    state_.scannedRecordings = state_.recordings;
}

// A folder without sub-folders but with the files of a recording: its param.ini and its first
// file decide. Its capture date is not read; the saved copy stays as it was.
void Browser::scanFolderAsRecording(const QString& path, const QList<FileEntry>& files) {
    state_.recordings.clear();
    ReadCache cache(platform_.files);
    const std::optional<double> peak = readRecordingPeak(path, state_.params, cache);
    if (!peak || *peak == 0) {
        clearListing();
        return;
    }
    Recording recording = recordingOfFirstFrame(files.first().path);
    recording.peakG = *peak;
    recording.triggerKind = triggerKindOf(state_.params.triggerKindText.value_or(QString()));
    state_.params.triggerKindText = QString();
    if (!readFrameInfo(recording.firstFramePath, state_.frameInfo, state_.params, cache)) {
        clearListing();
        return;
    }
    state_.recordings = {recording};
    sortRecordings(state_.sortOrder);
}

void Browser::clearListing() {
    state_.player.currentFramePath.clear();
    view_.clearRecordingRows();
    view_.showListPage({});
    view_.showTimeline({}, {});
}

void Browser::buildRecordingList(const QString& path) {
    const ScanScope scope(*this);
    lastListingError_ = FileError::None;
    // Each recording's first frame and param.ini are read by several steps; once is enough.
    ReadCache cache(platform_.files);
    buildRecordingList(path, cache);
}

void Browser::buildRecordingList(const QString& path, ReadCache& cache) {
    Recordings recordings = scanRecordingFolders(path, cache);
    state_.player.currentFramePath = firstFramePathOf(recordings);
    completeEntries(recordings, cache);
    state_.recordings = std::move(recordings);
    state_.recordingsKeptHidden = false;
    view_.clearProgressBox();
}

// Peak G, trigger kind and capture date of every recording found.
void Browser::completeEntries(Recordings& recordings, ReadCache& cache) {
    RecordingParams& params = state_.params;
    for (Recording& recording : recordings) {
        if (!hasFirstFrame(recording))
            continue;
        params.triggerKindText = QString();
        const std::optional<double> peak = readRecordingPeak(recording.folder, params, cache);
        // The readers' capture time carries over from the frame read before when this one has
        // none; the recording itself is undated then.
        const bool dated = readCaptureTime(recording.firstFramePath, state_.frameInfo, cache);
        recording.captureDate =
            dated ? state_.frameInfo.captureDateTime.value_or(QString()) : QString();
        recording.peakG = peak.value_or(0.0);
        recording.triggerKind =
            peak ? triggerKindOf(params.triggerKindText.value_or(QString())) : TriggerKind::None;
        params.triggerKindText = QString();
    }
}

// One entry per sub-folder, in listing order: a recording with its first frame, or an entry
// without one for a sub-folder that has no files or whose first file the frame check refuses.
// A frame the camera wrote whose param.ini cannot be read still makes a recording, marked as
// such. A sub-folder whose first file is no camera-named picture makes no entry.
Recordings Browser::scanRecordingFolders(const QString& folder, ReadCache& cache) {
    Recordings recordings;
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
        if (files.entries.isEmpty()) {
            qCDebug(lcCard) << "skipped folder without files" << subfolder.path;
            recordings.append(Recording{});
            continue;
        }
        // Only the first file is looked at: on the camera's card it is the first frame.
        const FileEntry& first = files.entries.first();
        const bool accepted = readFrameInfo(first.path, state_.frameInfo, state_.params, cache);
        const bool settingsMissing = !accepted && cache.frameComment(first.path).hasCameraMarker();
        if (!accepted && !settingsMissing) {
            qCDebug(lcCard) << "skipped folder: cannot read its first file" << first.path;
            recordings.append(Recording{});
            continue;
        }
        if (!isScannedFrameFileName(first.name) || !pictures.isPicture(first.path, cache)) {
            qCDebug(lcCard) << "skipped folder: its first file is not a frame" << first.path;
            continue;
        }
        if (settingsMissing)
            qCDebug(lcCard) << "recording without a readable param.ini" << subfolder.path;
        Recording recording = recordingOfFirstFrame(first.path);
        recording.settingsMissing = settingsMissing;
        recordings.append(recording);
    }
    view_.clearProgressBox();
    return recordings;
}

void Browser::sortRecordings(SortOrder order) {
    view_.disableBrowsing();
    view_.setMainWindowsEnabled(false);
    orderRecordings(state_.recordings, order, state_.player.currentFramePath);
    // In an ordinary folder a sort brings back the recordings of the folder scanned before it.
    state_.recordingsKeptHidden = false;
    view_.setMainWindowsEnabled(true);
    state_.page = 1;
    rebuildThumbnails();
    view_.enableBrowsing();
}

void Browser::setFilter(const RecordingFilter& filter) {
    view_.disableBrowsing();
    state_.filter = filter;
    state_.page = 1;
    view_.showFilter(filter);
    rebuildThumbnails();
    view_.enableBrowsing();
}

void Browser::showPage(int page) {
    if (page == state_.page || page < 1 || page > pageCount(listedIndexes(state_).size()))
        return;
    view_.disableBrowsing();
    state_.page = page;
    rebuildThumbnails();
    view_.enableBrowsing();
}

// The thumbnails of the page shown, numbered by their rows in the whole list, with the page bar,
// the count and the timeline to match.
void Browser::rebuildThumbnails() {
    const QList<qsizetype> listed = listedIndexes(state_);
    const PageRows rows = shownPageRows(state_, listed.size());
    const QList<qsizetype> shown = listed.mid(rows.first, rows.count);
    showPageInfo(listed, shown);
    if (!view_.drawsPictures())
        return;
    const auto built = buildPageRows(shown, rows.first, shown.size());
    // With no recording at all the rows on show stay; the callers that want them gone clear them.
    // A filter that lets none through empties the list.
    if (!built) {
        if (hasAnyFirstFrame(state_.recordings))
            view_.clearRecordingRows();
        return;
    }
    view_.showThumbnails(*built, state_.thumbSize);
    view_.clearProgressBox();
}

void Browser::setThumbSize(int thumbSize, int rowsShown) {
    if (thumbSize == state_.thumbSize || !isThumbnailSize(thumbSize))
        return;
    state_.thumbSize = thumbSize;
    rememberThumbSize(platform_.settings, thumbSize);
    view_.showThumbSize(thumbSize);
    if (!view_.drawsPictures())
        return;
    const PageRows rows = shownPageRows(state_, listedIndexes(state_).size());
    const QList<qsizetype> shown = shownPageIndexes(state_);
    if (!hasAnyFirstFrame(state_.recordings))
        return;
    const auto built =
        buildPageRows(shown, rows.first, std::clamp<qsizetype>(rowsShown, 0, shown.size()));
    view_.showThumbnails(built.value_or(QList<ThumbnailRow>{}), state_.thumbSize);
    view_.clearProgressBox();
}

void Browser::showPageInfo(const QList<qsizetype>& listed, const QList<qsizetype>& shown) {
    if (state_.recordingsKeptHidden) {
        view_.showListPage({});
        view_.showTimeline({}, {});
        return;
    }
    const auto total = std::count_if(state_.recordings.cbegin(), state_.recordings.cend(),
                                     [](const Recording& r) { return hasFirstFrame(r); });
    const PageRows rows = shownPageRows(state_, listed.size());
    view_.showListPage({state_.page, rows.first, rows.count, listed.size(), total});
    view_.showTimeline(state_.recordings, QSet<qsizetype>(shown.cbegin(), shown.cend()));
}

// The first rows recordings of the page shown, numbered from its first row; each row's table
// index is its recording's index in the whole list.
std::optional<QList<ThumbnailRow>> Browser::buildPageRows(const QList<qsizetype>& shown,
                                                          qsizetype first, qsizetype rows) {
    ProgressSteps progress = progressSteps();
    auto built = buildThumbnailRows(
        platform_.files, recordingsAt(state_, shown.first(rows)), state_.thumbSize,
        [&progress] { progress.step(MaxThumbnails); }, static_cast<int>(first) + 1);
    if (built) {
        for (ThumbnailRow& row : *built)
            row.tableIndex = static_cast<int>(shown.value(row.tableIndex));
    }
    return built;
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

ProgressSteps Browser::progressSteps() const {
    PictureBox* box = view_.drawsPictures() ? &view_.progressBox() : nullptr;
    return ProgressSteps(box, platform_.events, platform_.theme.highlightColour());
}

} // namespace movra
