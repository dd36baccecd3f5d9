/*
 * Builds the browser window in code and turns what the user does with its menus, toolbar, lists
 * and splitter into signals; the scanning, sorting and opening are left to the receivers.
 * Positions live in layout_, in twips: relayout computes them afresh, the splitter edits them, and
 * placeLayout converts them to pixels for the widgets. The folder tree is rebuilt from folderPath_
 * whenever a path is set. Mouse events of the thumbnail list pass through an event filter, which
 * decides when a double click opens recordings.
 */
#include "browser/form5.h"

#include "platform/file_system.h"
#include "platform/picture_box_widget.h"
#include "player/twips.h"
#include "ui/artwork.h"
#include "ui/widget_style.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The key serves four purposes: name of the action, name of its tool button, key of its picture
// and argument of toolbarButtonClicked. Changing one changes what the receivers of the signal see.
struct ToolbarButton {
    QStringView key;
    QStringView caption;
    QStringView toolTip;
};

// In toolbar order; a separator follows t_DESK and t_SORT.
constexpr std::array<ToolbarButton, 8> ToolbarButtons{{
    {u"t_SD", u"ＳＤ検索", u"ＳＤカードを検索します"},
    {u"t_OPEN", u"開く", u"指定した画像を開きます"},
    {u"t_ALL", u"全部開く", u"表示している全ての画像を開きます"},
    {u"t_DESK", u"デスクトップ", u"デスクトップに移動します"},
    {u"t_TOOL", u"詳細設定", u"詳細設定を行います"},
    {u"t_ZOOM", u"サイズ変更", u"サムネイルのサイズを変更します"},
    {u"t_SORT", u"ソートＡ", u"名前の昇順で表示します"},
    {u"t_EXIT", u"終了", u"終了します"},
}};

// key and text make up the entry in the drop-down menu; caption and toolTip go onto the toolbar
// button itself once showSortOrder is told that the order is in force.
struct SortEntry {
    QStringView key;
    QStringView text;
    QStringView caption;
    QStringView toolTip;
};

// Entry k is sort order k + 1.
constexpr std::array<SortEntry, 7> SortEntries{{
    {u"SORT_1", u"Ａ ： 名前昇順", u"ソートＡ", u"名前の昇順で表示します"},
    {u"SORT_2", u"Ｂ ： 名前降順", u"ソートＢ", u"名前の降順で表示します"},
    {u"SORT_3", u"Ｃ ： Ｇ大きい順", u"ソートＣ", u"Ｇセンサー値の大きい順に表示します"},
    {u"SORT_4", u"Ｄ ： Ｇ小さい順", u"ソートＤ", u"Ｇセンサー値の小さい順に表示します"},
    {u"SORT_5", u"Ｅ ： トリガ種類", u"ソートＥ", u"トリガ種類別に表示します"},
    {u"SORT_6", u"Ｆ ： 日付昇順", u"ソートＦ", u"日付の古い順に表示します"},
    {u"SORT_7", u"Ｇ ： 日付降順", u"ソートＧ", u"日付の新しい順に表示します"},
}};

// The status bar's three panels, in twips.
constexpr std::array<int, 3> PanelWidthsTwips{800, 1600, 1600};
// The gap is in pixels while the panel widths above are in twips; placeStartupControls converts
// the widths before adding the two.
constexpr int PanelGapPixels = 2;
constexpr int StatusBarHeightTwips = 285;
constexpr int WorkingHeightTwips = 255;
constexpr int ToolbarIconPixels = 30;
constexpr int SmallIconPixels = 16;
// Tree items carry their full path under PathRole, and thumbnails carry their row's tableIndex
// under TableIndexRole, so neither has to be worked out from the text or the position shown.
constexpr int PathRole = Qt::UserRole;
constexpr int TableIndexRole = Qt::UserRole + 1;

// Paints the picture at both pixel ratios so that Qt has a sharp one for a high-resolution screen.
// paint runs before this returns, so callers may capture locals by reference.
QIcon iconOf(const std::function<QPixmap(qreal)>& paint) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(paint(ratio));
    return icon;
}

