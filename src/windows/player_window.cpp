#include "windows/player_window.h"

#include "platform/pointer.h"
#include "player/player_layout.h"
#include "player/sliders.h"
#include "recording/frame_info.h"
#include "recording/recording_texts.h"
#include "rendering/progress_box.h"
#include "rendering/thumbnail_row.h"
#include "rendering/twips.h"
#include "widgets/accessible_widgets.h"
#include "widgets/picture_box_widget.h"
#include "widgets/widget_style.h"
#include "windows/graph_area.h"
#include "windows/named_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>

namespace movra {

using namespace Qt::StringLiterals;
using named::makeFrame;
using named::makeLabel;

namespace {

bool isClickInside(const QMouseEvent& release, const QWidget& widget) {
    return release.button() == Qt::LeftButton &&
           widget.rect().contains(release.position().toPoint());
}

// A command button that shows a drawn face; hovering lightens it, disabling dims it.
class FaceButton : public QAbstractButton {
public:
    FaceButton(const QString& name, QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(name);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
    }
    void setFaces(const QPixmap& normal, const QPixmap& pressed) {
        normal_ = normal;
        pressed_ = pressed;
        update();
    }
    QSize sizeHint() const override { return normal_.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPixmap(0, 0, isDown() ? pressed_ : normal_);
        const QRectF area = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        const qreal radius = std::min(area.width(), area.height()) * 0.2;
        QPainterPath shape;
        shape.addRoundedRect(area, radius, radius);
        if (!isEnabled())
            painter.fillPath(shape, QColor(0x10, 0x14, 0x1e, 130));
        else if (underMouse() && !isDown())
            painter.fillPath(shape, QColor(255, 255, 255, 22));
        if (hasFocus() && keyboardFocus_) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.drawPath(shape);
        }
    }

    // Enter presses the button as Space does; the arrows are the window's frame keys, not a way
    // to the next control.
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            click();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            event->ignore();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }

    // The focus ring is for keyboard users; a click or the window opening does not draw it.
    void focusInEvent(QFocusEvent* event) override {
        const Qt::FocusReason reason = event->reason();
        keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason;
        QAbstractButton::focusInEvent(event);
    }

private:
    QPixmap normal_;
    QPixmap pressed_;
    bool keyboardFocus_ = false;
};

// The player's list. Its selection is the loaded recording: it moves only when the player loads
// another row (a left click on a row, Enter, the end of a recording, 次の映像へ, stop). Arrow
// keys, Page Up and Down, Home, End and typed letters move only the current row, which Enter then
// loads; a right or middle press, or a press on one row released on another, leaves it alone.
class PlayerList final : public QListWidget {
public:
    explicit PlayerList(QWidget* parent)
        : QListWidget(parent) {}

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&,
                                                         const QEvent*) const override {
        return QItemSelectionModel::NoUpdate;
    }
};

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isKeyboardFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

