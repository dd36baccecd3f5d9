#include "windows/browser_window.h"

#include "browser/thumbnail_list.h"
#include "platform/file_system.h"
#include "rendering/marks.h"
#include "rendering/progress_box.h"
#include "rendering/twips.h"
#include "widgets/accessible_widgets.h"
#include "widgets/artwork.h"
#include "widgets/button_keys.h"
#include "widgets/list_controls.h"
#include "widgets/picture_box_widget.h"
#include "widgets/timeline_strip.h"
#include "widgets/widget_style.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringView>
#include <QStyleOptionComplex>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

struct ToolbarButton {
    ToolbarCommand command;
    QStringView name;    // the button's object name, which also picks its picture
    const char* caption; // translated where it is shown
    const char* toolTip;
};

// In toolbar order; a separator follows the desktop button and the sort button.
constexpr std::array<ToolbarButton, 8> ToolbarButtons{{
    {ToolbarCommand::SearchCard, u"t_SD", QT_TRANSLATE_NOOP("movra::BrowserWindow", "ＳＤ検索"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ＳＤカードを検索します")},
    {ToolbarCommand::OpenSelected, u"t_OPEN", QT_TRANSLATE_NOOP("movra::BrowserWindow", "開く"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "指定した画像を開きます")},
    {ToolbarCommand::OpenAll, u"t_ALL", QT_TRANSLATE_NOOP("movra::BrowserWindow", "全部開く"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "表示している全ての画像を開きます")},
    {ToolbarCommand::ShowDesktop, u"t_DESK",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "デスクトップ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "デスクトップに移動します")},
    {ToolbarCommand::OpenSettings, u"t_TOOL", QT_TRANSLATE_NOOP("movra::BrowserWindow", "詳細設定"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "詳細設定を行います")},
    {ToolbarCommand::NextThumbSize, u"t_ZOOM",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "サイズ変更"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "サムネイルのサイズを変更します")},
    {ToolbarCommand::Sort, u"t_SORT", QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＡ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "名前の昇順で表示します")},
    {ToolbarCommand::Exit, u"t_EXIT", QT_TRANSLATE_NOOP("movra::BrowserWindow", "終了"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "終了します")},
}};

struct SortEntry {
    SortOrder order;
    QStringView name; // the menu entry's object name
    const char* text; // the texts are translated where they are shown
    const char* caption;
    const char* toolTip;
};

// In menu order, which is the order of the numbers: entry k is sort order k + 1.
constexpr std::array<SortEntry, 7> SortEntries{{
    {SortOrder::NameAscending, u"SORT_1",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ａ ： 名前昇順"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＡ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "名前の昇順で表示します")},
    {SortOrder::NameDescending, u"SORT_2",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｂ ： 名前降順"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＢ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "名前の降順で表示します")},
    {SortOrder::PeakGDescending, u"SORT_3",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｃ ： Ｇ大きい順"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＣ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｇセンサー値の大きい順に表示します")},
    {SortOrder::PeakGAscending, u"SORT_4",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｄ ： Ｇ小さい順"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＤ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｇセンサー値の小さい順に表示します")},
    {SortOrder::TriggerKind, u"SORT_5",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｅ ： トリガ種類"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＥ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "トリガ種類別に表示します")},
    {SortOrder::DateAscending, u"SORT_6",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｆ ： 日付昇順"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＦ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "日付の古い順に表示します")},
    {SortOrder::DateDescending, u"SORT_7",
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "Ｇ ： 日付降順"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "ソートＧ"),
     QT_TRANSLATE_NOOP("movra::BrowserWindow", "日付の新しい順に表示します")},
}};

// The status bar's three panels, in twips.
constexpr std::array<int, 3> PanelWidthsTwips{800, 1600, 1600};
constexpr int PanelGapPixels = 2;
// The most recordings a list is sized for: more than the largest card holds.
constexpr int LongestListCount = 99999;
constexpr int StatusBarHeightTwips = 285;
constexpr int ProgressHeightTwips = 255;
constexpr int ToolbarIconPixels = 30;
constexpr int SmallIconPixels = 16;
constexpr int PathRole = Qt::UserRole;
constexpr int TableIndexRole = Qt::UserRole + 1;
// The row's picture as the thumbnails were drawn, before any problem mark.
constexpr int PictureRole = Qt::UserRole + 2;
// What the row says of its recording when the card check found nothing (ThumbnailRow::notice).
constexpr int NoticeRole = Qt::UserRole + 3;

QIcon iconOf(const std::function<QPixmap(qreal)>& paint) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(paint(ratio));
    return icon;
}

// A path as the folder list keeps it: no trailing '/', except the root itself.
QString folderListForm(const QString& path) {
    return QDir::cleanPath(path);
}

double twips(int pixels) {
    return static_cast<double>(pixels) * TwipsPerPixel;
}

// The folder list: a tree without branch marks, since every folder above the current one is
// always open and the sub-folders are opened by a double click, not by a mark.
// The folder list's one column is as wide as its longest name, and never narrower than the list:
// a name is never cut short, a list too narrow for one scrolls sideways, and the column grows
// with the list when the splitter widens it.
class FolderTree final : public QTreeWidget {
public:
    explicit FolderTree(QWidget* parent)
        : QTreeWidget(parent) {
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        header()->setStretchLastSection(false);
        header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    }

protected:
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void resizeEvent(QResizeEvent* event) override {
        QTreeWidget::resizeEvent(event);
        header()->setMinimumSectionSize(viewport()->width());
    }
};

// Frames the toolbar button that has the keyboard's focus in the highlight colour: the style's own
// focus mark is too faint on the dark toolbar to be found.
class FocusFrameStyle final : public QProxyStyle {
public:
    explicit FocusFrameStyle(QObject* owner) { setParent(owner); }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ToolButton || !(option->state & State_HasFocus))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 4, 4);
        painter->restore();
    }
};