// A path as Dir1 keeps it: no trailing '/', except the root itself.
QString folderListForm(const QString& path) {
    // cleanPath also resolves ".." and doubled slashes, so two spellings of a folder compare equal
    // in setFolderListPath: "/a/b/../c/" becomes "/a/c".
    return QDir::cleanPath(path);
}

double twips(int pixels) {
    return static_cast<double>(pixels) * TwipsPerPixel;
}

// The folder list: a tree without branch marks, since every folder above the current one is
// always open and the sub-folders are opened by a double click, not by a mark.
class FolderTree final : public QTreeWidget {
public:
    explicit FolderTree(QWidget* parent)
        : QTreeWidget(parent) {}

protected:
    // Turning off the root decoration affects the top level alone; the empty override keeps the
    // marks and lines off the deeper levels too.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

} // namespace

Form5::Form5(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(u"Form5"_s);
    setWindowTitle(u"movra ビューワーソフト"_s);
    // Palette and font come before the builders, which copy them into the menus and read the
    // button colour for the splitter and the status bar.
    setPalette(artwork::playerPalette());
    setFont(designFont(9));

    buildMenus();
    buildToolbar();
    auto* central = new QWidget(this);
    central->setObjectName(u"centralWidget"_s);
    setCentralWidget(central);
    buildLists(central);
    buildSplitter(central);
    buildStatusBar();
    buildHiddenControls();

    setMinimumSize(form5MinimumWidgetSize());
    resize(form5StartWidgetSize(menuBar()->sizeHint().height()));
    // Runs QMainWindow's own layout now, so that the toolbar, central widget and status bar have
    // the geometry that relayout reads. The resize above does not do it: a hidden window gets its
    // resize event just before it is shown.
    if (layout() != nullptr)
        layout()->activate();
    relayout();
    centreOnScreen(*this);
}

void Form5::buildMenus() {
    auto addItem = [this](QMenu* menu, const QString& name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    mFILE = menuBar()->addMenu(u"ファイル(&F)"_s);
    mFILE->setObjectName(u"mFILE"_s);
    // Leaving by the menu goes through closeEvent, so quitRequested is announced just as for the
    // window's close button.
    connect(addItem(mFILE, u"mEXIT"_s, u"終了(&C)"_s), &QAction::triggered, this, &Form5::close);

    mTOOL = menuBar()->addMenu(u"ツール(&T)"_s);
    mTOOL->setObjectName(u"mTOOL"_s);
    connect(addItem(mTOOL, u"mGETSD"_s, u"ＳＤカード検索(&S)"_s), &QAction::triggered, this,
            &Form5::cardSearchRequested);

    mHELP = menuBar()->addMenu(u"ヘルプ(&H)"_s);
    mHELP->setObjectName(u"mHELP"_s);
    connect(addItem(mHELP, u"mVERSION"_s, u"バージョン情報(&V)"_s), &QAction::triggered, this,
            &Form5::versionRequested);

    for (QMenu* menu : {mFILE, mTOOL, mHELP}) {
        // A menu pops up as a window of its own, and Qt does not pass a parent's palette and font
        // on to windows.
        menu->setPalette(palette());
        menu->setFont(font());
    }
}

void Form5::buildToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(ToolbarIconPixels, ToolbarIconPixels));
    // The toolbar is part of the window, not something the user hides.
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    Toolbar1->toggleViewAction()->setVisible(false);
    setBackground(Toolbar1, QColor(0x22, 0x29, 0x3b));
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    for (const ToolbarButton& button : ToolbarButtons) {
        const QString key = button.key.toString();
        // ImageList2: the button's picture under its own key.
        const QIcon picture = iconOf([&key](qreal ratio) {
            return artwork::toolbarPicture(key, QSize(ToolbarIconPixels, ToolbarIconPixels), ratio);
        });
        QAction* action = Toolbar1->addAction(picture, button.caption.toString());
        action->setObjectName(key);
        action->setToolTip(button.toolTip.toString());
        // The tool button exists only once addAction has created it, so this has to follow the
        // call above.
        Toolbar1->widgetForAction(action)->setObjectName(key);
        // The key is captured by value because the local is gone when the click comes. For t_SORT
        // this is a click on the button's main part; its arrow opens the menu instead.
        connect(action, &QAction::triggered, this,
                [this, key] { Q_EMIT toolbarButtonClicked(key); });
        if (key == u"t_SORT"_s)
            buildSortMenu(action);
        if (key == u"t_DESK"_s || key == u"t_SORT"_s)
            Toolbar1->addSeparator();
    }
}

