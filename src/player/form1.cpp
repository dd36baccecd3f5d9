/*
 * Builds the player's main window and keeps it a thin view: mouse, menu and list input leaves as
 * signals, and the logic answers through the setters. The constructor's order matters: the widgets
 * are made first, then placed, then painted, because their pictures are drawn for the placed
 * sizes. The transport table, the drawn faces and the widgets' index order are shared by the
 * builders, the placing methods and the setters, so a change of order in one has to be made in the
 * others. Slider positions pass in and out in twips, while the widgets themselves are placed in
 * pixels.
 */
#include "player/form1.h"

#include "browser/thumbnail_row.h"
#include "platform/picture_box_widget.h"
#include "player/player_layout.h"
#include "player/twips.h"
#include "ui/widget_style.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent,
                  Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

QFrame* makeFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// A release counts as a click only with the left button and inside the widget. The position is in
// the widget's own coordinates, hence rect() and not geometry().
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
        // Makes Qt repaint the button when the pointer enters or leaves, which the lightened face
        // in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        // Only the Tab key gives the button the focus, so clicking it leaves the focus where it
        // was.
        setFocusPolicy(Qt::TabFocus);
    }
    void setFaces(const QPixmap& normal, const QPixmap& pressed) {
        normal_ = normal;
        pressed_ = pressed;
        update();
    }
    // The size in layout units, not in picture pixels: a face 200 pixels wide with a pixel ratio
    // of 2 asks for 100.
    QSize sizeHint() const override { return normal_.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPixmap(0, 0, isDown() ? pressed_ : normal_);
        // The inset leaves room for the focus ring, whose pen is 1.5 wide. The radius is a fifth
        // of the shorter side: a button of 63 by 43 has an area of 60 by 40 and a radius of 8.
        const QRectF area = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        const qreal radius = std::min(area.width(), area.height()) * 0.2;
        QPainterPath shape;
        shape.addRoundedRect(area, radius, radius);
        // Dimming goes before hovering, so a disabled button never lightens under the pointer. A
        // held button is not lightened either, as it already shows its pressed face.
        if (!isEnabled())
            painter.fillPath(shape, QColor(0x10, 0x14, 0x1e, 130));
        else if (underMouse() && !isDown())
            painter.fillPath(shape, QColor(255, 255, 255, 22));
        if (hasFocus() && keyboardFocus_) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.drawPath(shape);
        }
    }

    // The focus ring is for keyboard users; a click or the window opening does not draw it.
    void focusInEvent(QFocusEvent* event) override {
        // The reason is known only during this event, so it is kept for the later painting. It is
        // not reset when the focus goes, which is why paintEvent asks hasFocus() as well.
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

} // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(u"Form1"_s);
    setWindowTitle(u"movra ビューワーソフト"_s);
    // With CustomizeWindowHint the title bar carries just the parts named here. There is no
    // maximise button, in keeping with the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Palette and font come before the builders, because buildMenus and buildFrameArea read them
    // back from the window.
    setPalette(artwork::playerPalette());
    setFont(designFont(9));
    setFixedSize(form1WidgetSize());

    buildMenus();
    auto* central = new QWidget(this);
    central->setObjectName(u"centralWidget"_s);
    setCentralWidget(central);
    buildFrameArea(central);
    buildGraphArea(central);
    buildToggles(central);
    buildInfoPanel(central);
    buildListArea(central);
    buildSliders(central);
    buildTransport(central);
    applyStartupLayout();
    paintPictures();
    startUpState();
    centreOnScreen(*this);
}

void Form1::buildMenus() {
    // The request is a pointer to a member, so an entry can go straight to a request or through a
    // method such as announceQuit. An empty key sequence leaves the entry without a shortcut.
    auto addCommand = [this](QMenu* menu, const QString& name, const QString& text,
                             const QKeySequence& key, void (Form1::*request)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        // A shortcut reaches its action even while the menu above it is greyed out.
        connect(action, &QAction::triggered, this, [this, menu, request] {
            if (menuEnabled(menu))
                (this->*request)();
        });
    };

    fileMenu_ = menuBar()->addMenu(u"ファイル(&F)"_s);
    fileMenu_->setObjectName(u"ファイル"_s);
    addCommand(fileMenu_, u"開く"_s, u"フォルダを指定する(&O)"_s, {}, &Form1::openFolderRequested);
    // Goes through announceQuit, so that a closeEvent that follows does not announce the end a
    // second time.
    addCommand(fileMenu_, u"終了"_s, u"終了(&C)"_s, {}, &Form1::announceQuit);

    toolMenu_ = menuBar()->addMenu(u"ツール(&T)"_s);
    toolMenu_->setObjectName(u"ツール"_s);
    addCommand(toolMenu_, u"動画再生"_s, u"再生/一時停止(&P)"_s, QKeySequence(Qt::Key_F1),
               &Form1::playPauseRequested);
    addCommand(toolMenu_, u"停止"_s, u"停止(&S)"_s, QKeySequence(Qt::Key_F2),
               &Form1::stopRequested);
    addCommand(toolMenu_, u"スキップ"_s, u"次の映像へ(&K)"_s, QKeySequence(Qt::Key_F3),
               &Form1::nextRequested);

    helpMenu_ = menuBar()->addMenu(u"ヘルプ(&H)"_s);
    helpMenu_->setObjectName(u"menu_HELP"_s);
    addCommand(helpMenu_, u"menu_VERSION"_s, u"バージョン情報(&V)"_s, {}, &Form1::versionRequested);

    // Drop-down menus are windows of their own and do not take the window's colours by
    // themselves.
    for (QMenu* menu : {fileMenu_, toolMenu_, helpMenu_}) {
        menu->setPalette(palette());
        menu->setFont(font());
    }
}