// The thumbnail list: says so when it has no row, unless a listing is still being made.
class ThumbnailListWidget final : public QListWidget {
public:
    explicit ThumbnailListWidget(QWidget* parent)
        : QListWidget(parent) {}

    void setEmptyText(const QString& text) {
        if (text == emptyText_)
            return;
        emptyText_ = text;
        viewport()->update();
    }
    QString emptyText() const { return count() == 0 ? emptyText_ : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QListWidget::paintEvent(event);
        const QString text = emptyText();
        if (text.isEmpty())
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(viewport()->rect(), Qt::AlignCenter, text);
    }

private:
    QString emptyText_;
};

} // namespace

BrowserWindow::BrowserWindow(FileSystem& files, QWidget* parent)
    : QMainWindow(parent)
    , files_(files) {
    setObjectName(u"Form5"_s);
    setWindowTitle(tr("movra — 記録の一覧"));
    setPalette(artwork::playerPalette());
    setFont(designFont(9));

    buildMenus();
    buildToolbar();
    auto* central = new QWidget(this);
    central->setObjectName(u"centralWidget"_s);
    setCentralWidget(central);
    buildLists(central);
    buildListControls(central);
    buildSplitter(central);
    buildStatusBar();
    setKeyboardOrder();

    setMinimumSize(browserMinimumWidgetSize());
    resize(browserStartWidgetSize(menuBar()->sizeHint().height()));
    if (layout() != nullptr)
        layout()->activate();
    relayout();
    centreOnScreen(*this);
}

