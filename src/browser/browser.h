#pragma once

#include "ordering/recording_filter.h"
#include "ordering/sort_order.h"
#include "platform/error_boxes.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "recording/recording.h"
#include "rendering/progress_box.h"
#include "rendering/thumbnail_row.h"

#include <QList>
#include <QString>
#include <optional>

namespace movra {

struct ViewerState;
class BrowserView;
class ReadCache;

// The browser's folder scan: fills the browser's list of recordings from the folder selected in the
// folder list and hands the result to the sort and the thumbnails. The window forwards its folder
// list's click here; the start-up, the drive list, the desktop button and the card search call
// in too.
class Browser {
public:
    Browser(ViewerState& state, const Platform& platform, BrowserView& view);

    // Scans the folder selected in the folder list: a folder of recordings, an ordinary folder,
    // or a folder that is itself one recording. Does nothing while a scan is running already,
    // nor for the folder the last scan looked at.
    void scanFolder();
    // One entry per sub-folder of path (a folder ending in '/'), completed with peak G, trigger
    // kind and capture date.
    void buildRecordingList(const QString& path);
    // Reorders the recordings and rebuilds the thumbnails of page 1.
    void sortRecordings(SortOrder order);
    // Narrows the list to what filter lets through and shows its page 1. A filter whose from day
    // lies after its to day lets nothing through.
    void setFilter(const RecordingFilter& filter);
    // Shows page page of the list (counted from 1); a page outside the list changes nothing.
    void showPage(int page);
    // サイズ変更, its menu and Ctrl+wheel: the rowsShown rows the list shows now, at thumbSize (one
    // of ThumbnailSizes), which is remembered for the next run. The size the list has already
    // changes nothing.
    void setThumbSize(int thumbSize, int rowsShown);

    // The error met by the last scan while listing its folder or one of the sub-folders; None
    // when every listing worked. The card search reports a device that went away from this.
    FileError lastListingError() const { return lastListingError_; }
    bool scanning() const { return scanning_; }

private:
    class ScanScope;
    struct Listing {
        QList<FileEntry> entries;
        FileError error = FileError::None;
    };

    Listing listSubfoldersOf(const QString& folder) const;
    Listing listFilesOf(const QString& folder) const;
    void noteListingError(FileError error, const QString& folder);

    void scanFolderAt(const QString& path);
    void folderCannotBeListed(FileError error, const QString& folder);
    void scanFolderOfRecordings(const QString& path);
    void scanFolderAsRecording(const QString& path, const QList<FileEntry>& files);
    void clearListing();

    void buildRecordingList(const QString& path, ReadCache& cache);
    Recordings scanRecordingFolders(const QString& folder, ReadCache& cache);
    void completeEntries(Recordings& recordings, ReadCache& cache);
    void rebuildThumbnails();
    void showPageInfo(const QList<qsizetype>& listed, const QList<qsizetype>& shown);
    std::optional<QList<ThumbnailRow>> buildPageRows(const QList<qsizetype>& shown, qsizetype first,
                                                     qsizetype rows);
    // The browser's progress box, or none for a view without a window.
    ProgressSteps progressSteps() const;

    void showDeviceUnavailable();
    void showCardUnreadable();

    ViewerState& state_;
    Platform platform_;
    BrowserView& view_;
    bool scanning_ = false;
    // Inside scanFolder a device that goes away is reported once, however many folders fail.
    bool inFolderScan_ = false;
    bool deviceReported_ = false;
    FileError lastListingError_ = FileError::None;
};

} // namespace movra
