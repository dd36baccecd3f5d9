#pragma once

#include "browser/browser_layout.h"
#include "browser/browser_view.h"
#include "browser/thumbnail_sizes.h"
#include "ordering/sort_order.h"
#include "platform/drives.h"
#include "widgets/once.h"
#include "widgets/toolbar_command.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QListWidget;
class QMenu;
class QComboBox;
class QPushButton;
class QStatusBar;
class QStyle;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWheelEvent;

namespace movra {

class FileSystem;

class FilterRow;
class PageBar;
class PictureBoxWidget;
class TimelineStrip;

// The browser window: the toolbar, the drive and folder lists, the splitter bar and the
// thumbnails of the recordings. It shows what the browser's logic tells it through BrowserView
// and reports what the user asks for through its signals; it decides nothing itself, except the
// list's mouse rules (no drag, a double click opens only after a click) and the splitter.
class BrowserWindow : public QMainWindow, public BrowserView {
    Q_OBJECT

public:
    // Whether setting the drive from code announces the change, as the user's choice does.
    enum class DriveChange { Raise, Quiet };

    // files: where the folder list looks for sub-folders.
    explicit BrowserWindow(FileSystem& files, QWidget* parent = nullptr);

    void disableBrowsing() override;
    void enableBrowsing() override;
    QString selectedFolder() const override;
    void setFolderListPath(const QString& path) override;
    PictureBox& progressBox() override;
    void clearProgressBox() override;
    void clearRecordingRows() override;
    void showThumbnails(const QList<ThumbnailRow>& rows, int thumbSize) override;
    void showThumbSize(int thumbSize) override;
    void setMainWindowsEnabled(bool enabled) override;
    void showListPage(const ListPage& page) override;
    void showFilter(const RecordingFilter& filter) override;
    void showTimeline(const Recordings& recordings, const QSet<qsizetype>& highlighted) override;

    // The player window, which the sorts disable and enable after this one.
    void setPlayerWindow(QWidget* player) { player_ = player; }
    // The player's start-up places the splitter bar, the status bar's panels and the progress box.
    [[nodiscard]] int panelWidth(std::size_t panel) const;
    void placeStartupControls();

    // The drive list: the machine's drives, and the one shown.
    void setDrives(const QList<DriveInfo>& drives);
    void setDrive(const QString& root, DriveChange change = DriveChange::Raise);
    QString drive() const;
    // The folder list's path: the folder whose sub-folders it shows.
    QString folderListPath() const { return folderPath_; }

    // The thumbnail list, rows counted from 0 in list order.
    QListWidget* recordingList() const { return thumbnailList_; }
    int recordingRowCount() const;
    bool recordingRowSelected(int row) const;
    void selectRecordingRow(int row);

    // What the thumbnail list says while it has no row ("" while a listing is being made or when
    // it has rows).
    QString emptyListText() const;

    // The sort button's caption and tool tip for the order.
    void showSortOrder(SortOrder order);

    // What is wrong with the recording of a table index ("" for nothing): a row with problems
    // carries a mark on its picture and the text as its tool tip. Asked whenever rows are shown.
    void setRowProblems(std::function<QString(int tableIndex)> problemsOf) {
        problemsOf_ = std::move(problemsOf);
    }
    // Asks again for the rows shown now.
    void refreshRowProblems();

    // Whether the list saw a left (right) click since the last double click.
    bool listClicked() const { return listClicked_; }
    bool listRightClicked() const { return listRightClicked_; }
    // The requested left edge of the splitter bar.
    double splitterPosition() const { return splitter_.position; }
    // Where the controls that the layout moves stand now, in twips of the client area.
    const BrowserLayout& currentLayout() const { return layout_; }
    BrowserMetrics metrics() const;