void BrowserWindow::buildMenus() {
    auto addItem = [](QMenu* menu, const QString& name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    fileMenu_ = menuBar()->addMenu(tr("ファイル(&F)"));
    fileMenu_->setObjectName(u"mFILE"_s);
    addCommandItem(fileMenu_, u"mOPEN"_s, tr("開く(&O)"), ToolbarCommand::OpenSelected,
                   QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommandItem(fileMenu_, u"mALL"_s, tr("全部開く(&A)"), ToolbarCommand::OpenAll,
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addCommandItem(fileMenu_, u"mDESK"_s, tr("デスクトップ(&D)"), ToolbarCommand::ShowDesktop,
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    fileMenu_->addSeparator();
    QAction* exit = addItem(fileMenu_, u"mEXIT"_s, tr("終了(&C)"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, [this] {
        if (fileMenu_->menuAction()->isEnabled())
            close();
    });

    toolMenu_ = menuBar()->addMenu(tr("ツール(&T)"));
    toolMenu_->setObjectName(u"mTOOL"_s);
    QAction* cardSearch = addItem(toolMenu_, u"mGETSD"_s, tr("ＳＤカード検索(&S)"));
    cardSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(cardSearch, &QAction::triggered, this, [this] {
        if (toolMenu_->menuAction()->isEnabled())
            Q_EMIT cardSearchRequested();
    });
    addCommandItem(toolMenu_, u"mSETTINGS"_s, tr("詳細設定(&P)…"), ToolbarCommand::OpenSettings,
                   QKeySequence(Qt::CTRL | Qt::Key_P));
    toolMenu_->addSeparator();
    connect(addItem(toolMenu_, u"mCHECK"_s, tr("カードを点検(&C)…")), &QAction::triggered, this,
            &BrowserWindow::cardCheckRequested);
    connect(addItem(toolMenu_, u"mBACKUP"_s, tr("カードをバックアップ(&B)…")), &QAction::triggered,
            this, &BrowserWindow::cardBackupRequested);
    toolMenu_->addSeparator();
    addCommandItem(toolMenu_, u"mZOOM"_s, tr("サイズ変更(&Z)"), ToolbarCommand::NextThumbSize,
                   QKeySequence(Qt::CTRL | Qt::Key_T));
    sizeMenu_ = toolMenu_->addMenu(tr("サムネイルのサイズ(&N)"));
    sizeMenu_->setObjectName(u"mZOOMSIZE"_s);
    sizeMenu_->menuAction()->setObjectName(u"mZOOMSIZE"_s);
    sortMenu_ = toolMenu_->addMenu(tr("ソート(&O)"));
    sortMenu_->setObjectName(u"mSORT"_s);
    sortMenu_->menuAction()->setObjectName(u"mSORT"_s);

    helpMenu_ = menuBar()->addMenu(tr("ヘルプ(&H)"));
    helpMenu_->setObjectName(u"mHELP"_s);
    connect(addItem(helpMenu_, u"mVERSION"_s, tr("バージョン情報(&V)")), &QAction::triggered, this,
            &BrowserWindow::versionRequested);

    for (QMenu* menu : {fileMenu_, toolMenu_, sortMenu_, sizeMenu_, helpMenu_}) {
        menu->setPalette(palette());
        menu->setFont(font());
    }
}

// A toolbar command in a menu, with its shortcut. A shortcut reaches its item even while the
// menu above it is greyed out (a scan runs), so the item asks the menu first.
void BrowserWindow::addCommandItem(QMenu* menu, const QString& name, const QString& text,
                                   ToolbarCommand command, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, menu, command] {
        if (menu->menuAction()->isEnabled())
            Q_EMIT toolbarCommand(command);
    });
}

void BrowserWindow::buildToolbar() {
    focusFrameStyle_ = new FocusFrameStyle(this);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(u"Toolbar1"_s);
    setAccessibleContainerRole(toolbar_, QAccessible::ToolBar);
    // The toolbar's own button for what does not fit: hidden, as everything fits.
    if (auto* extension = toolbar_->findChild<QWidget*>(u"qt_toolbar_ext_button"_s))
        keepOffAccessibility(extension);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(ToolbarIconPixels, ToolbarIconPixels));
    // The toolbar is part of the window, not something the user hides.
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->toggleViewAction()->setVisible(false);
    setBackground(toolbar_, QColor(0x22, 0x29, 0x3b));
    addToolBar(Qt::TopToolBarArea, toolbar_);

    for (const ToolbarButton& button : ToolbarButtons) {
        const QString name = button.name.toString();
        const QIcon picture = iconOf([&button](qreal ratio) {
            return artwork::toolbarPicture(button.command,
                                           QSize(ToolbarIconPixels, ToolbarIconPixels), ratio);
        });
        QAction* action = toolbar_->addAction(picture, tr(button.caption));
        action->setObjectName(name);
        action->setToolTip(tr(button.toolTip));
        QWidget* buttonWidget = toolbar_->widgetForAction(action);
        buttonWidget->setObjectName(name);
        // Reached with Tab, pressed with Space or Enter: the toolbar needs no mouse.
        buttonWidget->setFocusPolicy(Qt::TabFocus);
        buttonWidget->setStyle(focusFrameStyle_);
        toolbarButtons_.append(buttonWidget);
        const ToolbarCommand command = button.command;
        connect(action, &QAction::triggered, this,
                [this, command] { Q_EMIT toolbarCommand(command); });
        if (command == ToolbarCommand::Sort)
            buildSortMenu(action);
        if (command == ToolbarCommand::NextThumbSize)
            buildSizeMenu(action);
        if (command == ToolbarCommand::ShowDesktop || command == ToolbarCommand::Sort)
            toolbar_->addSeparator();
    }
}

void BrowserWindow::buildSortMenu(QAction* sortButton) {
    sortButton_ = sortButton;
    auto* menu = new QMenu(this);
    menu->setObjectName(u"t_SORT_menu"_s);
    menu->setPalette(palette());
    menu->setFont(font());
    for (const SortEntry& entry : SortEntries) {
        QAction* action = menu->addAction(tr(entry.text));
        action->setObjectName(entry.name.toString());
        // Ctrl+1 to Ctrl+7, in the order of the menu; the tool menu lists the same entries.
        const auto digit = static_cast<Qt::Key>(Qt::Key_1 + sortOrderNumber(entry.order) - 1);
        action->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, digit)));
        sortMenu_->addAction(action);
        const SortOrder order = entry.order;
        connect(action, &QAction::triggered, this, [this, order] {
            if (toolMenu_->menuAction()->isEnabled() && toolbar_->isEnabled())
                Q_EMIT sortChosen(order);
        });
    }
    sortButton->setMenu(menu);
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(sortButton)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