// Choosing an entry just emits sortMenuChosen. The button's caption stays as it is until
// showSortOrder is called, for which the action is remembered here.
void Form5::buildSortMenu(QAction* sortButton) {
    sortButton_ = sortButton;
    auto* menu = new QMenu(this);
    menu->setObjectName(u"t_SORT_menu"_s);
    menu->setPalette(palette());
    menu->setFont(font());
    for (const SortEntry& entry : SortEntries) {
        const QString key = entry.key.toString();
        QAction* action = menu->addAction(entry.text.toString());
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT sortMenuChosen(key); });
    }
    sortButton->setMenu(menu);
    // Splits the button into a part that triggers the action and an arrow that opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(sortButton)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void Form5::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    // 285 twips are 19 pixels. The height is fixed because the panels and WORKING are placed by
    // hand and would not follow a change.
    StatusBar1->setFixedHeight(twipsToPixels(StatusBarHeightTwips));
    StatusBar1->setSizeGripEnabled(false);
    const QColor face = palette().color(QPalette::Button);
    setBackground(StatusBar1, face);
    setStatusBar(StatusBar1);
    // The panels stand where the window puts them rather than where QStatusBar would, so that
    // WORKING can line up after the third one.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(u"Panel"_s + QString::number(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // The status bar owns the labels as their parent; panels_ only points at them. They have
        // no useful geometry until placeStartupControls runs.
        panels_[i] = panel;
    }

    // WORKING is a child of the status bar, unlike the other controls in layout_, so placeLayout
    // has to shift its position by a different offset.
    WORKING = new PictureBoxWidget(u"WORKING"_s, StatusBar1);
    WORKING->canvas().setBackColor(face);
    WORKING->canvas().setForeColor(palette().color(QPalette::WindowText));
    WORKING->canvas().setFont(designFont(9, true));
    Label1 = new QLabel(WORKING);
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(designFont(9, true));
    Label1->setGeometry(
        QRect(twipsToPixels(1440), twipsToPixels(30), twipsToPixels(495), twipsToPixels(165)));
}

void Form5::buildLists(QWidget* central) {
    Drive1 = new QComboBox(central);
    Drive1->setObjectName(u"Drive1"_s);
    Drive1->setIconSize(QSize(SmallIconPixels, SmallIconPixels));
    // The index is -1 when no drive is chosen, and that is not announced as a change.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Q_EMIT driveChanged(Drive1->itemData(index).toString());
    });

    Dir1 = new FolderTree(central);
    Dir1->setObjectName(u"Dir1"_s);
    Dir1->setHeaderHidden(true);
    Dir1->setRootIsDecorated(false);
    // The user can neither close a branch nor open one by double click; expandAll in
    // fillFolderList still works, as it is called from code.
    Dir1->setItemsExpandable(false);
    Dir1->setExpandsOnDoubleClick(false);
    Dir1->setIndentation(10);
    Dir1->setIconSize(QSize(SmallIconPixels, SmallIconPixels));
    Dir1->setUniformRowHeights(true);
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    Dir1->header()->setStretchLastSection(true);
    // The signal carries no path: a receiver asks selectedFolder, which already gives the clicked
    // row.
    connect(Dir1, &QTreeWidget::itemClicked, this, [this] { Q_EMIT folderClicked(); });
    // The list is rebuilt for the new path, so not while it is still handling the click.
    connect(Dir1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The path is copied out first, since rebuilding the tree deletes the item. With this
        // window as its context, the timer does not fire once the window is gone.
        const QString path = item->data(0, PathRole).toString();
        QTimer::singleShot(0, this, [this, path] { setFolderListPath(path); });
    });

    ListView1 = new QListWidget(central);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setWrapping(true);
    ListView1->setWordWrap(true);
    ListView1->setUniformItemSizes(true);
    ListView1->setSpacing(2);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setDragEnabled(false);
    ListView1->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss them.
    ListView1->viewport()->installEventFilter(this);
}