// Asks the menu's action and not the menu itself, because setControlsEnabled greys the menus out
// through that action.
bool Form1::menuEnabled(const QMenu* menu) const {
    return menu->menuAction()->isEnabled();
}

void Form1::buildFrameArea(QWidget* central) {
    mTITLE = new PictureBoxWidget(u"mTITLE"_s, central);
    mTITLE->canvas().setScalePixels();
    mTITLE->canvas().setBackColor(Qt::black);
    setBackground(mTITLE, Qt::black);

    Picture1 = new PictureBoxWidget(u"Picture1"_s, central);
    // Hidden at start-up; it keeps the title picture from which showTitlePicture redraws the frame
    // view.
    Picture17 = new PictureBoxWidget(u"Picture17"_s, central);
    Picture12 = new PictureBoxWidget(u"Picture12"_s, central);
    Picture13 = new PictureBoxWidget(u"Picture13"_s, central);

    WORKING = new PictureBoxWidget(u"WORKING"_s, central);
    // The box takes the window's own colour, on its canvas and on the widget alike, so that it
    // does not stand out from the window.
    const QColor window = palette().color(QPalette::Window);
    WORKING->canvas().setBackColor(window);
    setBackground(WORKING, window);
    // A child of WORKING, so it appears and disappears with the box.
    Label7 = makeLabel(u"Label7"_s, u"読み込み中"_s, WORKING);
    Label7->setFont(designFont(9, true));
}