PlayerWindow::PlayerWindow(const Pointer& pointer, QWidget* parent)
    : QMainWindow(parent)
    , pointer_(pointer) {
    setObjectName(u"Form1"_s);
    barTimer_ = new QTimer(this);
    barTimer_->setSingleShot(true);
    barTimer_->setInterval(FullScreenBarDelayMs);
    barTimer_->setObjectName(u"fullScreenBarTimer"_s);
    connect(barTimer_, &QTimer::timeout, this, &PlayerWindow::barTimedOut);
    setWindowTitle(tr("movra — 再生"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setPalette(artwork::playerPalette());
    setFont(designFont(9));
    // The design's size is where the window opens and the least it takes.
    setMinimumSize(playerWindowSize());
    resize(playerWindowSize());

    buildMenus();
    auto* central = new QWidget(this);
    central->setObjectName(u"centralWidget"_s);
    setCentralWidget(central);
    buildFrameArea(central);
    graphArea_ = new GraphArea(pointer_, central, this, this);
    buildInfoPanel(central);
    buildListArea(central);
    buildSliders(central);
    buildTransport(central);
    focusFrame_ = new QFocusFrame(central);
    setKeyboardOrder();
    applyLayout();
    paintPictures();
    startUpState();
    centreOnScreen(*this);
    // Every later size of the client area lays the window out again.
    central->installEventFilter(this);
}

void PlayerWindow::buildMenus() {
    // The actions' object names are the window design's names, in Japanese as it has them.
    auto addCommand = [this](QMenu* menu, const QString& text, const QKeySequence& key,
                             void (PlayerWindow::*request)()) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        // A shortcut reaches its action even while the menu above it is greyed out.
        connect(action, &QAction::triggered, this, [this, menu, request] {
            if (menuEnabled(menu))
                (this->*request)();
        });
        return action;
    };

    fileMenu_ = menuBar()->addMenu(tr("ファイル(&F)"));
    fileMenu_->setObjectName(u"ファイル"_s);
    addCommand(fileMenu_, tr("フォルダを指定する(&O)"), {}, &PlayerWindow::openFolderRequested)
        ->setObjectName(u"開く"_s);
    fileMenu_->addSeparator();
    addCommand(fileMenu_, tr("事故記録を書き出す(&E)…"), {}, &PlayerWindow::exportRequested)
        ->setObjectName(u"事故記録書出"_s);
    addCommand(fileMenu_, tr("この画像を保存(&S)…"), {}, &PlayerWindow::saveFrameRequested)
        ->setObjectName(u"画像保存"_s);
    fileMenu_->addSeparator();
    addCommand(fileMenu_, tr("終了(&C)"), QKeySequence(Qt::CTRL | Qt::Key_Q),
               &PlayerWindow::announceQuit)
        ->setObjectName(u"終了"_s);

    toolMenu_ = menuBar()->addMenu(tr("ツール(&T)"));
    toolMenu_->setObjectName(u"ツール"_s);
    addCommand(toolMenu_, tr("再生/一時停止(&P)"), QKeySequence(Qt::Key_F1),
               &PlayerWindow::playPauseRequested)
        ->setObjectName(u"動画再生"_s);
    addCommand(toolMenu_, tr("停止(&S)"), QKeySequence(Qt::Key_F2), &PlayerWindow::stopRequested)
        ->setObjectName(u"停止"_s);
    addCommand(toolMenu_, tr("次の映像へ(&K)"), QKeySequence(Qt::Key_F3),
               &PlayerWindow::nextRequested)
        ->setObjectName(u"スキップ"_s);

    buildViewMenu();

    helpMenu_ = menuBar()->addMenu(tr("ヘルプ(&H)"));
    helpMenu_->setObjectName(u"menu_HELP"_s);
    addCommand(helpMenu_, tr("バージョン情報(&V)"), {}, &PlayerWindow::versionRequested)
        ->setObjectName(u"menu_VERSION"_s);

    // Drop-down menus are windows of their own and do not take the window's colours by
    // themselves.
    for (QMenu* menu : {fileMenu_, toolMenu_, viewMenu_, helpMenu_}) {
        menu->setPalette(palette());
        menu->setFont(font());
        // The shortcuts work in full screen too, where the menu bar hides.
        addActions(menu->actions());
    }
}

// 表示: full screen and the frame's zoom. Neither locks with the other menus: they change
// nothing but the view.
void PlayerWindow::buildViewMenu() {
    viewMenu_ = menuBar()->addMenu(tr("表示(&V)"));
    viewMenu_->setObjectName(u"表示"_s);
    fullScreenAction_ = viewMenu_->addAction(tr("全画面表示(&U)"));
    fullScreenAction_->setObjectName(u"全画面表示"_s);
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreenAction_, &QAction::triggered, this, &PlayerWindow::toggleFullScreen);
    viewMenu_->addSeparator();
    using Kind = FrameZoomRequest::Kind;
    const auto addZoom = [this](const QString& text, const QList<QKeySequence>& keys, Kind kind) {
        QAction* action = viewMenu_->addAction(text);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, kind] {
            if (frameShowsPicture())
                Q_EMIT frameZoomRequested(FrameZoomRequest::of(kind));
        });
        return action;
    };
    addZoom(tr("拡大(&I)"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            Kind::StepIn)
        ->setObjectName(u"拡大"_s);
    addZoom(tr("縮小(&O)"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, Kind::StepOut)
        ->setObjectName(u"縮小"_s);
    addZoom(tr("全体を表示(&W)"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, Kind::Fit)
        ->setObjectName(u"全体表示"_s);
    addZoom(tr("等倍で表示(&A)"), {QKeySequence(Qt::CTRL | Qt::Key_1)}, Kind::OneToOne)
        ->setObjectName(u"等倍表示"_s);
    viewMenu_->addSeparator();
    // For a screen reader: the focus moves to the panel, which names the position.
    QAction* position = viewMenu_->addAction(tr("現在の位置を読み上げる(&R)"));
    position->setObjectName(u"位置"_s);
    position->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(position, &QAction::triggered, this, &PlayerWindow::focusPosition);
}

// The frame keys: ← and → step as the step buttons do, Home replays as the replay button does,
// Space plays and pauses as F1 does, Esc leaves full screen and, in a window, goes back to the
// browser as Backspace and フォルダを指定する do. Each acts only while what it stands for is
// enabled. They reach the window from any control that does not use them itself, and
// from the player's list, which would otherwise only move its selection with them. A focused button
// keeps Space.
bool PlayerWindow::frameKey(const QKeyEvent& key) {
    if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier)
        return false;
    const auto button = [this](TransportButton which) {
        if (transportButton(which)->isEnabled())
            Q_EMIT transportClicked(which);
        return true;
    };
    switch (key.key()) {
    case Qt::Key_Left:
        return button(TransportButton::StepBack);
    case Qt::Key_Right:
        return button(TransportButton::StepForward);
    case Qt::Key_Home:
        return button(TransportButton::Replay);
    case Qt::Key_Space:
        if (menuEnabled(toolMenu_))
            Q_EMIT playPauseRequested();
        return true;
    case Qt::Key_Escape:
        if (isFullScreen()) {
            toggleFullScreen();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Backspace:
        if (menuEnabled(fileMenu_))
            Q_EMIT openFolderRequested();
        return true;
    default:
        return false;
    }
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
    if (frameKey(*event))
        return;
    QMainWindow::keyPressEvent(event);
}

bool PlayerWindow::menuEnabled(const QMenu* menu) const {
    return menu->menuAction()->isEnabled();
}

void PlayerWindow::buildFrameArea(QWidget* central) {
    frameView_ = new PictureBoxWidget(u"mTITLE"_s, central);
    frameView_->canvas().setScalePixels();
    frameView_->canvas().setBackColor(Qt::black);
    frameView_->setAccessibleRole(QAccessible::Graphic);
    frameView_->setAccessibleName(tr("映像"));
    setBackground(frameView_, Qt::black);
    // In full screen a moving pointer brings the bar back.
    frameView_->setMouseTracking(true);
    frameView_->installEventFilter(this);

    // Under the graph and the transport panel in full screen; hidden in a window.
    barBackground_ = new QWidget(central);
    barBackground_->setObjectName(u"fullScreenBar"_s);
    setBackground(barBackground_, artwork::panelNavy());
    barBackground_->hide();

    titleStore_ = new PictureBoxWidget(u"Picture17"_s, central);

    // White under the bar, which inverts what it covers: the fill comes out in the bar's own
    // colour and the black figure white inside it.
    progressBox_ = new PictureBoxWidget(u"WORKING"_s, central);
    progressBox_->canvas().setBackColor(Qt::white);
    progressBox_->canvas().setForeColor(Qt::black);
    setBackground(progressBox_, Qt::white);
    progressBox_->setAccessibleRole(QAccessible::ProgressBar);
    progressBox_->setAccessibleName(tr("読み込み中"));
    markNoProgress(progressBox_->canvas());
    progressText_ =
        makeLabel(u"Label7"_s, tr("読み込み中"), central, Qt::AlignLeft | Qt::AlignVCenter);
    progressText_->setFont(designFont(9, true));
    progressText_->setIndent(6);
    setBackground(progressText_, Qt::white);
    setTextColour(progressText_, Qt::black);
}

void PlayerWindow::buildInfoPanel(QWidget* central) {
    infoPanel_ = new PictureBoxWidget(u"Picture7"_s, central);
    setBackground(infoPanel_, artwork::panelNavy());
    // The panel only shows; clicks go through it to the window. Ctrl+I gives it the focus, and a
    // screen reader then reads where playback stands.
    infoPanel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    infoPanel_->setFocusPolicy(Qt::ClickFocus);
    infoPanel_->setAccessibleRole(QAccessible::Grouping);
    struct Field {
        QLabel*& label;
        QString name;
        QString text;
        qreal points;
        bool bold;
    };
    // Until a recording is loaded, each text names what it will show.
    const std::array<Field, 4> fields{
        {{captureTimeText_, u"Text1"_s, tr("撮影日"), 14.25, true},
         {elapsedText_, u"Text10"_s, tr("経過時間"), 18, true},
         {triggerKindText_, u"Text2"_s, tr("トリガ種類"), 18, false},
         {frameNumberText_, u"Text3"_s, tr("画像番号"), 14.25, true}}};
    for (const Field& field : fields) {
        field.label = makeLabel(field.name, field.text, infoPanel_);
        field.label->setFont(designFont(field.points, field.bold));
        setTextColour(field.label, QColor(255, 0, 0));
    }
}

void PlayerWindow::buildListArea(QWidget* central) {
    folderButtonFrame_ = makeFrame(u"Frame3"_s, central);
    auto* button = new FaceButton(u"Command1"_s, folderButtonFrame_);
    button->setToolTip(tr("フォルダを指定する"));
    button->setAccessibleName(button->toolTip());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QAbstractButton::clicked, this, &PlayerWindow::openFolderRequested);
    folderButton_ = button;

    listFrame_ = makeFrame(u"Frame4"_s, central);
    playerList_ = new PlayerList(listFrame_);
    playerList_->setObjectName(u"ListView1"_s);
    playerList_->setAccessibleName(tr("再生する記録"));
    playerList_->setViewMode(QListView::IconMode);
    // Thumbnails are 4:3, two to a row.
    playerList_->setIconSize(QSize(96, 72));
    playerList_->setGridSize(QSize(108, 100));
    playerList_->setResizeMode(QListView::Adjust);
    playerList_->setMovement(QListView::Static);
    playerList_->setWordWrap(true);
    playerList_->setUniformItemSizes(true);
    playerList_->setSelectionMode(QAbstractItemView::SingleSelection);
    playerList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    playerList_->setDragEnabled(false);
    playerList_->setDragDropMode(QAbstractItemView::NoDragDrop);
    playerList_->installEventFilter(this);
    connect(playerList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT listRowClicked(playerList_->row(item) + 1); });
    // The list's own keys and clicks never select (see PlayerList); a selection that comes
    // anyway is a screen reader's, and loads the row as a click does.
    connect(playerList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (selectingRow_ || selected.indexes().isEmpty() || !playerList_->isEnabled())
                    return;
                Q_EMIT listRowClicked(selected.indexes().first().row() + 1);
            });
}