// The size button's drop-down menu, which the tool menu lists too: every thumbnail size, the one
// shown marked. A choice that arrives while the list is busy is dropped and the mark stays.
void BrowserWindow::buildSizeMenu(QAction* sizeButton) {
    auto* menu = new QMenu(this);
    menu->setObjectName(u"t_ZOOM_menu"_s);
    menu->setPalette(palette());
    menu->setFont(font());
    sizeChoices_ = new QActionGroup(this);
    sizeChoices_->setExclusive(true);
    for (const int size : ThumbnailSizes) {
        QAction* action = menu->addAction(tr("%1 ピクセル").arg(size));
        action->setObjectName(u"ZOOM_%1"_s.arg(size));
        action->setCheckable(true);
        action->setChecked(size == shownThumbSize_);
        action->setData(size);
        sizeChoices_->addAction(action);
        sizeMenu_->addAction(action);
        connect(action, &QAction::triggered, this, [this, size] {
            if (toolMenu_->menuAction()->isEnabled() && toolbar_->isEnabled())
                Q_EMIT thumbSizeChosen(size);
            showThumbSize(shownThumbSize_);
        });
    }
    sizeButton->setMenu(menu);
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(sizeButton)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void BrowserWindow::showThumbSize(int thumbSize) {
    shownThumbSize_ = thumbSize;
    for (QAction* action : sizeChoices_->actions())
        action->setChecked(action->data().toInt() == thumbSize);
}

void BrowserWindow::buildStatusBar() {
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(u"StatusBar1"_s);
    statusBar_->setFixedHeight(twipsToPixels(StatusBarHeightTwips));
    statusBar_->setSizeGripEnabled(false);
    const QColor face = palette().color(QPalette::Button);
    setBackground(statusBar_, face);
    setStatusBar(statusBar_);
    setAccessibleContainerRole(statusBar_, QAccessible::StatusBar);
    // The panels stand where the window puts them rather than where QStatusBar would, so that
    // the progress box can line up after the third one.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* panel = new QLabel(statusBar_);
        panel->setObjectName(u"Panel"_s + QString::number(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // The panels are as high as the design's status bar; a smaller font fits them whole.
        panel->setFont(designFont(8));
        panels_[i] = panel;
    }

    progressBox_ = new PictureBoxWidget(u"WORKING"_s, statusBar_);
    progressBox_->canvas().setBackColor(face);
    progressBox_->canvas().setForeColor(palette().color(QPalette::WindowText));
    progressBox_->canvas().setFont(designFont(9, true));
    progressBox_->setAccessibleRole(QAccessible::ProgressBar);
    progressBox_->setAccessibleName(tr("進み具合"));
    markNoProgress(progressBox_->canvas());
    // The progress box's caption stays empty: the progress is drawn on the box itself.
    auto* caption = new QLabel(progressBox_);
    keepOffAccessibility(caption);
    caption->setObjectName(u"Label1"_s);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(designFont(9, true));
    caption->setGeometry(
        QRect(twipsToPixels(1440), twipsToPixels(30), twipsToPixels(495), twipsToPixels(165)));
}

void BrowserWindow::buildLists(QWidget* central) {
    driveBox_ = new QComboBox(central);
    driveBox_->setObjectName(u"Drive1"_s);
    driveBox_->setAccessibleName(tr("ドライブ"));
    labelForAccessibility(driveBox_, tr("ドライブ"));
    driveBox_->setIconSize(QSize(SmallIconPixels, SmallIconPixels));
    connect(driveBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Q_EMIT driveChanged(driveBox_->itemData(index).toString());
    });

    folderTree_ = new FolderTree(central);
    folderTree_->setObjectName(u"Dir1"_s);
    folderTree_->setAccessibleName(tr("フォルダ"));
    folderTree_->setHeaderHidden(true);
    folderTree_->setRootIsDecorated(false);
    folderTree_->setItemsExpandable(false);
    folderTree_->setExpandsOnDoubleClick(false);
    folderTree_->setIndentation(10);
    folderTree_->setIconSize(QSize(SmallIconPixels, SmallIconPixels));
    folderTree_->setUniformRowHeights(true);
    folderTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(folderTree_, &QTreeWidget::itemClicked, this, [this] { Q_EMIT folderClicked(); });
    // The list is rebuilt for the new path, so not while it is still handling the click.
    connect(folderTree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString path = item->data(0, PathRole).toString();
        QTimer::singleShot(0, this, [this, path] { setFolderListPath(path); });
    });

    thumbnailList_ = new ThumbnailListWidget(central);
    thumbnailList_->setObjectName(u"ListView1"_s);
    thumbnailList_->setAccessibleName(tr("記録の一覧"));
    thumbnailList_->setViewMode(QListView::IconMode);
    thumbnailList_->setMovement(QListView::Static);
    thumbnailList_->setResizeMode(QListView::Adjust);
    thumbnailList_->setFlow(QListView::LeftToRight);
    thumbnailList_->setWrapping(true);
    thumbnailList_->setWordWrap(true);
    thumbnailList_->setUniformItemSizes(true);
    thumbnailList_->setSpacing(2);
    thumbnailList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    thumbnailList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    thumbnailList_->setDragEnabled(false);
    thumbnailList_->setDragDropMode(QAbstractItemView::NoDragDrop);
    thumbnailList_->viewport()->installEventFilter(this);
    thumbnailList_->installEventFilter(this);
    folderTree_->installEventFilter(this);
    connect(thumbnailList_, &QListWidget::itemSelectionChanged, this,
            &BrowserWindow::showListSummary);
    showEmptyListText(true);
}

// Above the thumbnails the timeline and the filter row, under them the page bar.
void BrowserWindow::buildListControls(QWidget* central) {
    timeline_ = new TimelineStrip(central);
    filterRow_ = new FilterRow(central);
    pageBar_ = new PageBar(central);
    for (QWidget* control : {static_cast<QWidget*>(timeline_), static_cast<QWidget*>(filterRow_),
                             static_cast<QWidget*>(pageBar_)})
        control->setAutoFillBackground(true);
    connect(timeline_, &TimelineStrip::filterRequested, this, &BrowserWindow::filterChosen);
    connect(filterRow_, &FilterRow::filterChanged, this, &BrowserWindow::filterTyped);
    connect(filterRow_, &FilterRow::heightChanged, this, &BrowserWindow::placeThumbnailArea);
    connect(pageBar_, &PageBar::pageRequested, this, &BrowserWindow::pageRequested);
    pageBar_->setPage(1, 0);
}

void BrowserWindow::buildSplitter(QWidget* central) {
    splitterBar_ = new PictureBoxWidget(u"mSEP"_s, central);
    splitterBar_->setCursor(Qt::SplitHCursor);
    colourSplitter(palette().color(QPalette::Button));
    // Any button darkens the bar; only the left one drags it.
    connect(splitterBar_, &PictureBoxWidget::mousePressed, this,
            [this] { colourSplitter(artwork::splitterDragColour()); });
    connect(splitterBar_, &PictureBoxWidget::mouseMoved, this, &BrowserWindow::splitterMoved);
    connect(splitterBar_, &PictureBoxWidget::mouseReleased, this, [this] { splitterReleased(); });
    // The keyboard's way to the same: Tab to the bar, then the left and right arrows.
    splitterBar_->setFocusPolicy(Qt::TabFocus);
    splitterBar_->setAccessibleName(tr("フォルダと記録の区切り"));
    splitterBar_->setAccessibleDescription(tr("左右の矢印キーで幅を変えます"));
    splitterBar_->setAccessibleRole(QAccessible::Splitter);
    splitterBar_->installEventFilter(this);
}