void Form1::buildGraphArea(QWidget* central) {
    Picture6 = new PictureBoxWidget(u"Picture6"_s, central);
    Picture6->canvas().setBackColor(artwork::panelNavy());
    setBackground(Picture6, artwork::panelNavy());
    connectGraphStrip();

    const QColor scaleColour(0x9a, 0xa6, 0xc0);
    Frame1 = makeFrame(u"Frame1"_s, central);
    const std::array<QString, 5> scaleTexts{u"+2.000G"_s, u"+1.000G"_s, u"0.000G"_s, u"-1.000G"_s,
                                            u"-2.000G"_s};
    // Index 0 is the top of the scale. The names run from Text4 to Text8, and setScaleLabels and
    // placeGraphArea rely on the same order.
    for (int i = 0; i < 5; ++i) {
        QLabel* label = makeLabel(u"Text"_s + QString::number(4 + i), scaleTexts[i], Frame1,
                                  Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(designFont(7));
        setTextColour(label, scaleColour);
        scaleLabels_[i] = label;
    }

    Frame2 = makeFrame(u"Frame2"_s, central);
    // The labels count from 0 to 20 with both ends included, hence 21 of them.
    for (int i = 0; i < 21; ++i) {
        Text9[i] = makeLabel(u"Text9_"_s + QString::number(i), QString::number(i), Frame2,
                             Qt::AlignLeft | Qt::AlignVCenter);
        Text9[i]->setFont(designFont(7));
        setTextColour(Text9[i], scaleColour);
    }

    // The marks come after the time labels so that they sit on top of them.
    Picture8 = new PictureBoxWidget(u"Picture8"_s, central);
    Picture8->setToolTip(u"衝撃"_s);
    Picture14 = new PictureBoxWidget(u"Picture14"_s, central);
    Picture14->setToolTip(u"スイッチ"_s);
}

void Form1::buildToggles(QWidget* central) {
    Picture16 = new PictureBoxWidget(u"Picture16"_s, central);
    // These tables share the index that is cast to GraphCurve, so their order must follow that
    // enum. Entry 0 is the combined value, with check box Check4 and picture Image17.
    const std::array<QString, 4> checkNames{u"Check4"_s, u"Check1"_s, u"Check2"_s, u"Check3"_s};
    const std::array<QString, 4> checkTexts{u"合 成"_s, u"上 下"_s, u"前 後"_s, u"左 右"_s};
    const std::array<QString, 4> toolTips{u"Ｇセンサーの合成値"_s, u"ＧセンサーのＸ軸値"_s,
                                          u"ＧセンサーのＹ軸値"_s, u"ＧセンサーのＺ軸値"_s};
    for (int i = 0; i < 4; ++i) {
        auto* image = new PictureBoxWidget(u"Image"_s + QString::number(17 + i), Picture16);
        image->setCursor(Qt::PointingHandCursor);
        image->setToolTip(toolTips[i]);
        connect(image, &PictureBoxWidget::clicked, this,
                [this, i] { Q_EMIT graphToggleClicked(static_cast<GraphCurve>(i)); });
        toggleImages_[i] = image;
        // The check box is hidden and only records whether the curve is on; the picture beside it
        // takes the clicks.
        toggleChecks_[i] = new QCheckBox(checkTexts[i], Picture16);
        toggleChecks_[i]->setObjectName(checkNames[i]);
        toggleChecks_[i]->hide();
    }
}

void Form1::connectGraphStrip() {
    // Hovering shows the readings of the frame under the pointer, so moves count without a
    // button too.
    Picture6->setMouseTracking(true);
    Picture6->setCursor(Qt::PointingHandCursor);
    connect(Picture6, &PictureBoxWidget::mousePressed, this,
            [this](Qt::MouseButton button, QPointF position) {
                Q_EMIT graphStripPressed(button, position);
            });
    connect(Picture6, &PictureBoxWidget::mouseMoved, this, &Form1::graphStripMoved);
}

void Form1::buildInfoPanel(QWidget* central) {
    Picture7 = new PictureBoxWidget(u"Picture7"_s, central);
    setBackground(Picture7, artwork::panelNavy());
    // Disabling the panel disables its labels too, so none of them takes mouse or keyboard input.
    Picture7->setEnabled(false);
    struct Field {
        // A reference to the member pointer itself: the loop below fills Text1, Text10, Text2 and
        // Text3 through it, which works even though the table is const.
        QLabel*& label;
        QString name;
        QString text;
        qreal points;
        bool bold;
    };
    const std::array<Field, 4> fields{{{Text1, u"Text1"_s, u"撮影日"_s, 14.25, true},
                                       {Text10, u"Text10"_s, u"経過時間"_s, 18, true},
                                       {Text2, u"Text2"_s, u"トリガ種類"_s, 18, false},
                                       {Text3, u"Text3"_s, u"画像番号"_s, 14.25, true}}};
    for (const Field& field : fields) {
        field.label = makeLabel(field.name, field.text, Picture7);
        field.label->setFont(designFont(field.points, field.bold));
        setTextColour(field.label, QColor(255, 0, 0));
    }
}

void Form1::buildListArea(QWidget* central) {
    Frame3 = makeFrame(u"Frame3"_s, central);
    // paintPictures casts Command1 back to FaceButton, so the object made here has to stay one.
    auto* button = new FaceButton(u"Command1"_s, Frame3);
    button->setToolTip(u"フォルダを指定する"_s);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QAbstractButton::clicked, this, &Form1::openFolderRequested);
    Command1 = button;

    Frame4 = makeFrame(u"Frame4"_s, central);
    ListView1 = new QListWidget(Frame4);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setViewMode(QListView::IconMode);
    // ImageList1: thumbnails are 4:3, two to a row.
    ListView1->setIconSize(QSize(96, 72));
    // Icon and cell size hold only until showPlayerRows fills the list, which sets both from its
    // thumbnail size.
    ListView1->setGridSize(QSize(108, 100));
    ListView1->setResizeMode(QListView::Adjust);
    // Items cannot be moved or dragged, because a row is known to the logic by its position alone.
    ListView1->setMovement(QListView::Static);
    ListView1->setWordWrap(true);
    ListView1->setUniformItemSizes(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setDragEnabled(false);
    ListView1->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Rows count from 1 outside this class, so a click on the first item is announced as 1.
    connect(ListView1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT listRowClicked(ListView1->row(item) + 1); });
}

