#pragma once

#include "ordering/recording_filter.h"
#include "rendering/thumbnail_row.h"

#include <QList>
#include <QSet>
#include <QString>

namespace movra {

class PictureBox;

// Where the thumbnails shown stand in the browser's list: page page (from 1) shows rows first
// (0-based) to first + shown - 1 of the listed recordings, which the filter picked from total.
struct ListPage {
    int page = 1;
    qsizetype first = 0;
    qsizetype shown = 0;
    qsizetype listed = 0;
    qsizetype total = 0;
    friend bool operator==(const ListPage&, const ListPage&) = default;
};

// What the browser's logic asks of the browser window. The window implements it with its
// controls; tests implement it with a recorder. Developers of the browser add methods here as
// the logic needs them (add only).
class BrowserView {
public:
    virtual ~BrowserView() = default;

    // The toolbar, the drive list, the folder list and the three menus are disabled in this
    // order, and enabled again in the order folder list, drive list, toolbar, menus.
    virtual void disableBrowsing() = 0;
    virtual void enableBrowsing() = 0;

    // The folder selected in the folder list, and setting the folder list's path (which
    // announces the change, as a user's change does).
    virtual QString selectedFolder() const = 0;
    virtual void setFolderListPath(const QString& path) = 0;

    // The browser's progress box in the status bar.
    virtual PictureBox& progressBox() = 0;
    // Fills the progress box with the button-face colour up to the status bar's height.
    virtual void clearProgressBox() = 0;

    // The thumbnail list.
    virtual void clearRecordingRows() = 0;
    virtual void showThumbnails(const QList<ThumbnailRow>& rows, int thumbSize) = 0;
    // The size the list's thumbnails have now, as the size menu marks it.
    virtual void showThumbSize(int thumbSize) { (void)thumbSize; }

    // Both main windows, while the recordings are reordered.
    virtual void setMainWindowsEnabled(bool enabled) = 0;

    // The page bar and the filter's count for the page shown.
    virtual void showListPage(const ListPage& page) { (void)page; }
    // The filter in the filter row's fields, as the list applies it now.
    virtual void showFilter(const RecordingFilter& filter) { (void)filter; }
    // The timeline of the whole list (every recording the scan found, in list order) with the
    // marks of the rows at highlighted (indexes into recordings) standing out.
    virtual void showTimeline(const Recordings& recordings, const QSet<qsizetype>& highlighted) {
        (void)recordings;
        (void)highlighted;
    }

    // False for a view without a window (movra-cli): the logic then draws neither the progress
    // box nor thumbnails, which need a GUI application for their text.
    virtual bool drawsPictures() const { return true; }
};

} // namespace movra