// Tab goes along the toolbar, then the drive list, the folder list, the splitter bar, the
// timeline, the filter row, the thumbnails and the page bar.
void BrowserWindow::setKeyboardOrder() {
    for (QWidget* button : std::as_const(toolbarButtons_))
        button->installEventFilter(this);
    QList<QWidget*> order = toolbarButtons_;
    order << driveBox_ << folderTree_ << splitterBar_ << timeline_;
    for (const char* name :
         {"FilterFrom", "FilterTo", "FilterKind", "FilterMinPeak", "FilterClear"})
        order << filterRow_->findChild<QWidget*>(QLatin1StringView(name));
    order << thumbnailList_;
    for (const char* name : {"PagePrevious", "PageNext"})
        order << pageBar_->findChild<QWidget*>(QLatin1StringView(name));
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// A panel's design width, or more where its longest text needs it (the English texts are
// longer than the Japanese ones the design was drawn for): the count of a list as long as a card
// could hold, and of a whole page selected.
int BrowserWindow::panelWidth(std::size_t panel) const {
    const int designWidth = twipsToPixels(PanelWidthsTwips[panel]);
    QString longest;
    if (panel == 0)
        longest = tr("%n件", nullptr, LongestListCount);
    else if (panel == 2)
        longest = tr("%1件選択").arg(MaxThumbnails);
    if (longest.isEmpty())
        return designWidth;
    const QLabel* label = panels_[panel];
    const int frame = label->width() - label->contentsRect().width();
    return std::max(designWidth, label->fontMetrics().horizontalAdvance(longest) + frame + 6);
}

void BrowserWindow::placeStartupControls() {
    layout_.splitterBar = {layout_.folderTree.right(), layout_.driveList.top, SplitterWidthTwips,
                           layout_.folderTree.height};

    int left = PanelGapPixels;
    const int height = statusBar_->height() - 2 * PanelGapPixels;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->clear();
        const int width = panelWidth(i);
        panels_[i]->setGeometry(left, PanelGapPixels, width, height);
        left += width + PanelGapPixels;
    }

    const BrowserMetrics m = metrics();
    const QLabel* third = panels_[2];
    progressLeft_ = twips(third->x()) + twips(third->width()) + 20;
    layout_.progressBox = {progressLeft_, m.innerHeight - m.progressHeight,
                           m.windowWidth - progressLeft_ - 300, m.progressHeight};
    placeLayout();
}

int BrowserWindow::menuBarHeight() const {
    return menuBar()->height();
}

BrowserMetrics BrowserWindow::metrics() const {
    BrowserMetrics m;
    m.windowWidth = browserOuterWidthTwips(width());
    m.innerWidth = twips(width());
    m.innerHeight = twips(height() - menuBarHeight());
    m.toolbarHeight = twips(toolbar_->height());
    m.statusBarHeight = twips(statusBar_->height());
    m.driveHeight = twips(driveBox_->sizeHint().height());
    m.progressLeft = progressLeft_;
    m.progressHeight = ProgressHeightTwips;
    return m;
}

void BrowserWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    relayout();
}

void BrowserWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The toolbar and the status bar have their final heights once the window is first shown.
    // Coming back from the player is no resize: a dragged splitter stays where it was.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        relayout();
    }
}

void BrowserWindow::relayout() {
    layout_ = browserLayout(metrics());
    placeLayout();
}

// Where a container's origin lies in the client area (the window below its menu bar), in
// pixels.
QPoint BrowserWindow::clientOffsetOf(const QWidget* container) const {
    return container->mapTo(this, QPoint(0, 0)) - QPoint(0, menuBarHeight());
}

void BrowserWindow::placeLayout() {
    auto place = [this](QWidget* control, const TwipsBox& at) {
        control->setGeometry(
            twipsEdgesToPixels(at).translated(-clientOffsetOf(control->parentWidget())));
    };
    const QSize barBefore = splitterBar_->size();
    place(driveBox_, {layout_.driveList.left, layout_.driveList.top, layout_.driveList.width,
                      twips(driveBox_->sizeHint().height())});
    place(folderTree_, layout_.folderTree);
    place(splitterBar_, layout_.splitterBar);
    placeThumbnailArea();
    place(progressBox_, layout_.progressBox);
    progressBox_->raise();
    if (splitterBar_->size() != barBefore)
        splitterBar_->setPicture(artwork::splitterGrip(splitterBar_->size(), devicePixelRatioF()));
}

