#pragma once

#include "browser/browser_layout.h"
#include "browser/browser_view.h"
#include "platform/drives.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QComboBox;
class QPushButton;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace movra {

class PictureBoxWidget;

// The browser window: the toolbar, the drive and folder lists, the splitter bar and the
// thumbnails of the recordings. It shows what the browser's logic tells it through BrowserView
// and reports what the user asks for through its signals; it decides nothing itself, except the
// list's mouse rules (no drag, a double click opens only after a click) and the splitter.
class Form5 : public QMainWindow, public BrowserView {
    Q_OBJECT

public:
    // Whether setting Drive1 from code raises its Change event, as the user's choice does.
    enum class DriveChange { Raise, Quiet };

    explicit Form5(QWidget* parent = nullptr);

    void disableBrowsing() override;
    void enableBrowsing() override;
    QString selectedFolder() const override;
    void setFolderListPath(const QString& path) override;
    PictureBox& workingBox() override;
    void clearWorkingBox() override;
    void clearRecordingRows() override;
    void showThumbnails(const QList<ThumbnailRow>& rows, int thumbSize) override;
    void setMainWindowsEnabled(bool enabled) override;

    // The player window, which the sorts disable and enable after this one.
    void setPlayerWindow(QWidget* player) { player_ = player; }
    // The player's start-up places the splitter bar, the status bar's panels and WORKING.
    void placeStartupControls();

    // Drive1: the machine's drives, and the one shown.
    void setDrives(const QList<DriveInfo>& drives);
    void setDrive(const QString& root, DriveChange change = DriveChange::Raise);
    QString drive() const;
    // Dir1's path: the folder whose sub-folders it shows.
    QString folderListPath() const { return folderPath_; }

    // The thumbnail list ListView1, rows counted from 0 in list order.
    QListWidget* recordingList() const { return ListView1; }
    int recordingRowCount() const;
    bool recordingRowSelected(int row) const;
    void selectRecordingRow(int row);

    // t_SORT's caption and tool tip for sort order 1 to 7.
    void showSortOrder(int order);

    // ListClicked: the list saw a left click since the last double click.
    bool listClicked() const { return listClicked_; }
    bool listRightClicked() const { return listRightClicked_; }
    // SplitterPos, the requested left edge of the splitter bar.
    double splitterPos() const { return splitter_.SplitterPos; }
    // Where the controls that the layout moves stand now, in twips of the client area.
    const BrowserLayout& currentLayout() const { return layout_; }
    BrowserMetrics metrics() const;

Q_SIGNALS:
    // A toolbar button by its key (t_SD, t_OPEN, t_ALL, t_DESK, t_TOOL, t_ZOOM, t_SORT, t_EXIT).
    void toolbarButtonClicked(const QString& key);
    // An entry of t_SORT's drop-down menu by its key (SORT_1 .. SORT_7).
    void sortMenuChosen(const QString& key);
    // Command3 "開く", or a double click in the list after a click there.
    void openRequested();
    // mGETSD and mVERSION.
    void cardSearchRequested();
    void versionRequested();
    // The window is closing (mEXIT, the close button, or the program closing it): the end of the
    // program.
    void quitRequested();
    // Drive1's Change event, Dir1's Change event (its path changed) and a click on a folder.
    void driveChanged(const QString& root);
    void folderChanged(const QString& path);
    void folderClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildSortMenu(QAction* sortButton);
    void buildStatusBar();
    void buildLists(QWidget* central);
    void buildSplitter(QWidget* central);
    void buildHiddenControls();

    void relayout();
    void placeLayout();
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

    QMenu* mFILE = nullptr;
    QMenu* mTOOL = nullptr;
    QMenu* mHELP = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction* sortButton_ = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> panels_{};
    QComboBox* Drive1 = nullptr;
    QTreeWidget* Dir1 = nullptr;
    PictureBoxWidget* mSEP = nullptr;
    QListWidget* ListView1 = nullptr;
    PictureBoxWidget* WORKING = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QListWidget* List1 = nullptr;
    PictureBoxWidget* Image1 = nullptr;
    QWidget* player_ = nullptr;

    QList<DriveInfo> drives_;
    QString folderPath_;
    BrowserLayout layout_;
    Splitter splitter_;
    double workingLeft_ = 0;
    bool quitAnnounced_ = false;
    bool shownOnce_ = false;

    // The list's mouse rules.
    bool listClicked_ = false;
    bool listRightClicked_ = false;
    bool rowClicked_ = false;
    QPoint pressPosition_;
};

} // namespace movra