void PlayerWindow::buildSliders(QWidget* central) {
    const QString resetTip = tr("ここをクリックで初期値");
    speedPanel_ = new PictureBoxWidget(u"Picture15"_s, central);
    speedCaption_ = makeLabel(u"Label4"_s, tr("速度"), speedPanel_);
    speedTrack_ = new PictureBoxWidget(u"pWIDTH"_s, speedPanel_);
    slowEndLabel_ = makeLabel(u"Label6"_s, tr("遅"), speedPanel_, Qt::AlignLeft | Qt::AlignVCenter);
    fastEndLabel_ =
        makeLabel(u"Label5"_s, tr("速"), speedPanel_, Qt::AlignRight | Qt::AlignVCenter);
    speedKnob_ = new PictureBoxWidget(u"pSLID"_s, speedPanel_);
    speedReadout_ = makeLabel(u"Label8"_s, QString(), speedPanel_);
    speedReadout_->setFrameShape(QFrame::Box);
    speedReadout_->setFont(designFont(7));
    speedReadout_->hide();
    // The slider itself tells its value.
    keepOffAccessibility(speedReadout_);

    // The brightness panel overlaps the foot of the speed panel, so it comes later and stays on
    // top.
    brightnessPanel_ = new PictureBoxWidget(u"Picture9"_s, central);
    brightnessCaption_ = makeLabel(u"Label1"_s, tr("輝度"), brightnessPanel_);
    brightnessTrack_ = new PictureBoxWidget(u"sWIDTH"_s, brightnessPanel_);
    darkEndLabel_ =
        makeLabel(u"Label2"_s, tr("暗"), brightnessPanel_, Qt::AlignLeft | Qt::AlignVCenter);
    brightEndLabel_ =
        makeLabel(u"Label3"_s, tr("明"), brightnessPanel_, Qt::AlignRight | Qt::AlignVCenter);
    brightnessKnob_ = new PictureBoxWidget(u"sSLID"_s, brightnessPanel_);

    for (QLabel* caption : {brightnessCaption_, speedCaption_}) {
        caption->setToolTip(resetTip);
        caption->setFont(designFont(9, true));
        caption->installEventFilter(this);
    }
    for (QLabel* end : {darkEndLabel_, brightEndLabel_, fastEndLabel_, slowEndLabel_}) {
        end->setFont(designFont(7));
        setTextColour(end, QColor(0x9a, 0xa6, 0xc0));
    }
    connectSlider(Slider::Brightness, brightnessTrack_, brightnessKnob_);
    connectSlider(Slider::Speed, speedTrack_, speedKnob_);
}