// The thumbnails' place holds, from the top, the timeline, the filter row, the thumbnails and,
// when the list is longer than one page, the page bar.
void BrowserWindow::placeThumbnailArea() {
    const QRect area = twipsEdgesToPixels(layout_.thumbnailList)
                           .translated(-clientOffsetOf(thumbnailList_->parentWidget()));
    const int timelineHeight = timeline_->sizeHint().height();
    // A reason under the filter's fields may wrap onto a second line in a narrow window.
    const int filterHeight = filterRow_->hasHeightForWidth()
                                 ? filterRow_->heightForWidth(area.width())
                                 : filterRow_->sizeHint().height();
    const int pageHeight = pageBar_->isHidden() ? 0 : pageBar_->sizeHint().height();
    const int noticeHeight =
        noticeBar_ == nullptr || noticeBar_->isHidden() ? 0 : noticeBar_->sizeHint().height();
    int top = area.top();
    timeline_->setGeometry(area.left(), top, area.width(), timelineHeight);
    top += timelineHeight;
    filterRow_->setGeometry(area.left(), top, area.width(), filterHeight);
    top += filterHeight;
    const int listHeight = std::max(0, area.bottom() + 1 - top - pageHeight - noticeHeight);
    thumbnailList_->setGeometry(area.left(), top, area.width(), listHeight);
    pageBar_->setGeometry(area.left(), top + listHeight, area.width(), pageHeight);
    if (noticeHeight > 0)
        noticeBar_->setGeometry(area.left(), top + listHeight + pageHeight, area.width(),
                                noticeHeight);
}

void BrowserWindow::holdNoticeBar(QWidget* bar) {
    noticeBar_ = bar;
    bar->installEventFilter(this);
    placeThumbnailArea();
}

void BrowserWindow::colourSplitter(const QColor& colour) {
    setBackground(splitterBar_, colour);
}

void BrowserWindow::splitterMoved(Qt::MouseButtons buttons, QPointF position) {
    if (buttons != Qt::LeftButton)
        return;
    if (splitter_.moved(layout_, metrics(), position.x()))
        colourSplitter(artwork::splitterDragColour());
    placeLayout();
    update();
}

// An arrow key moves the bar by one step, as a drag by that much and a release would.
bool BrowserWindow::splitterKeyPressed(const QKeyEvent& key) {
    if (key.modifiers() != Qt::NoModifier ||
        (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right))
        return false;
    const double step = key.key() == Qt::Key_Left ? -SplitterKeyStepTwips : SplitterKeyStepTwips;
    splitter_.moved(layout_, metrics(), layout_.splitterBar.width / 2 + step);
    splitterReleased();
    colourSplitter(artwork::splitterDragColour());
    return true;
}

void BrowserWindow::splitterReleased() {
    splitter_.released(layout_, metrics());
    colourSplitter(palette().color(QPalette::Button));
    placeLayout();
}

void BrowserWindow::disableBrowsing() {
    // While a listing is made the list is empty for a moment; it has not found nothing yet.
    showEmptyListText(false);
    toolbar_->setEnabled(false);
    driveBox_->setEnabled(false);
    folderTree_->setEnabled(false);
    for (QMenu* menu : {fileMenu_, toolMenu_, helpMenu_})
        menu->menuAction()->setEnabled(false);
}

void BrowserWindow::enableBrowsing() {
    folderTree_->setEnabled(true);
    driveBox_->setEnabled(true);
    toolbar_->setEnabled(true);
    for (QMenu* menu : {fileMenu_, toolMenu_, helpMenu_})
        menu->menuAction()->setEnabled(true);
    showEmptyListText(true);
}

// An empty list says whether the folder holds no recording or the filter lets none through.
void BrowserWindow::showEmptyListText(bool shown) {
    emptyTextShown_ = shown;
    const bool filteredOut = listPage_.total > 0 && listPage_.listed == 0;
    const QString text = filteredOut ? tr("条件に合う記録がありません") : tr("記録がありません");
    static_cast<ThumbnailListWidget*>(thumbnailList_)->setEmptyText(shown ? text : QString());
}

QString BrowserWindow::emptyListText() const {
    return static_cast<const ThumbnailListWidget*>(thumbnailList_)->emptyText();
}

// The status bar: how many recordings the list holds (on every page, as the filter row counts
// them), the folder they come from, and how many are selected.
void BrowserWindow::showListSummary() {
    const auto selected = thumbnailList_->selectedItems().size();
    panels_[0]->setText(tr("%n件", nullptr, int(listPage_.listed)));
    const QString folder = selectedFolder();
    const QString name = QDir(folder).dirName().isEmpty() ? folder : QDir(folder).dirName();
    panels_[1]->setText(panels_[1]->fontMetrics().elidedText(
        name, Qt::ElideMiddle, std::max(0, panels_[1]->contentsRect().width() - 4)));
    panels_[1]->setToolTip(folder);
    panels_[2]->setText(selected > 0 ? tr("%1件選択").arg(selected) : QString());
    // An empty panel says nothing to a screen reader.
    keepOffAccessibility(panels_[2], selected == 0);
}

void BrowserWindow::setMainWindowsEnabled(bool enabled) {
    setEnabled(enabled);
    if (player_ != nullptr)
        player_->setEnabled(enabled);
}

void BrowserWindow::setDrives(const QList<DriveInfo>& drives) {
    drives_ = drives;
    const QSignalBlocker quiet(driveBox_);
    driveBox_->clear();
    for (const DriveInfo& drive : drives) {
        const bool removable = drive.removable;
        const QIcon icon = iconOf([removable](qreal ratio) {
            return artwork::driveIcon(removable, QSize(SmallIconPixels, SmallIconPixels), ratio);
        });
        driveBox_->addItem(icon, folderListForm(drive.root), drive.root);
    }
    driveBox_->setCurrentIndex(-1);
}