void Form1::buildSliders(QWidget* central) {
    const QString resetTip = u"ここをクリックで初期値"_s;
    Picture15 = new PictureBoxWidget(u"Picture15"_s, central);
    Label4 = makeLabel(u"Label4"_s, u"速度"_s, Picture15);
    pWIDTH = new PictureBoxWidget(u"pWIDTH"_s, Picture15);
    Label6 = makeLabel(u"Label6"_s, u"遅"_s, Picture15, Qt::AlignLeft | Qt::AlignVCenter);
    Label5 = makeLabel(u"Label5"_s, u"速"_s, Picture15, Qt::AlignRight | Qt::AlignVCenter);
    pSLID = new PictureBoxWidget(u"pSLID"_s, Picture15);
    // Reads out the speed: the speed read-out methods fill, move and show it. Its top edge stays
    // where the layout puts it, since they move it sideways only.
    Label8 = makeLabel(u"Label8"_s, QString(), Picture15);
    Label8->setFrameShape(QFrame::Box);
    Label8->setFont(designFont(7));
    Label8->hide();

    // Picture9 overlaps the foot of Picture15, so it comes later and stays on top.
    Picture9 = new PictureBoxWidget(u"Picture9"_s, central);
    Label1 = makeLabel(u"Label1"_s, u"輝度"_s, Picture9);
    sWIDTH = new PictureBoxWidget(u"sWIDTH"_s, Picture9);
    Label2 = makeLabel(u"Label2"_s, u"暗"_s, Picture9, Qt::AlignLeft | Qt::AlignVCenter);
    Label3 = makeLabel(u"Label3"_s, u"明"_s, Picture9, Qt::AlignRight | Qt::AlignVCenter);
    sSLID = new PictureBoxWidget(u"sSLID"_s, Picture9);

    for (QLabel* name : {Label1, Label4}) {
        name->setToolTip(resetTip);
        name->setFont(designFont(9, true));
        // A QLabel has no click signal, so eventFilter watches these two for a mouse release.
        name->installEventFilter(this);
    }
    for (QLabel* end : {Label2, Label3, Label5, Label6}) {
        end->setFont(designFont(7));
        setTextColour(end, QColor(0x9a, 0xa6, 0xc0));
    }
    // Brightness owns sWIDTH and sSLID, speed owns pWIDTH and pSLID. trackOf, knobOf and
    // eventFilter repeat this pairing and must change along with it.
    connectSlider(Slider::Brightness, sWIDTH, sSLID);
    connectSlider(Slider::Speed, pWIDTH, pSLID);
}

// Forwards the input of one slider's two parts under the slider's name, passing on the horizontal
// position only. Track and knob have press and move signals of their own, while a release of
// either sends the same sliderReleased.
void Form1::connectSlider(Slider slider, PictureBoxWidget* track, PictureBoxWidget* knob) {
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
        // eventFilter turns a lost focus into sliderReleased. One press can therefore bring the
        // signal twice, at the release and again when the focus moves on, so a receiver has to
        // bear the repeat.
        part->installEventFilter(this);
    }
}