void PlayerWindow::connectSlider(Slider slider, PictureBoxWidget* track, PictureBoxWidget* knob) {
    // Track and knob measure in twips, so their mouse positions come in twips already.
    connect(track, &PictureBoxWidget::mousePressed, this,
            [this, slider](Qt::MouseButton button, QPointF position) {
                Q_EMIT sliderTrackPressed(slider, button, position.x());
            });
    connect(track, &PictureBoxWidget::mouseMoved, this,
            [this, slider](Qt::MouseButtons buttons, QPointF position) {
                Q_EMIT sliderTrackMoved(slider, buttons, position.x());
            });
    connect(knob, &PictureBoxWidget::mousePressed, this,
            [this, slider](Qt::MouseButton button, QPointF position) {
                Q_EMIT sliderKnobPressed(slider, button, position.x());
            });
    connect(knob, &PictureBoxWidget::mouseMoved, this,
            [this, slider](Qt::MouseButtons buttons, QPointF position) {
                Q_EMIT sliderKnobMoved(slider, buttons, position.x());
            });
    for (PictureBoxWidget* part : {track, knob}) {
        connect(part, &PictureBoxWidget::mouseReleased, this,
                [this, slider] { Q_EMIT sliderReleased(slider); });
        // A press gives the part the focus, so that losing it (to another window, say) can end
        // the press as a release does.
        part->setFocusPolicy(Qt::ClickFocus);
        part->installEventFilter(this);
    }
    // Tab reaches the slider at its track, where the arrow keys move it.
    track->setFocusPolicy(Qt::StrongFocus);
    const QString name = slider == Slider::Brightness ? tr("輝度") : tr("速度");
    track->setAccessibleName(name);
    track->setAccessibleRole(QAccessible::Slider);
    // The knob is the same slider under the pointer: the track alone stands for it.
    keepOffAccessibility(knob);
}

void PlayerWindow::showSliderReading(Slider slider, const SliderReading& reading) {
    trackOf(slider)->setAccessibleValue({reading.value, reading.minimum, reading.maximum});
}

void PlayerWindow::buildTransport(QWidget* central) {
    transportPanel_ = new PictureBoxWidget(u"sPANEL"_s, central);
    struct Button {
        TransportButton which;
        QString name;
        QString toolTip;
    };
    const std::array<Button, TransportButtonCount> buttons{
        {{TransportButton::Play, u"Picture2"_s, tr("再生 (Space)")},
         {TransportButton::Stop, u"Picture3"_s, tr("停止")},
         {TransportButton::StepBack, u"Picture10"_s, tr("１つ戻る (←)")},
         {TransportButton::StepForward, u"Picture11"_s, tr("１つ進む (→)")},
         {TransportButton::NextRecording, u"Picture4"_s, tr("次の映像へ")},
         {TransportButton::Replay, u"Picture19"_s, tr("直前再生 (Home)")}}};
    for (const Button& button : buttons) {
        auto* widget = new PictureBoxWidget(button.name, transportPanel_);
        widget->setToolTip(button.toolTip);
        widget->setAccessibleName(button.toolTip);
        widget->setAccessibleRole(QAccessible::Button);
        widget->setCursor(Qt::PointingHandCursor);
        // Tab reaches the buttons; a click leaves the focus where the player put it.
        widget->setFocusPolicy(Qt::TabFocus);
        widget->installEventFilter(this);
        transportButtons_[static_cast<std::size_t>(button.which)] = widget;
        connectTransport(button.which);
    }
}

PictureBoxWidget* PlayerWindow::transportButton(TransportButton which) const {
    return transportButtons_[static_cast<std::size_t>(which)];
}

const artwork::ButtonFaces& PlayerWindow::facesOf(TransportButton which) const {
    switch (which) {
    case TransportButton::Play:
        return playFace_ == PlayFace::Play ? transportFaces_.play : transportFaces_.pause;
    case TransportButton::Stop:
        return transportFaces_.stop;
    case TransportButton::StepBack:
        return transportFaces_.stepBack;
    case TransportButton::StepForward:
        return transportFaces_.stepForward;
    case TransportButton::NextRecording:
        return transportFaces_.nextRecording;
    case TransportButton::Replay:
        break;
    }
    return transportFaces_.replay;
}

void PlayerWindow::connectTransport(TransportButton which) {
    PictureBoxWidget* button = transportButton(which);
    const bool isPlay = which == TransportButton::Play;
    connect(button, &PictureBoxWidget::mousePressed, this,
            [this, which, button, isPlay](Qt::MouseButton mouseButton) {
                if (!isPlay && mouseButton != Qt::LeftButton)
                    return;
                button->setPicture(facesOf(which).pressed);
                Q_EMIT transportPressed(which);
            });
    connect(button, &PictureBoxWidget::mouseReleased, this,
            [this, which, button, isPlay](Qt::MouseButton mouseButton) {
                if (!isPlay && mouseButton != Qt::LeftButton)
                    return;
                // The logic decides what the play button shows after a release.
                if (!isPlay)
                    button->setPicture(facesOf(which).normal);
                Q_EMIT transportReleased(which);
            });
    connect(button, &PictureBoxWidget::clicked, this,
            [this, which] { Q_EMIT transportClicked(which); });
}

void PlayerWindow::applyLayout() {
    if (!testAttribute(Qt::WA_WState_Created) || !isVisible()) {
        // Before the window is shown the client area has no size yet: the design's size.
        const QSize size = playerWindowSize();
        QMenuBar* bar = menuBar();
        const int menuBarPixels =
            bar->hasHeightForWidth() ? bar->heightForWidth(size.width()) : bar->sizeHint().height();
        applyLayout(QSize(size.width(), size.height() - menuBarPixels), menuBarPixels);
        return;
    }
    const QWidget* client = centralWidget();
    applyLayout(client->size(), client->y());
}