void Form5::buildSplitter(QWidget* central) {
    mSEP = new PictureBoxWidget(u"mSEP"_s, central);
    mSEP->setCursor(Qt::SplitHCursor);
    colourSplitter(palette().color(QPalette::Button));
    // Any button darkens the bar; only the left one drags it.
    connect(mSEP, &PictureBoxWidget::mousePressed, this,
            [this] { colourSplitter(artwork::splitterDragColour()); });
    connect(mSEP, &PictureBoxWidget::mouseMoved, this, &Form5::splitterMoved);
    connect(mSEP, &PictureBoxWidget::mouseReleased, this, [this] { splitterReleased(); });
}

void Form5::buildHiddenControls() {
    // Command2 and Command3 lie under the toolbar: the toolbar's buttons stand in for them.
    const int top = menuBar()->sizeHint().height();
    Command2 = new QPushButton(u"ＳＤカード検索"_s, this);
    Command2->setObjectName(u"Command2"_s);
    Command2->setGeometry(0, top, twipsToPixels(1365), twipsToPixels(405));
    Command3 = new QPushButton(u"開く"_s, this);
    Command3->setObjectName(u"Command3"_s);
    Command3->setGeometry(twipsToPixels(1350), top, twipsToPixels(945), twipsToPixels(405));
    connect(Command3, &QPushButton::clicked, this, &Form5::openRequested);
    // Created after the toolbar, the two buttons would lie on top of it without being lowered.
    // Command2 is lowered last and ends up at the very bottom.
    Command3->lower();
    Command2->lower();

    List1 = new QListWidget(centralWidget());
    List1->setObjectName(u"List1"_s);
    List1->hide();
    Image1 = new PictureBoxWidget(u"Image1"_s, centralWidget());
    Image1->hide();
}

// Needs the folder list's place in layout_, so a relayout must have run before. It sets
// workingLeft_, which metrics passes on to later relayouts, so WORKING keeps this left edge when
// the window is resized.
void Form5::placeStartupControls() {
    layout_.mSEP = {layout_.Dir1.right(), layout_.Drive1.top, SplitterWidthTwips,
                    layout_.Dir1.height};

    int left = PanelGapPixels;
    // A bar 19 pixels high leaves the panels 15, with 2 pixels above and below.
    const int height = StatusBar1->height() - 2 * PanelGapPixels;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->clear();
        const int width = twipsToPixels(PanelWidthsTwips[i]);
        panels_[i]->setGeometry(left, PanelGapPixels, width, height);
        left += width + PanelGapPixels;
    }

    const BrowserMetrics m = metrics();
    const QLabel* third = panels_[2];
    // m was read before this assignment and still holds the old left edge, so the lines below use
    // the member. The box starts 20 twips after the third panel.
    workingLeft_ = twips(third->x()) + twips(third->width()) + 20;
    layout_.WORKING = {workingLeft_, m.innerHeight - m.workingHeight,
                       m.windowWidth - workingLeft_ - 300, m.workingHeight};
    placeLayout();
}

int Form5::menuBarHeight() const {
    return menuBar()->height();
}

// Measures the window as it is now. The client area excludes the menu bar but includes the toolbar
// and the status bar, so 707 pixels of width give an innerWidth of 10605 twips.
BrowserMetrics Form5::metrics() const {
    BrowserMetrics m;
    m.windowWidth = form5OuterWidthTwips(width());
    m.innerWidth = twips(width());
    m.innerHeight = twips(height() - menuBarHeight());
    m.toolbarHeight = twips(Toolbar1->height());
    m.statusBarHeight = twips(StatusBar1->height());
    // The size hint depends on font and style, not on the geometry an earlier layout gave the
    // combo box.
    m.driveHeight = twips(Drive1->sizeHint().height());
    m.workingLeft = workingLeft_;
    m.workingHeight = WorkingHeightTwips;
    return m;
}

void Form5::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Any resize puts the splitter back to its standard place, because the whole layout is
    // computed anew.
    relayout();
}

void Form5::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The toolbar and the status bar have their final heights once the window is first shown.
    // Coming back from the player is no resize: a dragged splitter stays where it was.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        relayout();
    }
}

void Form5::relayout() {
    layout_ = browserLayout(metrics());
    placeLayout();
}

