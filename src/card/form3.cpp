/*
 * Shows a small frameless box in which three texts climb over a picture in timed steps, and which
 * displays the version of a firmware image dropped on its band. showVersionBox() builds the box,
 * and load() disables the main windows and the box itself before it starts the cycle of
 * startWait(), waitTick() and runStep() on a single-shot timer. endAnimation() enables the box,
 * and from then on a click or the loss of activation closes it. closeEvent() leads to unload(),
 * which gives the main windows back.
 */
#include "card/form3.h"

#include "card/firmware.h"
#include "card/version_artwork.h"
#include "platform/clock.h"
#include "platform/picture_box_widget.h"
#include "player/twips.h"
#include "state/operation_gate.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The box's client area and where the texts start their climb: just below the visible area.
constexpr int BoxWidthTwips = 6600;
constexpr int BoxHeightTwips = 4395;
// How far Text1, Text2 and Text3 rise in each step: three speeds, one picture.
constexpr std::array<int, 3> RiseTwips{20, 10, 5};

const QString VersionText = u"バージョン 1.0.0"_s;
const QString NoticeFirst = u"© movra developers"_s;
const QString NoticeSecond = u"All rights reserved."_s;
// Half-width katakana, as the camera's own tools write it.
const QString DroppedVersionPrefix = u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ : "_s;
const QString FirmwareImageName = u"MainBoot.bin"_s;

QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QFont boxFont(qreal pixels, QFont::Weight weight = QFont::Normal) {
    QFont font(u"Noto Sans CJK JP"_s);
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(weight);
    return font;
}

// White text boxes on the white card. They live in the always-disabled Frame1, so their
// disabled look must be their normal look.
QPalette textBoxPalette(const QColor& ink) {
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::WindowText, ink);
    }
    return palette;
}

// Ticks wrap at 32 bits; the distance between two of them does not.
std::int64_t ticksSince(std::int32_t start, std::int32_t now) {
    // Subtracting as unsigned keeps the wrap well defined: from 2147483640 to -2147483640 the
    // result is 16, not a huge negative number.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                     static_cast<std::uint32_t>(start));
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text;
// "/media/usb/MainBoot.bin" gives "MainBoot.bin".
QString lastPathPart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

// The box deletes itself once closed, so the returned pointer must not be used after that. The
// clock and the gate are kept by the box and have to outlive it.
Form3* Form3::showVersionBox(QWidget* owner, const VersionBoxWindows& windows, Clock& clock,
                             OperationGate& gate) {
    auto* box = new Form3(owner, windows, clock, gate);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->load();
    box->activateWindow();
    return box;
}

Form3::Form3(QWidget* owner, const VersionBoxWindows& windows, Clock& clock, OperationGate& gate)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , form1_(windows.form1)
    , form5_(windows.form5)
    , clock_(clock)
    , gate_(gate) {
    setObjectName(u"Form3"_s);
    setWindowTitle(u"バージョン情報"_s);
    setFixedSize(twipsToPixels(BoxWidthTwips), twipsToPixels(BoxHeightTwips));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    buildControls();

    // Single shot, because waitTick() decides each time whether to wait on, take a step or end.
    stepTimer_.setSingleShot(true);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer_, &QTimer::timeout, this, &Form3::waitTick);
}

void Form3::buildControls() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameShape(QFrame::NoFrame);
    // The frame starts 30 twips above the box and the picture 30 twips down inside it, so the
    // picture's top meets the box's edge.
    Frame1->setGeometry(twipsRect(0, -30, 6765, 4665));

    auto* picture = new PictureBoxWidget(u"Picture1"_s, Frame1);
    picture->setGeometry(twipsRect(0, 30, 6600, 4410));
    picture->setPicture(artwork::versionBoxPicture(picture->size(), devicePixelRatioF()));
    connect(picture, &PictureBoxWidget::clicked, this, &QWidget::close);
    Picture1 = picture;

    // The tops given for Text1 to Text3 last until load() moves them to the bottom edge; their
    // left positions and sizes stay, as the climb changes the height alone.
    Text1 = makeText(u"Text1"_s, VersionText, 4020, 2130, 1275, 195, 11);
    Text1->setAlignment(Qt::AlignCenter);
    Text2 = makeText(u"Text2"_s, NoticeFirst, 2640, 3450, 2235, 195, 10);
    Text3 = makeText(u"Text3"_s, NoticeSecond, 5070, 3240, 1455, 195, 10);
    Text3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* notice : {Text2, Text3})
        notice->setPalette(textBoxPalette(artwork::versionBoxMutedInk()));
    Text4 = makeText(u"Text4"_s, QString(), 3780, 1260, 2145, 345, 12);
    Text4->setFont(boxFont(12, QFont::Bold));
    Text4->setAlignment(Qt::AlignCenter);

    // The band is a child of the box, not of Frame1, as it would otherwise be disabled along with
    // the frame. It overlaps the frame and is therefore raised above it.
    auto* band = new PictureBoxWidget(u"Picture2"_s, this);
    band->setGeometry(twipsRect(2670, 30, 3915, 1125));
    band->setPicture(artwork::dropBandPicture(band->size(), devicePixelRatioF()));
    band->setAcceptDrops(true);
    band->installEventFilter(this);
    band->raise();
    connect(band, &PictureBoxWidget::clicked, this, &QWidget::close);
    Picture2 = band;
}