void PlayerWindow::applyLayout(QSize client, int menuBarPixels) {
    const FrameViewBefore before{frameView_->size(), graphArea_->stripWidget()->size(),
                                 frameView_->canvas().revision() == titleRevision_,
                                 frameView_->showsCanvas()};
    const PlayerLayout layout = isFullScreen()
                                    ? fullScreenPlayerLayout(client)
                                    : playerLayout(client.width() * TwipsPerPixel,
                                                   client.height() * TwipsPerPixel, menuBarPixels);
    graphArea_->placeGraphArea(layout);
    placeRightColumn(layout);
    placeFrameView(layout);
    barBackground_->setGeometry(layout.fullScreenBar);
    for (auto* box : findChildren<PictureBoxWidget*>())
        box->fitCanvas();
    graphArea_->scaleStrip();
    redrawResized(before);
}

// The title picture is painted for the frame view's size; what the logic drew is drawn again.
void PlayerWindow::redrawResized(const FrameViewBefore& before) {
    if (frameView_->size() != before.frameView && !frameView_->picture().isNull()) {
        const QPixmap title = artwork::titlePicture(frameView_->size(), devicePixelRatioF());
        frameView_->setPicture(title);
        titleStore_->setPicture(title);
        if (before.titleShown)
            showTitlePicture();
        else if (before.drawn)
            Q_EMIT frameViewResized();
    }
    if (graphArea_->stripWidget()->size() != before.graphStrip)
        Q_EMIT graphStripResized();
}

void PlayerWindow::placeRightColumn(const PlayerLayout& l) {
    infoPanel_->setGeometry(l.infoPanel);
    captureTimeText_->setGeometry(l.captureTime);
    elapsedText_->setGeometry(l.elapsed);
    triggerKindText_->setGeometry(l.triggerKind);
    frameNumberText_->setGeometry(l.frameNumber);
    folderButtonFrame_->setGeometry(l.folderButtonFrame);
    folderButton_->setGeometry(l.folderButton);
    listFrame_->setGeometry(l.listFrame);
    playerList_->setGeometry(l.playerList);
    transportPanel_->setGeometry(l.transportPanel);
    for (std::size_t i = 0; i < TransportButtonCount; ++i)
        transportButtons_[i]->setGeometry(l.transportButtons[i]);
    brightnessPanel_->setGeometry(l.brightnessPanel);
    brightnessCaption_->setGeometry(l.brightnessCaption);
    brightnessTrack_->setGeometry(l.brightnessTrack);
    brightnessKnob_->setGeometry(l.brightnessKnob);
    darkEndLabel_->setGeometry(l.darkEnd);
    brightEndLabel_->setGeometry(l.brightEnd);
    speedPanel_->setGeometry(l.speedPanel);
    speedCaption_->setGeometry(l.speedCaption);
    speedTrack_->setGeometry(l.speedTrack);
    speedKnob_->setGeometry(l.speedKnob);
    slowEndLabel_->setGeometry(l.slowEnd);
    fastEndLabel_->setGeometry(l.fastEnd);
    speedReadout_->setGeometry(l.speedReadout);
}

void PlayerWindow::placeFrameView(const PlayerLayout& l) {
    frameView_->setGeometry(l.frameView);
    progressBox_->setGeometry(l.progressBox);
    progressText_->setGeometry(l.progressText);
    titleStore_->setGeometry(l.titleStore);
}

void PlayerWindow::paintPictures() {
    const qreal ratio = devicePixelRatioF();
    transportFaces_ =
        artwork::transportFaces(transportButton(TransportButton::Play)->size(), ratio);
    for (std::size_t i = 0; i < TransportButtonCount; ++i)
        transportButtons_[i]->setPicture(facesOf(static_cast<TransportButton>(i)).normal);

    const QPixmap title = artwork::titlePicture(frameView_->size(), ratio);
    frameView_->setPicture(title);
    titleStore_->setPicture(title);
    graphArea_->paintMarks(ratio);
    brightnessKnob_->setPicture(artwork::sliderKnob(brightnessKnob_->size(), ratio));
    speedKnob_->setPicture(artwork::sliderKnob(speedKnob_->size(), ratio));
    static_cast<FaceButton*>(folderButton_)
        ->setFaces(artwork::folderButtonFace(folderButton_->size(), folderButton_->toolTip(), false,
                                             ratio),
                   artwork::folderButtonFace(folderButton_->size(), folderButton_->toolTip(), true,
                                             ratio));
    repaintSkins();
}

void PlayerWindow::startUpState() {
    graphArea_->startUpState(devicePixelRatioF());
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{titleStore_, progressBox_, progressText_, speedReadout_})
        hidden->hide();
}

PictureBox& PlayerWindow::frameView() {
    return frameView_->canvas();
}

PictureBox& PlayerWindow::graphStrip() {
    return graphArea_->graphStrip();
}

PictureBox& PlayerWindow::progressBox() {
    return progressBox_->canvas();
}

void PlayerWindow::clearPlayerList() {
    playerList_->clear();
}