void Form1::buildTransport(QWidget* central) {
    sPANEL = new PictureBoxWidget(u"sPANEL"_s, central);
    // The position in this table is the index into transport_: 0 play, 1 stop, 2 one back, 3 one
    // forward, 4 next recording, 5 replay. placeRightColumn, paintPictures, setPlayFace,
    // setStopFaceNormal and setControlsEnabled count on these numbers.
    const std::array<std::pair<QString, QString>, 6> buttons{{{u"Picture2"_s, u"再生"_s},
                                                              {u"Picture3"_s, u"停止"_s},
                                                              {u"Picture10"_s, u"１つ戻る"_s},
                                                              {u"Picture11"_s, u"１つ進む"_s},
                                                              {u"Picture4"_s, u"次の映像へ"_s},
                                                              {u"Picture19"_s, u"直前再生"_s}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new PictureBoxWidget(buttons[i].first, sPANEL);
        button->setToolTip(buttons[i].second);
        button->setCursor(Qt::PointingHandCursor);
        transport_[i].button = button;
        connectTransport(transport_[i]);
    }
}

// The handlers hold a reference to the table entry and read its faces at the time of the press, so
// they find the ones that paintPictures fills in later. The entry must keep its address as long as
// the button can send signals.
void Form1::connectTransport(Transport& transport) {
    PictureBoxWidget* button = transport.button;
    const bool isPlay = button->objectName() == u"Picture2"_s;
    connect(button, &PictureBoxWidget::mousePressed, this,
            [this, &transport, button, isPlay](Qt::MouseButton which) {
                // The play button reacts to any mouse button, the other five to the left one only.
                if (!isPlay && which != Qt::LeftButton)
                    return;
                // Image5 is the pressed look of Image2, and Image6 goes with Image1, the face
                // setPlayFace shows for anything but Play. The play button needs this choice
                // because its table entry holds only the first pair.
                if (isPlay)
                    button->setPicture(playFace_ == PlayFace::Play ? faces_.Image5 : faces_.Image6);
                else
                    button->setPicture(transport.pressed);
                // The face changes before the signal goes out, so a directly connected receiver
                // that sets another face has the last word.
                Q_EMIT transportPressed(button->objectName());
            });
    connect(button, &PictureBoxWidget::mouseReleased, this,
            [this, &transport, button, isPlay](Qt::MouseButton which) {
                if (!isPlay && which != Qt::LeftButton)
                    return;
                // The logic decides what the play button shows after a release.
                if (!isPlay)
                    button->setPicture(transport.normal);
                Q_EMIT transportReleased(button->objectName());
            });
    connect(button, &PictureBoxWidget::clicked, this,
            [this, button] { Q_EMIT transportClicked(button->objectName()); });
}

void Form1::applyStartupLayout() {
    const QSize size = form1WidgetSize();
    QMenuBar* bar = menuBar();
    // A menu bar may wrap when the window is narrow, so its height is asked for at the fixed width
    // where it depends on that; otherwise the size hint serves.
    const int menuBarPixels =
        bar->hasHeightForWidth() ? bar->heightForWidth(size.width()) : bar->sizeHint().height();
    // The area handed over is the window less the menu bar: for a window 620 pixels high with a
    // bar of 20, the height is 600 times TwipsPerPixel. The bar's own height goes along in pixels.
    const PlayerLayout layout =
        playerLayout(size.width() * TwipsPerPixel, (size.height() - menuBarPixels) * TwipsPerPixel,
                     menuBarPixels);
    placeGraphArea(layout);
    placeRightColumn(layout);
    placeFrameView(layout);
    // Runs after the three placing methods, because each canvas is to fit the size its box has
    // been given.
    for (auto* box : findChildren<PictureBoxWidget*>())
        box->fitCanvas();
    // Across, the strip measures GraphScaleWidth units whatever its width in pixels; downwards it
    // stays in twips. The height is read from the canvas, so this has to follow fitCanvas.
    Picture6->canvas().setScale(0, 0, GraphScaleWidth,
                                Picture6->canvas().heightPixels() * TwipsPerPixel);
}

void Form1::placeGraphArea(const PlayerLayout& l) {
    Picture6->setGeometry(l.Picture6);
    Picture16->setGeometry(l.Picture16);
    // Both arrays keep the order of buildToggles, in which Image17 belongs to Check4 and Image18
    // to Check1.
    const std::array<QRect, 4> images{l.Image17, l.Image18, l.Image19, l.Image20};
    const std::array<QRect, 4> checks{l.Check4, l.Check1, l.Check2, l.Check3};
    for (int i = 0; i < 4; ++i) {
        toggleImages_[i]->setGeometry(images[i]);
        toggleChecks_[i]->setGeometry(checks[i]);
    }
    for (int i = 0; i < 21; ++i)
        Text9[i]->setGeometry(l.Text9[i]);
    Picture8->setGeometry(l.Picture8);
    Picture14->setGeometry(l.Picture14);
    Frame2->setGeometry(l.Frame2);
    Frame1->setGeometry(l.Frame1);
    const std::array<QRect, 5> scale{l.Text4, l.Text5, l.Text6, l.Text7, l.Text8};
    for (int i = 0; i < 5; ++i)
        scaleLabels_[i]->setGeometry(scale[i]);
}

void Form1::placeRightColumn(const PlayerLayout& l) {
    Picture7->setGeometry(l.Picture7);
    Text1->setGeometry(l.Text1);
    Text10->setGeometry(l.Text10);
    Text2->setGeometry(l.Text2);
    Text3->setGeometry(l.Text3);
    Frame3->setGeometry(l.Frame3);
    Command1->setGeometry(l.Command1);
    Frame4->setGeometry(l.Frame4);
    ListView1->setGeometry(l.ListView1);
    sPANEL->setGeometry(l.sPANEL);
    // In the order of transport_, not of the widget numbers: Picture4 comes fifth and Picture19
    // last.
    const std::array<QRect, 6> buttons{l.Picture2,  l.Picture3, l.Picture10,
                                       l.Picture11, l.Picture4, l.Picture19};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        transport_[i].button->setGeometry(buttons[i]);
    Picture9->setGeometry(l.Picture9);
    Label1->setGeometry(l.Label1);
    sWIDTH->setGeometry(l.sWIDTH);
    sSLID->setGeometry(l.sSLID);
    Label2->setGeometry(l.Label2);
    Label3->setGeometry(l.Label3);
    Picture15->setGeometry(l.Picture15);
    Label4->setGeometry(l.Label4);
    pWIDTH->setGeometry(l.pWIDTH);
    pSLID->setGeometry(l.pSLID);
    Label6->setGeometry(l.Label6);
    Label5->setGeometry(l.Label5);
    Label8->setGeometry(l.Label8);
}

void Form1::placeFrameView(const PlayerLayout& l) {
    mTITLE->setGeometry(l.mTITLE);
    WORKING->setGeometry(l.WORKING);
    // Relative to WORKING, its parent, and not to the central widget.
    Label7->setGeometry(l.Label7);
    Picture1->setGeometry(l.Picture1);
    Picture17->setGeometry(l.Picture17);
    Picture12->setGeometry(l.Picture12);
    Picture13->setGeometry(l.Picture13);
}

void Form1::paintPictures() {
    const qreal ratio = devicePixelRatioF();
    // One set of faces is drawn at the size of the first button and shared by all six, which
    // supposes that the layout makes them equally large.
    faces_ = artwork::transportFaces(transport_[0].button->size(), ratio);
    // Normal face first, pressed face second, in the order of transport_. The numbers follow no
    // pattern: in the last two pairs the higher one is the normal face.
    const std::array<std::pair<QPixmap, QPixmap>, 6> faces{{{faces_.Image2, faces_.Image5},
                                                            {faces_.Image3, faces_.Image4},
                                                            {faces_.Image11, faces_.Image12},
                                                            {faces_.Image9, faces_.Image10},
                                                            {faces_.Image16, faces_.Image15},
                                                            {faces_.Image14, faces_.Image13}}};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        transport_[i].normal = faces[i].first;
        transport_[i].pressed = faces[i].second;
        transport_[i].button->setPicture(faces[i].first);
    }

    const QPixmap title = artwork::titlePicture(mTITLE->size(), ratio);
    mTITLE->setPicture(title);
    // Kept as a source of its own, since drawing on the frame view replaces what mTITLE shows.
    Picture17->setPicture(title);
    Picture8->setPicture(artwork::shockMark(Picture8->size(), ratio));
    Picture14->setPicture(artwork::switchMark(Picture14->size(), ratio));
    sSLID->setPicture(artwork::sliderKnob(sSLID->size(), ratio));
    pSLID->setPicture(artwork::sliderKnob(pSLID->size(), ratio));
    // The cast holds because buildListArea makes Command1 a FaceButton. The artwork is given the
    // tool tip's text too, so that text has to be set before this point.
    static_cast<FaceButton*>(Command1)->setFaces(
        artwork::folderButtonFace(Command1->size(), Command1->toolTip(), false, ratio),
        artwork::folderButtonFace(Command1->size(), Command1->toolTip(), true, ratio));
    repaintSkins();
}