    // A bar that comes and goes under the thumbnails (the inserted card's offer): while it is
    // shown, the thumbnails make room for it instead of lying under it.
    void holdNoticeBar(QWidget* bar);

Q_SIGNALS:
    // A toolbar button.
    void toolbarCommand(ToolbarCommand command);
    // An entry of the sort button's drop-down menu.
    void sortChosen(SortOrder order);
    // A size of the size button's drop-down menu (one of ThumbnailSizes).
    void thumbSizeChosen(int thumbSize);
    // Ctrl and the mouse wheel over the thumbnails: steps sizes larger (fewer than 0: smaller).
    void thumbSizeStepped(int steps);
    // The open button, or a double click in the list after a click there.
    void openRequested();
    // The menu's card search and version box.
    void cardSearchRequested();
    // The menu's card check and card backup.
    void cardCheckRequested();
    void cardBackupRequested();
    void versionRequested();
    // The window is closing (the exit menu, the close button, or the program closing it): the
    // end of the program.
    void quitRequested();
    // Another drive in the drive list, another path in the folder list, and a click on a folder.
    void driveChanged(const QString& root);
    void folderChanged(const QString& path);
    void folderClicked();
    // Another page of the list (前へ, 次へ, Ctrl+PgUp and Ctrl+PgDn in the list), counted from 1.
    void pageRequested(int page);
    // A filter from a click (or a dragged span) on the timeline.
    void filterChosen(const movra::RecordingFilter& filter);
    // A filter from the filter row's fields, as they read after the user's last change.
    void filterTyped(const movra::RecordingFilter& filter);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildSortMenu(QAction* sortButton);
    void buildSizeMenu(QAction* sizeButton);
    void buildStatusBar();
    void buildLists(QWidget* central);
    void buildSplitter(QWidget* central);
    void buildListControls(QWidget* central);
    void addCommandItem(QMenu* menu, const QString& name, const QString& text,
                        ToolbarCommand command, const QKeySequence& shortcut);
    void setKeyboardOrder();
    void showEmptyListText(bool shown);
    void showListSummary();
    bool keyPressed(QObject* watched, const QKeyEvent& key);
    bool pageKeyPressed(const QKeyEvent& key);
    bool splitterKeyPressed(const QKeyEvent& key);

    void relayout();
    void placeLayout();
    void placeThumbnailArea();
    QPoint clientOffsetOf(const QWidget* container) const;
    int menuBarHeight() const;
    void colourSplitter(const QColor& colour);
    void splitterMoved(Qt::MouseButtons buttons, QPointF position);
    void splitterReleased();

    void fillFolderList();
    QTreeWidgetItem* addFolderItem(QTreeWidgetItem* parent, const QString& name,
                                   const QString& path, bool open);
    QString driveRootOf(const QString& path) const;

    bool listEvent(QEvent* event);
    bool listWheeled(const QWheelEvent& wheel);

    QMenu* fileMenu_ = nullptr;
    QMenu* toolMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* sortMenu_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* sortButton_ = nullptr;
    QMenu* sizeMenu_ = nullptr;
    QActionGroup* sizeChoices_ = nullptr;
    int shownThumbSize_ = DefaultThumbSize;
    QList<QWidget*> toolbarButtons_; // in toolbar order
    QStyle* focusFrameStyle_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, 3> panels_{};
    QComboBox* driveBox_ = nullptr;
    QTreeWidget* folderTree_ = nullptr;
    PictureBoxWidget* splitterBar_ = nullptr;
    QListWidget* thumbnailList_ = nullptr;
    TimelineStrip* timeline_ = nullptr;
    FilterRow* filterRow_ = nullptr;
    PageBar* pageBar_ = nullptr;
    // The page last shown, and whether an empty list says so.
    ListPage listPage_;
    bool emptyTextShown_ = false;
    QWidget* noticeBar_ = nullptr;
    PictureBoxWidget* progressBox_ = nullptr;
    QWidget* player_ = nullptr;
    std::function<QString(int)> problemsOf_;

    QList<DriveInfo> drives_;
    FileSystem& files_;
    QString folderPath_;
    BrowserLayout layout_;
    Splitter splitter_;
    double progressLeft_ = 0;
    Once announceQuit_;
    bool shownOnce_ = false;

    // The list's mouse rules.
    bool listClicked_ = false;
    bool listRightClicked_ = false;
    bool rowClicked_ = false;
    QPoint pressPosition_;
    WheelSteps wheelSteps_;
};

} // namespace movra