// Where a container's origin lies in the client area (the window below its menu bar), in
// pixels.
QPoint Form5::clientOffsetOf(const QWidget* container) const {
    // Under a menu bar of 22 pixels and a toolbar of 50, the central widget starts at y = 72 in
    // the window, which gives an offset of 50.
    return container->mapTo(this, QPoint(0, 0)) - QPoint(0, menuBarHeight());
}

void Form5::placeLayout() {
    auto place = [this](QWidget* control, const TwipsRect& at) {
        // layout_ counts from the client area but setGeometry from the parent, so the parent's
        // offset is taken off: a list laid out 50 pixels down goes to y = 0 in a central widget
        // that starts at 50.
        control->setGeometry(at.toPixels().translated(-clientOffsetOf(control->parentWidget())));
    };
    // Dragging calls this for each mouse move; remembering the size means the grip is painted
    // again only when the bar's size really changed.
    const QSize barBefore = mSEP->size();
    place(Drive1, {layout_.Drive1.left, layout_.Drive1.top, layout_.Drive1.width,
                   twips(Drive1->sizeHint().height())});
    place(Dir1, layout_.Dir1);
    place(mSEP, layout_.mSEP);
    place(ListView1, layout_.ListView1);
    place(WORKING, layout_.WORKING);
    // Brings WORKING in front of its siblings in the status bar, the three panels.
    WORKING->raise();
    if (mSEP->size() != barBefore)
        mSEP->setPicture(artwork::splitterGrip(mSEP->size(), devicePixelRatioF()));
}

void Form5::colourSplitter(const QColor& colour) {
    setBackground(mSEP, colour);
}

void Form5::splitterMoved(Qt::MouseButtons buttons, QPointF position) {
    // An exact comparison: holding a second button together with the left one stops the dragging.
    if (buttons != Qt::LeftButton)
        return;
    if (splitter_.moved(layout_, metrics(), position.x()))
        colourSplitter(artwork::splitterDragColour());
    // Needed at a limit too, since the splitter has then moved the bar to its holding place. The
    // folder list and the thumbnails keep their widths until the release.
    placeLayout();
    update();
}

void Form5::splitterReleased() {
    splitter_.released(layout_, metrics());
    colourSplitter(palette().color(QPalette::Button));
    placeLayout();
}

// The thumbnail list is not among the controls disabled here. For a menu it is the title in the
// menu bar that is disabled, so that it cannot be opened.
void Form5::disableBrowsing() {
    Toolbar1->setEnabled(false);
    Drive1->setEnabled(false);
    Dir1->setEnabled(false);
    for (QMenu* menu : {mFILE, mTOOL, mHELP})
        menu->menuAction()->setEnabled(false);
}

// Calls are not counted: one call enables everything again, however often disableBrowsing ran
// before.
void Form5::enableBrowsing() {
    Dir1->setEnabled(true);
    Drive1->setEnabled(true);
    Toolbar1->setEnabled(true);
    for (QMenu* menu : {mFILE, mTOOL, mHELP})
        menu->menuAction()->setEnabled(true);
}

void Form5::setMainWindowsEnabled(bool enabled) {
    setEnabled(enabled);
    // There may be no player window set, in which case just the browser is switched.
    if (player_ != nullptr)
        player_->setEnabled(enabled);
}

// Replaces the list without a driveChanged signal and leaves no drive chosen, so drive() is empty
// afterwards. The copy in drives_ is what driveRootOf searches; the folder tree is not refilled
// here.
void Form5::setDrives(const QList<DriveInfo>& drives) {
    drives_ = drives;
    const QSignalBlocker quiet(Drive1);
    Drive1->clear();
    for (const DriveInfo& drive : drives) {
        const bool removable = drive.removable;
        const QIcon icon = iconOf([removable](qreal ratio) {
            return artwork::driveIcon(removable, QSize(SmallIconPixels, SmallIconPixels), ratio);
        });
        // The user sees the root in its cleaned form, while the item data keeps it exactly as
        // given, which is what setDrive looks up and driveChanged sends.
        Drive1->addItem(icon, folderListForm(drive.root), drive.root);
    }
    // A combo box selects its first item by itself when filled. Undoing that makes the next
    // setDrive a real change of index, even for the first drive; without a change Qt sends no
    // signal.
    Drive1->setCurrentIndex(-1);
}