void BrowserWindow::setDrive(const QString& root, DriveChange change) {
    const int index = driveBox_->findData(root);
    if (index < 0)
        return;
    const QSignalBlocker quiet(change == DriveChange::Quiet ? driveBox_ : nullptr);
    driveBox_->setCurrentIndex(index);
}

QString BrowserWindow::drive() const {
    return driveBox_->currentData().toString();
}

QString BrowserWindow::selectedFolder() const {
    const QList<QTreeWidgetItem*> selected = folderTree_->selectedItems();
    return selected.isEmpty() ? folderPath_ : selected.first()->data(0, PathRole).toString();
}

void BrowserWindow::setFolderListPath(const QString& path) {
    if (!folderExists(files_, path))
        return;
    const QString folder = folderListForm(path);
    const bool changed = folder != folderPath_;
    folderPath_ = folder;
    fillFolderList();
    if (changed)
        Q_EMIT folderChanged(folderPath_);
}

QString BrowserWindow::driveRootOf(const QString& path) const {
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
void BrowserWindow::fillFolderList() {
    folderTree_->clear();
    const QString root = folderListForm(driveRootOf(folderPath_));
    QTreeWidgetItem* current = addFolderItem(nullptr, root, root, true);
    const QString below = folderPath_.mid(root.size());
    QString path = root;
    for (const QString& name : below.split(u'/', Qt::SkipEmptyParts)) {
        path = joinPath(path, name);
        current = addFolderItem(current, name, path, true);
    }
    // Hidden folders stay hidden, as in a file manager; the scan passes them over too.
    const std::optional<QList<FileEntry>> subfolders = listVisibleSubfolders(files_, folderPath_);
    for (const FileEntry& subfolder : subfolders.value_or(QList<FileEntry>()))
        addFolderItem(current, subfolder.name, subfolder.path, false);
    folderTree_->expandAll();
    folderTree_->setCurrentItem(current);
    folderTree_->scrollToItem(current);
}

QTreeWidgetItem* BrowserWindow::addFolderItem(QTreeWidgetItem* parent, const QString& name,
                                              const QString& path, bool open) {
    auto* item = parent == nullptr ? new QTreeWidgetItem(folderTree_) : new QTreeWidgetItem(parent);
    item->setText(0, name);
    // The list is narrow: the whole path is one hover away.
    item->setToolTip(0, path);
    item->setData(0, PathRole, path);
    item->setIcon(0, iconOf([open](qreal ratio) {
                      return artwork::folderIcon(open, QSize(SmallIconPixels, SmallIconPixels),
                                                 ratio);
                  }));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

PictureBox& BrowserWindow::progressBox() {
    return progressBox_->canvas();
}

void BrowserWindow::clearProgressBox() {
    PictureBox& canvas = progressBox_->canvas();
    markNoProgress(canvas);
    canvas.fillBox({0, 0}, {canvas.scaleWidth(), twips(statusBar_->height())},
                   palette().color(QPalette::Button));
}

void BrowserWindow::clearRecordingRows() {
    thumbnailList_->clear();
    showListSummary();
}

void BrowserWindow::showListPage(const ListPage& page) {
    listPage_ = page;
    showEmptyListText(emptyTextShown_);
    const bool barShown = !pageBar_->isHidden();
    pageBar_->setPage(page.page, page.listed);
    filterRow_->setCounts(page.listed, page.total);
    showListSummary();
    if (barShown != !pageBar_->isHidden())
        placeThumbnailArea();
}

void BrowserWindow::showFilter(const RecordingFilter& filter) {
    const QSignalBlocker quiet(filterRow_);
    filterRow_->setFilter(filter);
    timeline_->setBaseFilter(filter);
}

void BrowserWindow::showTimeline(const Recordings& recordings, const QSet<qsizetype>& highlighted) {
    timeline_->setRecordings(recordings);
    timeline_->setHighlightedRows(highlighted);
}

void BrowserWindow::showThumbnails(const QList<ThumbnailRow>& rows, int thumbSize) {
    thumbnailList_->clear();
    thumbnailList_->setIconSize(QSize(thumbSize, thumbSize));
    // Room under each picture for a folder name such as 20071103_162240.
    thumbnailList_->setGridSize(QSize(std::max(thumbSize + 28, 112), thumbSize + 40));
    for (const ThumbnailRow& row : rows) {
        auto* item = new QListWidgetItem(row.text, thumbnailList_);
        item->setData(TableIndexRole, row.tableIndex);
        item->setData(PictureRole, row.picture);
        item->setData(Qt::AccessibleTextRole, row.text);
        item->setData(Qt::AccessibleDescriptionRole, row.description);
        item->setData(NoticeRole, row.notice);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    refreshRowProblems();
    showListSummary();
}

void BrowserWindow::refreshRowProblems() {
    for (int i = 0; i < thumbnailList_->count(); ++i) {
        QListWidgetItem* item = thumbnailList_->item(i);
        const QString problems =
            problemsOf_ ? problemsOf_(item->data(TableIndexRole).toInt()) : QString();
        QImage picture = item->data(PictureRole).value<QImage>();
        if (!problems.isEmpty()) {
            if (picture.isNull()) {
                picture = QImage(thumbnailList_->iconSize(), QImage::Format_RGB32);
                picture.fill(Qt::white);
            }
            QPainter painter(&picture);
            const double side = std::max(12.0, picture.width() / 4.0);
            paintProblemMark(painter, QRectF(picture.width() - side - 1, 1, side, side));
        }
        item->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
        item->setToolTip(problems.isEmpty() ? item->data(NoticeRole).toString() : problems);
    }
}

int BrowserWindow::recordingRowCount() const {
    return thumbnailList_->count();
}

bool BrowserWindow::recordingRowSelected(int row) const {
    const QListWidgetItem* item = thumbnailList_->item(row);
    return item != nullptr && item->isSelected();
}

void BrowserWindow::selectRecordingRow(int row) {
    if (QListWidgetItem* item = thumbnailList_->item(row))
        item->setSelected(true);
}

void BrowserWindow::showSortOrder(SortOrder order) {
    const auto entry = std::find_if(SortEntries.cbegin(), SortEntries.cend(),
                                    [order](const SortEntry& e) { return e.order == order; });
    if (entry == SortEntries.cend())
        return;
    sortButton_->setText(tr(entry->caption));
    sortButton_->setToolTip(tr(entry->toolTip));
}

void BrowserWindow::closeEvent(QCloseEvent* event) {
    announceQuit_([this] { Q_EMIT quitRequested(); });
    event->accept();
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event) {
    // The focused splitter bar wears the colour of a dragged one, so the keyboard's user sees it.
    if (watched == splitterBar_ && event->type() == QEvent::FocusIn)
        colourSplitter(artwork::splitterDragColour());
    if (watched == splitterBar_ && event->type() == QEvent::FocusOut)
        colourSplitter(palette().color(QPalette::Button));
    if (watched == noticeBar_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeThumbnailArea();
    if (watched == thumbnailList_->viewport() && listEvent(event))
        return true;
    if (event->type() == QEvent::KeyPress && keyPressed(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Enter on a button that has the focus (前へ, 次へ, クリア, the toolbar's) presses it, as Space
// does.
void BrowserWindow::keyPressEvent(QKeyEvent* event) {
    if (pressFocusedButton(*this, *event))
        return;
    QMainWindow::keyPressEvent(event);
}

// The keys that stand in for the mouse: Enter in the thumbnails opens the focused one (with the
// others selected, when it is one of them) as 開く does, Enter or Space on a folder scans it as a
// click does, and the down arrow opens the sort or size button's menu.
bool BrowserWindow::keyPressed(QObject* watched, const QKeyEvent& key) {
    if (watched == thumbnailList_) {
        if (pageKeyPressed(key))
            return true;
        if (!isEnterKey(key))
            return false;
        if (QListWidgetItem* focused = thumbnailList_->currentItem();
            focused != nullptr && !focused->isSelected())
            thumbnailList_->setCurrentItem(focused, QItemSelectionModel::ClearAndSelect);
        if (thumbnailList_->selectedItems().isEmpty())
            return false;
        Q_EMIT toolbarCommand(ToolbarCommand::OpenSelected);
        return true;
    }
    if (watched == splitterBar_)
        return splitterKeyPressed(key);
    if (watched == folderTree_) {
        const bool space = key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier;
        QTreeWidgetItem* current = folderTree_->currentItem();
        if ((!isEnterKey(key) && !space) || current == nullptr)
            return false;
        current->setSelected(true);
        Q_EMIT folderClicked();
        return true;
    }
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button == nullptr || !toolbarButtons_.contains(button))
        return false;
    if (key.key() == Qt::Key_Down && button->menu() != nullptr) {
        button->showMenu();
        return true;
    }
    return false;
}

// Ctrl+PgUp and Ctrl+PgDn in the thumbnail list turn the page.
bool BrowserWindow::pageKeyPressed(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    if (key.key() == Qt::Key_PageUp) {
        Q_EMIT pageRequested(pageBar_->page() - 1);
        return true;
    }
    if (key.key() == Qt::Key_PageDown) {
        Q_EMIT pageRequested(pageBar_->page() + 1);
        return true;
    }
    return false;
}

// The thumbnail list under the mouse: a thumbnail is never dragged anywhere, a left click is
// noted so that only a double click that follows a real click opens, dragging over the empty
// background lets go of the current row, and the wheel with Ctrl changes the thumbnails' size.
bool BrowserWindow::listEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pressPosition_ = mouse->position().toPoint();
        rowClicked_ = thumbnailList_->itemAt(pressPosition_) != nullptr;
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() != Qt::LeftButton)
            return false;
        if (!rowClicked_) {
            thumbnailList_->selectionModel()->clearCurrentIndex();
            return false;
        }
        // The move that would start dragging a thumbnail stops here.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool inside =
            thumbnailList_->viewport()->rect().contains(mouse->position().toPoint());
        if (inside && mouse->button() == Qt::LeftButton)
            listClicked_ = true;
        if (inside && mouse->button() == Qt::RightButton)
            listRightClicked_ = true;
        rowClicked_ = false;
        return false;
    }
    case QEvent::Wheel:
        return listWheeled(*static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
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

// Ctrl and the wheel step through the sizes, a turn away from the user to the larger ones; the
// wheel alone scrolls the list.
bool BrowserWindow::listWheeled(const QWheelEvent& wheel) {
    if ((wheel.modifiers() & Qt::ControlModifier) == 0)
        return false;
    const int steps = wheelSteps_.add(wheel.angleDelta().y());
    if (steps != 0)
        Q_EMIT thumbSizeStepped(steps);
    return true;
}

} // namespace movra