void Form1::startUpState() {
    // Only curve 0, the combined value, starts switched on.
    for (int i = 0; i < 4; ++i)
        toggleChecks_[i]->setChecked(i == 0);
    // Must come before the calls of showToggle, which take their pictures from toggleFaces_.
    toggleFaces_ = artwork::toggleFaces(toggleImages_[0]->size(), devicePixelRatioF());
    for (int i = 0; i < 4; ++i)
        showToggle(static_cast<GraphCurve>(i), i == 0);

    // Picture8 and Picture14 both start hidden; setTriggerKind later shows one of the two.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             Picture1, Picture17, Picture12, Picture13, WORKING, Picture8, Picture14, Label8})
        hidden->hide();
}

// Hands out the canvas itself for the caller to draw on; refreshFrameView asks for the repaint of
// its widget.
PictureBox& Form1::frameView() {
    return mTITLE->canvas();
}

PictureBox& Form1::graphStrip() {
    return Picture6->canvas();
}

PictureBox& Form1::workingBox() {
    return WORKING->canvas();
}

void Form1::clearPlayerList() {
    ListView1->clear();
}

void Form1::addPlayerListRow(const QString& text, const QPixmap& icon) {
    // Naming the list as parent appends the item and makes the list its owner, so clear() deletes
    // it.
    auto* item = new QListWidgetItem(QIcon(icon), text, ListView1);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

// A narrower switch than setControlsEnabled: the menus, the list and the sliders keep their state.
void Form1::setGraphAndPanelEnabled(bool enabled) {
    Picture6->setEnabled(enabled);
    sPANEL->setEnabled(enabled);
}

void Form1::showTitlePicture() {
    PictureBox& canvas = mTITLE->canvas();
    // Scaled smoothly first: the canvas copies pictures pixel for pixel, as frames want.
    const QImage title =
        Picture17->picture().toImage().scaled(canvas.widthPixels(), canvas.heightPixels(),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The target rectangle is given in the canvas's own scale, so it covers the whole canvas
    // whatever unit that scale uses.
    canvas.drawPicture(title, QRectF(0, 0, canvas.scaleWidth(), canvas.scaleHeight()));
    repaintSkins();
}

void Form1::clearPanelTexts() {
    for (QLabel* text : {Text1, Text2, Text10, Text3})
        text->clear();
}

// Replaces the whole list, and the selection goes with the old items. Without rows the list is
// left empty.
void Form1::showPlayerRows(const QList<ThumbnailRow>& rows, int thumbSize) {
    clearPlayerList();
    // A size of 96 gives cells of 120 by 132. A size of 48 would give a width of 72, which the
    // lower limit raises to 108, with a height of 84.
    ListView1->setIconSize(QSize(thumbSize, thumbSize));
    // Two small thumbnails side by side, or one large one, with the folder name under each.
    ListView1->setGridSize(QSize(std::max(thumbSize + 24, 108), thumbSize + 36));
    for (const ThumbnailRow& row : rows)
        addPlayerListRow(row.text, QPixmap::fromImage(row.picture));
}

void Form1::setControlsEnabled(bool enabled) {
    for (QMenu* menu : {fileMenu_, toolMenu_, helpMenu_})
        menu->menuAction()->setEnabled(enabled);
    // The button at index 4 is not listed, but as a child of sPANEL it follows the panel. The
    // listed buttons also carry a disabled flag of their own, so enabling the panel alone through
    // setGraphAndPanelEnabled does not bring them back.
    const std::initializer_list<QWidget*> controls{Picture6,
                                                   Frame3,
                                                   Frame4,
                                                   Picture15,
                                                   Picture9,
                                                   sPANEL,
                                                   transport_[0].button,
                                                   transport_[1].button,
                                                   transport_[2].button,
                                                   transport_[3].button,
                                                   transport_[5].button,
                                                   Picture16};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void Form1::disableControls() {
    setControlsEnabled(false);
}

void Form1::enableControls() {
    setControlsEnabled(true);
}

// Hiding keeps the texts, unlike clearPanelTexts, so showPanelTexts brings the last ones back.
void Form1::hidePanelTexts() {
    for (QLabel* text : {Text1, Text10, Text3, Text2})
        text->hide();
}

void Form1::showPanelTexts() {
    for (QLabel* text : {Text1, Text10, Text3, Text2})
        text->show();
}

void Form1::setPanelTexts(const QString& captureDate, const QString& elapsed,
                          const QString& frameNumber) {
    Text1->setText(captureDate);
    Text10->setText(elapsed);
    Text3->setText(frameNumber);
}

void Form1::setTriggerKind(const QString& kindText) {
    Text2->setText(kindText);
    // Only this exact text shows the shock mark; any other, an empty one included, shows the
    // switch mark. Exactly one mark is thus switched on after the call, until hideTriggerMarks.
    const bool shock = kindText == u"衝撃"_s;
    Picture8->setVisible(shock);
    Picture14->setVisible(!shock);
}

void Form1::setWorkingVisible(bool visible) {
    // Widgets made after WORKING lie above it, so it is raised whenever it is shown.
    WORKING->setVisible(visible);
    if (visible)
        WORKING->raise();
}

// update() only schedules the repaint, which runs once control is back in the event loop.
void Form1::refreshFrameView() {
    mTITLE->update();
}

void Form1::refreshGraphStrip() {
    Picture6->update();
}

void Form1::repaintSkins() {
    // Each box is paired with the function that paints its skin for a given size; both slider
    // tracks share one.
    const std::array<std::pair<PictureBoxWidget*, QImage (*)(QSize)>, 3> skinned{
        {{sPANEL, &artwork::panelSkin},
         {sWIDTH, &artwork::trackSkin},
         {pWIDTH, &artwork::trackSkin}}};
    // A skin is painted once per size: the canvas keeps it, so later passes have nothing to do.
    for (size_t i = 0; i < skinned.size(); ++i) {
        const auto& [box, skin] = skinned[i];
        if (skinnedSizes_[i] == box->size())
            continue;
        // The canvas takes the box's new size before the skin is drawn on it, and that size is
        // noted last, so that the next pass skips the box.
        box->fitCanvas();
        PictureBox& canvas = box->canvas();
        canvas.drawPicture(skin(box->size()),
                           QRectF(0, 0, canvas.scaleWidth(), canvas.scaleHeight()));
        skinnedSizes_[i] = box->size();
    }
}

void Form1::redrawWindow() {
    update();
    centralWidget()->update();
}

// labels[0] belongs at the top of the scale, the order in which buildGraphArea made the labels.
void Form1::setScaleLabels(const std::array<QString, 5>& labels) {
    for (size_t i = 0; i < labels.size(); ++i)
        scaleLabels_[i]->setText(labels[i]);
}

void Form1::setPlayFace(PlayFace face) {
    // Remembered so that a later press, handled in connectTransport, shows the pressed look of the
    // face that is up now.
    playFace_ = face;
    PictureBoxWidget* play = transport_[0].button;
    play->setPicture(face == PlayFace::Play ? faces_.Image2 : faces_.Image1);
    play->setToolTip(face == PlayFace::Play ? u"再生"_s : u"一時停止"_s);
}

void Form1::setStopFaceNormal() {
    transport_[1].button->setPicture(faces_.Image3);
}

void Form1::hideTriggerMarks() {
    Picture8->hide();
    Picture14->hide();
}

void Form1::setRowClickBusy(bool busy) {
    setEnabled(!busy);
    // Frame4 has its own flag set as well, so a call with false enables the list frame even where
    // disableControls had switched it off before.
    Frame4->setEnabled(!busy);
}

int Form1::listRowCount() const {
    return ListView1->count();
}

// Counts from 1 like listRowClicked; 0 means that no row is selected.
int Form1::selectedListRow() const {
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    return selected.isEmpty() ? 0 : ListView1->row(selected.first()) + 1;
}

void Form1::selectListRow(int row) {
    ListView1->setFocus();
    // Row 0, the answer of selectedListRow for no selection, asks for item -1 and gets null, as
    // does a row past the end. The list has taken the focus by then, but the selection stays as it
    // was.
    QListWidgetItem* item = ListView1->item(row - 1);
    if (item == nullptr)
        return;
    ListView1->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    ListView1->scrollToItem(item);
}

void Form1::focusList() {
    ListView1->setFocus();
}

void Form1::focusSelectedRow() {
    ListView1->setFocus();
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    if (!selected.isEmpty())
        ListView1->scrollToItem(selected.first());
}

void Form1::returnToBrowser() {
    Q_EMIT browserRequested();
}

// The menu and the window's close button both end the program; the logic hears of it once even
// when it closes the window itself in answer.
void Form1::announceQuit() {
    if (quitAnnounced_)
        return;
    // Set before the signal: a receiver that closes the window comes back here through closeEvent
    // while the signal is still being sent.
    quitAnnounced_ = true;
    Q_EMIT quitRequested();
}

void Form1::closeEvent(QCloseEvent* event) {
    // The logic is told of the close but cannot refuse it, since the event is accepted in every
    // case.
    announceQuit();
    event->accept();
}

// Clicks on the captions "輝度" and "速度", and the slider parts losing the focus.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 || watched == Label4) {
        // A release always reaches the label that took the press; inside it, that is a click.
        if (event->type() == QEvent::MouseButtonRelease &&
            isClickInside(*static_cast<QMouseEvent*>(event), *static_cast<QWidget*>(watched)))
            Q_EMIT sliderCaptionClicked(watched == Label1 ? Slider::Brightness : Slider::Speed);
    } else if (event->type() == QEvent::FocusOut) {
        // Besides the two captions, the filter is installed only on the four slider parts, so
        // whatever is not a part of the brightness slider belongs to speed.
        Q_EMIT sliderReleased(watched == sWIDTH || watched == sSLID ? Slider::Brightness
                                                                    : Slider::Speed);
    }
    // The event is only looked at and then passed on, so the labels and slider parts still handle
    // it themselves.
    return QMainWindow::eventFilter(watched, event);
}

PictureBoxWidget* Form1::trackOf(Slider slider) const {
    return slider == Slider::Brightness ? sWIDTH : pWIDTH;
}

PictureBoxWidget* Form1::knobOf(Slider slider) const {
    return slider == Slider::Brightness ? sSLID : pSLID;
}

// Track and knob are children of the same panel, so their left edges count from the same origin
// and can be compared directly.
SliderGeometry Form1::sliderGeometry(Slider slider) const {
    const QRect track = trackOf(slider)->geometry();
    const QRect knob = knobOf(slider)->geometry();
    return {static_cast<double>(track.x() * TwipsPerPixel),
            static_cast<double>(track.width() * TwipsPerPixel),
            static_cast<double>(knob.x() * TwipsPerPixel),
            static_cast<double>(knob.width() * TwipsPerPixel)};
}

// Moves the knob sideways only. Nothing is clamped here, so the caller keeps left within the
// track. The knob lands on a whole pixel, so sliderGeometry may read back a slightly different
// value.
void Form1::placeKnob(Slider slider, double left) {
    PictureBoxWidget* knob = knobOf(slider);
    knob->move(twipsToPixels(left), knob->y());
}

// In twips, the unit placeSpeedReadout takes, so the caller can centre the read-out without
// converting.
double Form1::speedReadoutWidth() const {
    return Label8->width() * TwipsPerPixel;
}

void Form1::placeSpeedReadout(double left) {
    Label8->move(twipsToPixels(left), Label8->y());
}

void Form1::setSpeedReadoutText(const QString& text) {
    Label8->setText(text);
}

void Form1::setSpeedReadoutVisible(bool visible) {
    Label8->setVisible(visible);
}

void Form1::setStripToolTip(const QString& text) {
    Picture6->setToolTip(text);
}

void Form1::setStripPointer(StripPointer pointer) {
    Picture6->setCursor(pointer == StripPointer::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// A tool tip on screen keeps its text by itself; the strip's new one replaces it at once.
void Form1::refreshStrip() {
    // Asked only while the pointer is over the strip, or the tip of another widget would be
    // replaced.
    if (QToolTip::isVisible() && Picture6->underMouse())
        QToolTip::showText(QCursor::pos(), Picture6->toolTip(), Picture6);
    Picture6->update();
}

void Form1::showToggle(GraphCurve curve, bool on) {
    // The enum's value is the index into both face tables and both widget arrays: curve 1 shows
    // Image26 when on and Image22 when off.
    const auto i = static_cast<std::size_t>(curve);
    const std::array<const QPixmap*, 4> onFaces{&toggleFaces_.Image25, &toggleFaces_.Image26,
                                                &toggleFaces_.Image27, &toggleFaces_.Image28};
    const std::array<const QPixmap*, 4> offFaces{&toggleFaces_.Image21, &toggleFaces_.Image22,
                                                 &toggleFaces_.Image23, &toggleFaces_.Image24};
    toggleImages_[i]->setPicture(on ? *onFaces[i] : *offFaces[i]);
    // The hidden check box keeps the state that the picture shows, so the two are set together.
    toggleChecks_[i]->setChecked(on);
}

} // namespace movra