void Form5::setDrive(const QString& root, DriveChange change) {
    // A root that is not in the list leaves the choice as it was.
    const int index = Drive1->findData(root);
    if (index < 0)
        return;
    // A blocker built on a null pointer blocks nothing, so any change other than Quiet reaches
    // driveChanged.
    const QSignalBlocker quiet(change == DriveChange::Quiet ? Drive1 : nullptr);
    Drive1->setCurrentIndex(index);
}

QString Form5::drive() const {
    return Drive1->currentData().toString();
}

QString Form5::selectedFolder() const {
    const QList<QTreeWidgetItem*> selected = Dir1->selectedItems();
    // A single click moves the selection but not folderPath_, so the two can differ; with nothing
    // selected the folder the tree was built for is the answer.
    return selected.isEmpty() ? folderPath_ : selected.first()->data(0, PathRole).toString();
}

void Form5::setFolderListPath(const QString& path) {
    // A folder that does not exist is ignored: the tree, the path and the listeners see no change.
    if (!folderExists(path))
        return;
    const QString folder = folderListForm(path);
    const bool changed = folder != folderPath_;
    folderPath_ = folder;
    // The tree is refilled even for the same path, which picks up new sub-folders. The signal
    // comes after it, so that a receiver calling selectedFolder gets the new folder.
    fillFolderList();
    if (changed)
        Q_EMIT folderChanged(folderPath_);
}

// Finds the longest drive root that starts the path, "/" if none is longer. The added slash lets
// "/media/card" match the root "/media/card/", while "/media/card2" does not match it.
QString Form5::driveRootOf(const QString& path) const {
    QString best = u"/"_s;
    const QString withSlash = path.endsWith(u'/') ? path : path + u'/';
    for (const DriveInfo& drive : drives_) {
        if (withSlash.startsWith(drive.root) && drive.root.size() > best.size())
            best = drive.root;
    }
    return best;
}

// Like a folder list of old: the drive's root and every folder down to the current one, each
// open, then the current folder's sub-folders, closed.
void Form5::fillFolderList() {
    // Deletes every item, so no pointer to a tree item may be kept across this call.
    Dir1->clear();
    const QString root = folderListForm(driveRootOf(folderPath_));
    QTreeWidgetItem* current = addFolderItem(nullptr, root, root, true);
    // With root "/media/card" and folder "/media/card/A/B" this leaves "/A/B". Skipping empty
    // parts yields A and B, and nothing at all when the folder is the root itself.
    const QString below = folderPath_.mid(root.size());
    QString path = root;
    for (const QString& name : below.split(u'/', Qt::SkipEmptyParts)) {
        path = joinPath(path, name);
        current = addFolderItem(current, name, path, true);
    }
    // Hidden folders stay hidden, as in a file manager; the scan passes them over too.
    const std::optional<QList<FileEntry>> subfolders = listVisibleSubfolders(folderPath_);
    // Without a listing the tree simply ends at the current folder.
    for (const FileEntry& subfolder : subfolders.value_or(QList<FileEntry>()))
        addFolderItem(current, subfolder.name, subfolder.path, false);
    Dir1->expandAll();
    // Making the item current also selects it, so selectedFolder returns the current folder. No
    // itemClicked comes from this, hence no folderClicked.
    Dir1->setCurrentItem(current);
    Dir1->scrollToItem(current);
}

