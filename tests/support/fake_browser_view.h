#pragma once

#include "browser/browser_view.h"
#include "rendering/picture_box.h"

#include <QStringList>
#include <functional>

namespace movra::fakes {

// A browser window that remembers what the logic asked of it, in order.
class FakeBrowserView final : public BrowserView {
public:
    QStringList calls;
    QString folder;                 // what the folder list has selected
    QList<QString> folderListPaths; // every path the folder list was set to
    QList<ThumbnailRow> rows;       // the rows the thumbnail list shows
    int thumbSize = 0;
    bool browsingEnabled = true;
    bool mainWindowsEnabled = true;
    PictureBox progress{120, 17};
    // Runs when the folder list's path is set: stands for the window announcing the change.
    std::function<void(const QString&)> onFolderListPathSet;

    void disableBrowsing() override {
        record(QStringLiteral("disableBrowsing"));
        browsingEnabled = false;
    }
    void enableBrowsing() override {
        record(QStringLiteral("enableBrowsing"));
        browsingEnabled = true;
    }
    QString selectedFolder() const override { return folder; }
    void setFolderListPath(const QString& path) override {
        record(QStringLiteral("setFolderListPath"));
        folderListPaths.append(path);
        if (onFolderListPathSet)
            onFolderListPathSet(path);
    }
    PictureBox& progressBox() override { return progress; }
    void clearProgressBox() override { ++progressClears; }
    void clearRecordingRows() override {
        record(QStringLiteral("clearRows"));
        rows.clear();
    }
    void showThumbnails(const QList<ThumbnailRow>& shown, int size) override {
        record(QStringLiteral("showThumbnails"));
        rows = shown;
        thumbSize = size;
    }
    void showThumbSize(int size) override { markedThumbSize = size; }
    void setMainWindowsEnabled(bool enabled) override {
        record(enabled ? QStringLiteral("windowsOn") : QStringLiteral("windowsOff"));
        mainWindowsEnabled = enabled;
    }

    void showListPage(const ListPage& shown) override { page = shown; }
    void showFilter(const RecordingFilter& shown) override { filter = shown; }
    void showTimeline(const Recordings& recordings, const QSet<qsizetype>& highlighted) override {
        timelineRecordings = recordings;
        timelineHighlighted = highlighted;
    }

    int progressClears = 0;
    // The size the size menu marks.
    int markedThumbSize = 0;
    // The page bar and count, the filter row and the timeline as the logic set them last.
    ListPage page;
    RecordingFilter filter;
    Recordings timelineRecordings;
    QSet<qsizetype> timelineHighlighted;

private:
    void record(const QString& call) { calls.append(call); }
};

} // namespace movra::fakes