void PlayerWindow::addPlayerListRow(const QString& text, const QPixmap& icon) {
    auto* item = new QListWidgetItem(QIcon(icon), text, playerList_);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void PlayerWindow::setGraphAndPanelEnabled(bool enabled) {
    graphArea_->stripWidget()->setEnabled(enabled);
    transportPanel_->setEnabled(enabled);
}

void PlayerWindow::showTitlePicture() {
    PictureBox& canvas = frameView_->canvas();
    // Scaled smoothly first, to the canvas's device pixels: the canvas copies pictures pixel for
    // pixel.
    QImage title = titleStore_->picture().toImage().scaled(
        canvas.image().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    title.setDevicePixelRatio(canvas.pixelRatio());
    canvas.drawPicture(title, QRectF(0, 0, canvas.scaleWidth(), canvas.scaleHeight()));
    titleRevision_ = canvas.revision();
    repaintSkins();
}

void PlayerWindow::clearPanelTexts() {
    for (QLabel* text : {captureTimeText_, triggerKindText_, elapsedText_, frameNumberText_})
        text->clear();
}

void PlayerWindow::showPlayerRows(const QList<ThumbnailRow>& rows, int thumbSize) {
    clearPlayerList();
    playerList_->setIconSize(QSize(thumbSize, thumbSize));
    // Two small thumbnails side by side, or one large one, with the folder name under each.
    playerList_->setGridSize(QSize(std::max(thumbSize + 24, 108), thumbSize + 36));
    for (const ThumbnailRow& row : rows) {
        addPlayerListRow(row.text, QPixmap::fromImage(row.picture));
        playerList_->item(playerList_->count() - 1)
            ->setData(Qt::AccessibleDescriptionRole, row.description);
    }
}

void PlayerWindow::setControlsEnabled(bool enabled) {
    for (QMenu* menu : {fileMenu_, toolMenu_, helpMenu_})
        menu->menuAction()->setEnabled(enabled);
    // The next-recording button is left as it is.
    const std::initializer_list<QWidget*> controls{graphArea_->stripWidget(),
                                                   folderButtonFrame_,
                                                   listFrame_,
                                                   speedPanel_,
                                                   brightnessPanel_,
                                                   transportPanel_,
                                                   transportButton(TransportButton::Play),
                                                   transportButton(TransportButton::Stop),
                                                   transportButton(TransportButton::StepBack),
                                                   transportButton(TransportButton::StepForward),
                                                   transportButton(TransportButton::Replay),
                                                   graphArea_->togglePanel()};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void PlayerWindow::disableControls() {
    setControlsEnabled(false);
}

void PlayerWindow::enableControls() {
    setControlsEnabled(true);
}

void PlayerWindow::hidePanelTexts() {
    for (QLabel* text : {captureTimeText_, elapsedText_, frameNumberText_, triggerKindText_})
        text->hide();
}

void PlayerWindow::showPanelTexts() {
    for (QLabel* text : {captureTimeText_, elapsedText_, frameNumberText_, triggerKindText_})
        text->show();
}

void PlayerWindow::setPanelTexts(const QString& captureDate, const QString& elapsed,
                                 const QString& frameNumber) {
    captureTimeText_->setText(captureDate);
    elapsedText_->setText(elapsed);
    frameNumberText_->setText(frameNumber);
    if (playFace_ == PlayFace::Play)
        describePanelTexts();
}

// What each text of the panel is, and the panel as a whole, for a screen reader.
void PlayerWindow::describePanelTexts() {
    const auto describe = [](QLabel* label, const QString& meaning) {
        const QString name = label->text().isEmpty() ? QString() : meaning.arg(label->text());
        if (label->accessibleName() != name)
            label->setAccessibleName(name);
    };
    describe(frameNumberText_, tr("画像番号 %1"));
    describe(elapsedText_, tr("トリガから %1"));
    describe(captureTimeText_, tr("撮影日時 %1"));
    describe(triggerKindText_, tr("トリガ種類 %1"));
    QStringList parts;
    for (const QLabel* text :
         {frameNumberText_, elapsedText_, captureTimeText_, triggerKindText_}) {
        if (!text->accessibleName().isEmpty())
            parts.append(text->accessibleName());
    }
    const QString summary = parts.isEmpty() ? tr("再生位置") : parts.join(tr("、"));
    if (infoPanel_->accessibleName() != summary)
        infoPanel_->setAccessibleName(summary);
}

void PlayerWindow::focusPosition() {
    describePanelTexts();
    infoPanel_->setFocus(Qt::ShortcutFocusReason);
}

// The frame view, the graph strip and the trigger mark say where playback stands.
void PlayerWindow::reportPosition(const PositionReport& position) {
    const QString frame = frameNumberText(position.frame);
    frameView_->setAccessibleDescription(
        position.pictured ? tr("%1、画像番号 %2").arg(position.recording, frame)
                          : tr("%1、画像番号 %2、画像なし").arg(position.recording, frame));
    graphArea_->describePosition(position);
}

void PlayerWindow::setTriggerKind(const QString& kindText) {
    // The kind arrives as the recording's value; the panel shows it in the user's language.
    if (kindText == ShockKindText)
        triggerKindText_->setText(tr("衝撃"));
    else if (kindText == SwitchKindText)
        triggerKindText_->setText(tr("スイッチ"));
    else
        triggerKindText_->setText(kindText);
    graphArea_->showTriggerMark(kindText == ShockKindText);
}

void PlayerWindow::setProgressVisible(bool visible) {
    for (QWidget* part :
         {static_cast<QWidget*>(progressBox_), static_cast<QWidget*>(progressText_)}) {
        part->setVisible(visible);
        if (visible)
            part->raise();
    }
}

void PlayerWindow::setProgressCaption(const QString& caption) {
    progressText_->setText(caption);
}

void PlayerWindow::refreshFrameView() {
    frameView_->update();
}

void PlayerWindow::refreshGraphStrip() {
    graphArea_->stripWidget()->update();
}

void PlayerWindow::repaintSkins() {
    const std::array<std::pair<PictureBoxWidget*, QImage (*)(QSize, qreal)>, 3> skinned{
        {{transportPanel_, &artwork::panelSkin},
         {brightnessTrack_, &artwork::trackSkin},
         {speedTrack_, &artwork::trackSkin}}};
    // A skin is painted once per size: the canvas keeps it, so later passes have nothing to do.
    for (size_t i = 0; i < skinned.size(); ++i) {
        const auto& [box, skin] = skinned[i];
        if (skinnedSizes_[i] == box->size())
            continue;
        box->fitCanvas();
        PictureBox& canvas = box->canvas();
        canvas.drawPicture(skin(box->size(), canvas.pixelRatio()),
                           QRectF(0, 0, canvas.scaleWidth(), canvas.scaleHeight()));
        skinnedSizes_[i] = box->size();
    }
}

void PlayerWindow::redrawWindow() {
    update();
    centralWidget()->update();
}

void PlayerWindow::setPlayFace(PlayFace face) {
    playFace_ = face;
    PictureBoxWidget* play = transportButton(TransportButton::Play);
    play->setPicture(facesOf(TransportButton::Play).normal);
    play->setToolTip(face == PlayFace::Play ? tr("再生 (Space)") : tr("一時停止 (Space)"));
    play->setAccessibleName(play->toolTip());
    // While playing the panel changes ten times a second; a screen reader hears of it when
    // playback stops.
    if (face == PlayFace::Play)
        describePanelTexts();
    restartBarTimer();
}

void PlayerWindow::setStopFaceNormal() {
    transportButton(TransportButton::Stop)->setPicture(transportFaces_.stop.normal);
}

void PlayerWindow::hideTriggerMarks() {
    graphArea_->hideTriggerMarks();
}

void PlayerWindow::setRowClickBusy(bool busy) {
    setEnabled(!busy);
    listFrame_->setEnabled(!busy);
}

int PlayerWindow::listRowCount() const {
    return playerList_->count();
}

int PlayerWindow::selectedListRow() const {
    const QList<QListWidgetItem*> selected = playerList_->selectedItems();
    return selected.isEmpty() ? 0 : playerList_->row(selected.first()) + 1;
}

void PlayerWindow::selectListRow(int row) {
    playerList_->setFocus();
    QListWidgetItem* item = playerList_->item(row - 1);
    if (item == nullptr)
        return;
    selectingRow_ = true;
    playerList_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    selectingRow_ = false;
    playerList_->scrollToItem(item);
}

void PlayerWindow::focusList() {
    playerList_->setFocus();
}

void PlayerWindow::focusSelectedRow() {
    playerList_->setFocus();
    const QList<QListWidgetItem*> selected = playerList_->selectedItems();
    if (!selected.isEmpty())
        playerList_->scrollToItem(selected.first());
}

void PlayerWindow::returnToBrowser() {
    Q_EMIT browserRequested();
}

// The menu and the window's close button both end the program; the logic hears of it once even
// when it closes the window itself in answer.
void PlayerWindow::announceQuit() {
    announceQuitOnce_([this] { Q_EMIT quitRequested(); });
}

void PlayerWindow::closeEvent(QCloseEvent* event) {
    announceQuit();
    event->accept();
}

// Clicks on the captions "輝度" and "速度"; keys on the list; the keys, the focus and the double
// clicks of the picture controls.
bool PlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        applyLayout(static_cast<QResizeEvent*>(event)->size(), centralWidget()->y());
    } else if (watched == frameView_) {
        if (frameViewEvent(*event))
            return true;
    } else if (watched == playerList_) {
        if (event->type() == QEvent::KeyPress && listKey(*static_cast<QKeyEvent*>(event)))
            return true;
    } else if (watched == brightnessCaption_ || watched == speedCaption_) {
        // A release always reaches the label that took the press; inside it, that is a click.
        if (event->type() == QEvent::MouseButtonRelease &&
            isClickInside(*static_cast<QMouseEvent*>(event), *static_cast<QWidget*>(watched)))
            Q_EMIT sliderCaptionClicked(watched == brightnessCaption_ ? Slider::Brightness
                                                                      : Slider::Speed);
    } else if (auto* box = qobject_cast<PictureBoxWidget*>(watched)) {
        if (pictureBoxEvent(*box, *event))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The wheel zooms about the pointer; a left drag that moved moves the picture; a double click
// switches full screen; in full screen any move of the pointer shows the bar.
bool PlayerWindow::frameViewEvent(QEvent& event) {
    switch (event.type()) {
    case QEvent::Wheel: {
        const auto& wheel = static_cast<QWheelEvent&>(event);
        if (frameShowsPicture() && wheel.angleDelta().y() != 0)
            Q_EMIT frameZoomRequested(
                FrameZoomRequest::wheel(wheel.angleDelta().y() / 120.0, wheel.position()));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<QMouseEvent&>(event);
        pressedOnFrame_ = press.button() == Qt::LeftButton;
        dragging_ = false;
        pressedAt_ = draggedTo_ = press.position();
        return false;
    }
    case QEvent::MouseMove: {
        const auto& move = static_cast<QMouseEvent&>(event);
        if (isFullScreen())
            setBarShown(true);
        if (!pressedOnFrame_ || !(move.buttons() & Qt::LeftButton))
            return false;
        if (!dragging_ &&
            (move.position() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_ && frameShowsPicture())
            Q_EMIT frameZoomRequested(FrameZoomRequest::pan(move.position() - draggedTo_));
        draggedTo_ = move.position();
        return false;
    }
    case QEvent::MouseButtonRelease:
        pressedOnFrame_ = dragging_ = false;
        return false;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent&>(event).button() != Qt::LeftButton)
            return false;
        toggleFullScreen();
        return true;
    default:
        return false;
    }
}

// The frame view shows what the logic drew (a frame, or the "no picture" state), not the title.
bool PlayerWindow::frameShowsPicture() const {
    return frameView_->showsCanvas() && frameView_->canvas().revision() != titleRevision_;
}

void PlayerWindow::toggleFullScreen() {
    if (isFullScreen())
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    else
        setWindowState(windowState() | Qt::WindowFullScreen);
}

void PlayerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool fullScreen = isFullScreen();
    fullScreenAction_->setChecked(fullScreen);
    // A screen smaller than the design's size still shows all of it.
    setMinimumSize(fullScreen ? QSize(0, 0) : playerWindowSize());
    showControlsFor(fullScreen);
    barShown_ = false;
    setBarShown(true);
    applyLayout();
}

void PlayerWindow::showControlsFor(bool fullScreen) {
    menuBar()->setVisible(!fullScreen);
    const std::initializer_list<QWidget*> windowOnly{infoPanel_, folderButtonFrame_, listFrame_,
                                                     speedPanel_, brightnessPanel_};
    for (QWidget* control : windowOnly)
        control->setVisible(!fullScreen);
    barBackground_->setVisible(fullScreen);
}

// In a window the bar's controls always show. The pointer hides over a full screen without them.
void PlayerWindow::setBarShown(bool shown) {
    const bool fullScreen = isFullScreen();
    shown = shown || !fullScreen;
    if (shown != barShown_) {
        barShown_ = shown;
        graphArea_->setAreaVisible(shown);
        transportPanel_->setVisible(shown);
        barBackground_->setVisible(shown && fullScreen);
        frameView_->setCursor(shown ? Qt::ArrowCursor : Qt::BlankCursor);
    }
    restartBarTimer();
}

void PlayerWindow::restartBarTimer() {
    if (isFullScreen() && barShown_ && playFace_ == PlayFace::Pause)
        barTimer_->start();
    else
        barTimer_->stop();
}

void PlayerWindow::barTimedOut() {
    if (!isFullScreen() || playFace_ != PlayFace::Pause)
        return;
    const QPoint pointer = barBackground_->mapFromGlobal(pointer_.position());
    if (barBackground_->rect().contains(pointer)) {
        barTimer_->start();
        return;
    }
    setBarShown(false);
}

bool PlayerWindow::listKey(const QKeyEvent& key) {
    if (!isEnterKey(key.key()))
        return frameKey(key);
    const int current = playerList_->currentRow();
    if (current >= 0 && playerList_->isEnabled())
        Q_EMIT listRowClicked(current + 1);
    return true;
}

bool PlayerWindow::pictureBoxEvent(PictureBoxWidget& box, QEvent& event) {
    switch (event.type()) {
    case QEvent::FocusIn:
        if (isKeyboardFocus(static_cast<QFocusEvent&>(event).reason()))
            focusFrame_->setWidget(&box);
        return false;
    case QEvent::FocusOut:
        if (focusFrame_->widget() == &box)
            focusFrame_->setWidget(nullptr);
        if (const auto slider = sliderOf(box))
            Q_EMIT sliderReleased(*slider);
        return false;
    case QEvent::KeyPress:
        return keyOnControl(box, static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click on a button that acts on a click is no click of
        // its own: one click, one action. The play button acts on every release.
        const auto button = transportOf(box);
        if ((button && *button != TransportButton::Play) || graphArea_->curveOf(box)) {
            doubleClicked_ = &box;
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        doubleClicked_ = nullptr;
        return false;
    case QEvent::MouseButtonRelease:
        if (doubleClicked_ != &box)
            return false;
        doubleClicked_ = nullptr;
        return true;
    default:
        return false;
    }
}

// Arrow keys move a slider by one value; Space or Enter presses a transport button or switches a
// curve toggle.
bool PlayerWindow::keyOnControl(PictureBoxWidget& box, const QKeyEvent& key) {
    if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier)
        return false;
    if (const auto slider = sliderOf(box); slider && &box == trackOf(*slider)) {
        switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            Q_EMIT sliderStepped(*slider, -1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Up:
            Q_EMIT sliderStepped(*slider, +1);
            return true;
        default:
            return false;
        }
    }
    if (key.key() != Qt::Key_Space && !isEnterKey(key.key()))
        return false;
    if (const auto button = transportOf(box)) {
        if (*button == TransportButton::Play)
            Q_EMIT playPauseRequested();
        else
            Q_EMIT transportClicked(*button);
        return true;
    }
    if (const auto curve = graphArea_->curveOf(box)) {
        Q_EMIT graphArea_->graphToggleClicked(*curve);
        return true;
    }
    return false;
}

std::optional<Slider> PlayerWindow::sliderOf(const QObject& part) const {
    if (&part == brightnessTrack_ || &part == brightnessKnob_)
        return Slider::Brightness;
    if (&part == speedTrack_ || &part == speedKnob_)
        return Slider::Speed;
    return std::nullopt;
}

std::optional<TransportButton> PlayerWindow::transportOf(const QObject& button) const {
    for (std::size_t i = 0; i < TransportButtonCount; ++i) {
        if (transportButtons_[i] == &button)
            return static_cast<TransportButton>(i);
    }
    return std::nullopt;
}

void PlayerWindow::setKeyboardOrder() {
    QList<QWidget*> order{folderButton_, playerList_, speedTrack_, brightnessTrack_};
    for (PictureBoxWidget* button : transportButtons_)
        order.append(button);
    order.append(graphArea_->stripWidget());
    for (PictureBoxWidget* toggle : graphArea_->toggleButtons())
        order.append(toggle);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

PictureBoxWidget* PlayerWindow::trackOf(Slider slider) const {
    return slider == Slider::Brightness ? brightnessTrack_ : speedTrack_;
}

PictureBoxWidget* PlayerWindow::knobOf(Slider slider) const {
    return slider == Slider::Brightness ? brightnessKnob_ : speedKnob_;
}

SliderGeometry PlayerWindow::sliderGeometry(Slider slider) const {
    const QRect track = trackOf(slider)->geometry();
    const QRect knob = knobOf(slider)->geometry();
    return {static_cast<double>(track.x() * TwipsPerPixel),
            static_cast<double>(track.width() * TwipsPerPixel),
            static_cast<double>(knob.x() * TwipsPerPixel),
            static_cast<double>(knob.width() * TwipsPerPixel)};
}

void PlayerWindow::placeKnob(Slider slider, double left) {
    PictureBoxWidget* knob = knobOf(slider);
    knob->move(twipsToPixels(left), knob->y());
}

double PlayerWindow::speedReadoutWidth() const {
    return speedReadout_->width() * TwipsPerPixel;
}

void PlayerWindow::placeSpeedReadout(double left) {
    speedReadout_->move(twipsToPixels(left), speedReadout_->y());
}

void PlayerWindow::setSpeedReadoutText(const QString& text) {
    speedReadout_->setText(text);
}

void PlayerWindow::setSpeedReadoutVisible(bool visible) {
    speedReadout_->setVisible(visible);
}

} // namespace movra