// A null parent makes a top-level item; either way the tree owns it. open chooses the icon only,
// the branch itself is opened by expandAll.
QTreeWidgetItem* Form5::addFolderItem(QTreeWidgetItem* parent, const QString& name,
                                      const QString& path, bool open) {
    auto* item = parent == nullptr ? new QTreeWidgetItem(Dir1) : new QTreeWidgetItem(parent);
    item->setText(0, name);
    // The list is narrow: the whole path is one hover away.
    item->setToolTip(0, path);
    item->setData(0, PathRole, path);
    item->setIcon(0, iconOf([open](qreal ratio) {
                      return artwork::folderIcon(open, QSize(SmallIconPixels, SmallIconPixels),
                                                 ratio);
                  }));
    // Leaves out dragging, dropping and check marks, which a new tree item allows by default.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

PictureBox& Form5::workingBox() {
    return WORKING->canvas();
}

void Form5::clearWorkingBox() {
    PictureBox& canvas = WORKING->canvas();
    // The fill is as high as the status bar, 285 twips, and so covers the full 255 of the box.
    canvas.fillBox({0, 0}, {canvas.scaleWidth(), twips(StatusBar1->height())},
                   palette().color(QPalette::Button));
}

void Form5::clearRecordingRows() {
    ListView1->clear();
}

void Form5::showThumbnails(const QList<ThumbnailRow>& rows, int thumbSize) {
    // Refilling also drops the selection; rows are counted from 0 again for the new page.
    ListView1->clear();
    ListView1->setIconSize(QSize(thumbSize, thumbSize));
    // Room under each picture for a folder name such as 20071103_162240.
    ListView1->setGridSize(QSize(std::max(thumbSize + 28, 112), thumbSize + 40));
    for (const ThumbnailRow& row : rows) {
        auto* item = new QListWidgetItem(row.text, ListView1);
        // A row without a picture still gets its item, with the text alone, so rows and items stay
        // in step.
        if (!row.picture.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(row.picture)));
        item->setData(TableIndexRole, row.tableIndex);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
}

int Form5::recordingRowCount() const {
    return ListView1->count();
}

bool Form5::recordingRowSelected(int row) const {
    const QListWidgetItem* item = ListView1->item(row);
    // A row outside the list has no item and counts as not selected.
    return item != nullptr && item->isSelected();
}

void Form5::selectRecordingRow(int row) {
    // Adds the row to the selection without clearing the others, because the list allows several.
    if (QListWidgetItem* item = ListView1->item(row))
        item->setSelected(true);
}

void Form5::showSortOrder(int order) {
    if (order < 1 || order > static_cast<int>(SortEntries.size()))
        return;
    // Orders count from 1 and the table from 0: order 3 takes entry 2, captioned ソートＣ. An order
    // outside the table leaves the button unchanged.
    const SortEntry& entry = SortEntries[static_cast<std::size_t>(order - 1)];
    sortButton_->setText(entry.caption.toString());
    sortButton_->setToolTip(entry.toolTip.toString());
}

void Form5::closeEvent(QCloseEvent* event) {
    if (!quitAnnounced_) {
        // Set before the signal, because a receiver that closes this window again comes back here;
        // the quit is then not announced twice.
        quitAnnounced_ = true;
        Q_EMIT quitRequested();
    }
    event->accept();
}

bool Form5::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the event, so the list never sees it; everything else goes on to its
    // normal handling.
    if (watched == ListView1->viewport() && listEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The thumbnail list under the mouse: a thumbnail is never dragged anywhere, a left click is
// noted so that only a double click that follows a real click opens, and dragging over the
// empty background lets go of the current row.
bool Form5::listEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pressPosition_ = mouse->position().toPoint();
        // Notes whether the press hit a thumbnail, which the move handler needs to tell a drag of
        // a picture from a drag over the background. The list still gets the press and does its
        // own selecting.
        rowClicked_ = ListView1->itemAt(pressPosition_) != nullptr;
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() != Qt::LeftButton)
            return false;
        if (!rowClicked_) {
            // Clears the current row only; rows that are selected stay selected.
            ListView1->selectionModel()->clearCurrentIndex();
            return false;
        }
        // The move that would start dragging a thumbnail stops here.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The viewport keeps receiving the mouse while a button is held, so a release can lie
        // outside it; such a release does not count as a click.
        const bool inside = ListView1->viewport()->rect().contains(mouse->position().toPoint());
        if (inside && mouse->button() == Qt::LeftButton)
            listClicked_ = true;
        if (inside && mouse->button() == Qt::RightButton)
            listRightClicked_ = true;
        rowClicked_ = false;
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // Qt sends press, release, double click, release, so the first release has normally set
        // the flag by now. Opening does not depend on a thumbnail lying under the pointer.
        if (listClicked_)
            Q_EMIT openRequested();
        listClicked_ = false;
        listRightClicked_ = false;
        return false;
    }
    default:
        return false;
    }
}

} // namespace movra
