#pragma once

#include "browser/thumbnail_row.h"

#include <QList>
#include <QString>

namespace movra {

class PictureBox;

// What the browser's logic asks of the browser window Form5. The window implements it with its
// controls; tests implement it with a recorder. Developers of the browser add methods here as
// the logic needs them (add only).
class BrowserView {
public:
    virtual ~BrowserView() = default;

    // Toolbar1, Drive1, Dir1, mFILE, mTOOL, mHELP are disabled in this order and enabled again in
    // the order Dir1, Drive1, Toolbar1, mFILE, mTOOL, mHELP.
    virtual void disableBrowsing() = 0;
    virtual void enableBrowsing() = 0;

    // The folder selected in the folder list Dir1, and setting Dir1's path (which raises its
    // Change event, as a user's change does).
    virtual QString selectedFolder() const = 0;
    virtual void setFolderListPath(const QString& path) = 0;

    // The progress box WORKING of the browser.
    virtual PictureBox& workingBox() = 0;
    // Fills WORKING with the button-face colour up to the status bar's height.
    virtual void clearWorkingBox() = 0;

    // The thumbnail list ListView1.
    virtual void clearRecordingRows() = 0;
    virtual void showThumbnails(const QList<ThumbnailRow>& rows, int thumbSize) = 0;

    // Both main windows, while the recordings are reordered.
    virtual void setMainWindowsEnabled(bool enabled) = 0;

    // False for a view without a window (movra-cli): the logic then draws neither the progress
    // box nor thumbnails, which need a GUI application for their text.
    virtual bool drawsPictures() const { return true; }
};

} // namespace movra