QLabel* Form3::makeText(const QString& name, const QString& text, int leftTwips, int topTwips,
                        int widthTwips, int heightTwips, qreal fontPixels) {
    auto* label = new QLabel(text, Picture1);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(twipsRect(leftTwips, topTwips, widthTwips, heightTwips));
    label->setFont(boxFont(fontPixels));
    label->setPalette(textBoxPalette(artwork::versionBoxInk()));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The box is disabled before it is shown, so that losing activation during the climb does not
// close it; endAnimation() enables it again. The texts are placed before show(), or they would
// appear at their building positions first.
void Form3::load() {
    Text4->clear();
    Frame1->setEnabled(false);
    setMainWindowsEnabled(false);
    setEnabled(false);
    centreOnScreen();
    slidingTops_.fill(BoxHeightTwips);
    placeSlidingTexts();
    show();
    step_ = 0;
    startWait();
}

void Form3::setMainWindowsEnabled(bool enabled) {
    // Either window may be gone or may not have been given, hence the null test. unload() calls
    // this with true to undo what load() did.
    for (QWidget* window : {form1_.data(), form5_.data()}) {
        if (window != nullptr)
            window->setEnabled(enabled);
    }
}

void Form3::centreOnScreen() {
    const QWidget* owner = parentWidget();
    // The box goes to the screen its owner is on; without an owner it takes the primary screen,
    // and with no screen at all it stays where it is.
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

// The wait between two steps lets every pending event run (it is the event loop that runs the
// timer) and lasts at least StepWaitMilliseconds by the tick count.
void Form3::startWait() {
    waitStartTick = clock_.tick();
    stepTimer_.start(StepWaitMilliseconds);
}

void Form3::waitTick() {
    const std::int64_t waited = ticksSince(waitStartTick, clock_.tick());
    // The timer may fire before the clock has advanced far enough, so the rest is waited for. A
    // clock that went backwards gives a negative distance, which counts as 0 and keeps the new
    // wait to one full step.
    if (waited < StepWaitMilliseconds) {
        stepTimer_.start(
            static_cast<int>(StepWaitMilliseconds - std::max<std::int64_t>(0, waited)));
        return;
    }
    runStep();
    if (step_ < AnimationSteps)
        startWait();
    else
        endAnimation();
}

// The tops are kept in twips and converted afresh at each step, so pixel rounding does not add up.
// From 4395, ten steps bring Text1 to 4195, Text2 to 4295 and Text3 to 4345.
void Form3::runStep() {
    for (std::size_t i = 0; i < slidingTops_.size(); ++i)
        slidingTops_[i] -= RiseTwips[i];
    placeSlidingTexts();
    ++step_;
}

// Takes the remaining steps at once, without waits, and ends as the timed run does. After the last
// step it does nothing, so animationFinished is not sent a second time.
void Form3::finishAnimation() {
    if (step_ >= AnimationSteps)
        return;
    stepTimer_.stop();
    while (step_ < AnimationSteps)
        runStep();
    endAnimation();
}

void Form3::endAnimation() {
    setEnabled(true);
    Q_EMIT animationFinished();
}

void Form3::placeSlidingTexts() {
    const std::array<QLabel*, 3> texts{Text1, Text2, Text3};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->move(texts[i]->x(), twipsToPixels(slidingTops_[i]));
}

bool Form3::event(QEvent* event) {
    // isEnabled() keeps the box open while the texts climb. unloaded_ prevents a second close when
    // closing the window itself causes a deactivation.
    if (event->type() == QEvent::WindowDeactivate && isEnabled() && isVisible() && !unloaded_)
        close();
    return QWidget::event(event);
}

void Form3::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = event->button() == Qt::LeftButton;
    event->accept();
}

// Left must be pressed and released within the box; a press that is dragged outside before the
// release closes nothing.
void Form3::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedInside_ = false;
    event->accept();
    if (click)
        close();
}

void Form3::closeEvent(QCloseEvent* event) {
    unload();
    QWidget::closeEvent(event);
}

// Runs its work once, however often the box is closed. The timer stops first so that no further
// step follows, and the main windows are enabled and repainted before unloaded is sent.
void Form3::unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    stepTimer_.stop();
    setMainWindowsEnabled(true);
    setEnabled(true);
    for (QWidget* window : {form5_.data(), form1_.data()}) {
        if (window != nullptr)
            window->update();
    }
    Q_EMIT unloaded();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Picture2)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The drop runs through the gate under its own name. It is accepted afterwards whatever
        // was dropped, also when dropOnBand() ignored the file.
        gate_.run("firmware drop", [&] { dropOnBand(*drop->mimeData()); });
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Only the first file counts, and only under the exact name the camera looks for.
void Form3::dropOnBand(const QMimeData& dropped) {
    if (!dropped.hasUrls())
        return;
    const QList<QUrl> urls = dropped.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QString path = urls.first().toLocalFile();
    // The comparison respects case: "mainboot.bin" is passed over, and Text4 keeps the text it
    // had.
    if (lastPathPart(path) != FirmwareImageName)
        return;
    Text4->setText(DroppedVersionPrefix + FirmwareVersion(path));
}

} // namespace movra
