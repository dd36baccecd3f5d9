#include "windows/version_box.h"

#include "card/firmware.h"
#include "operations/operation_gate.h"
#include "platform/clock.h"
#include "platform/qt_file_dialogs.h"
#include "rendering/twips.h"
#include "widgets/accessible_widgets.h"
#include "widgets/picture_box_widget.h"
#include "widgets/version_artwork.h"
#include "widgets/widget_style.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The box's client area and where the texts start their climb: just below the visible area.
constexpr int BoxWidthTwips = 6600;
constexpr int BoxHeightTwips = 4395;
// How far the version, copyright and rights texts rise in each step: three speeds, one picture.
constexpr std::array<int, 3> RiseTwips{20, 10, 5};

// The box's texts, translated where they are shown.
// %1: the program's version.
const char* const VersionText = QT_TRANSLATE_NOOP("movra::VersionBox", "バージョン %1");
const char* const NoticeFirst = QT_TRANSLATE_NOOP("movra::VersionBox", "© movra developers");
const char* const NoticeSecond = QT_TRANSLATE_NOOP("movra::VersionBox", "All rights reserved.");

QRect twipsRect(int left, int top, int width, int height) {
    return twipsToPixels(TwipsBox{double(left), double(top), double(width), double(height)});
}

QFont boxFont(qreal pixels, QFont::Weight weight = QFont::Normal) {
    QFont font(designFontFamily());
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(weight);
    return font;
}

// White text boxes on the white card. They live in the always-disabled content frame, so their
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
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                     static_cast<std::uint32_t>(start));
}

QString lastPathPart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

VersionBox* VersionBox::showVersionBox(QWidget* owner, const VersionBoxWindows& windows,
                                       Clock& clock, FileSystem& files, OperationGate& gate,
                                       FileDialogs* dialogs) {
    auto* box = new VersionBox(owner, windows, clock, files, gate, dialogs);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->load();
    box->activateWindow();
    return box;
}

VersionBox::VersionBox(QWidget* owner, const VersionBoxWindows& windows, Clock& clock,
                       FileSystem& files, OperationGate& gate, FileDialogs* dialogs)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , player_(windows.player)
    , browser_(windows.browser)
    , clock_(clock)
    , files_(files)
    , gate_(gate)
    , dialogs_(dialogs) {
    setObjectName(u"Form3"_s);
    setAccessibleContainerRole(this, QAccessible::Dialog);
    setWindowTitle(tr("バージョン情報"));
    // The role first: a name given makes Qt describe the box at once.
    setAccessibleName(windowTitle());
    setFixedSize(twipsToPixels(BoxWidthTwips), twipsToPixels(BoxHeightTwips));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();

    stepTimer_.setSingleShot(true);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer_, &QTimer::timeout, this, &VersionBox::waitTick);
}

void VersionBox::buildControls() {
    contentFrame_ = new QFrame(this);
    contentFrame_->setObjectName(u"Frame1"_s);
    contentFrame_->setFrameShape(QFrame::NoFrame);
    contentFrame_->setGeometry(twipsRect(0, -30, 6765, 4665));

    auto* picture = new PictureBoxWidget(u"Picture1"_s, contentFrame_);
    picture->setGeometry(twipsRect(0, 30, 6600, 4410));
    picture->setPicture(artwork::versionBoxPicture(picture->size(), devicePixelRatioF()));
    connect(picture, &PictureBoxWidget::clicked, this, &QWidget::close);
    picture_ = picture;

    versionText_ = makeText(u"Text1"_s, tr(VersionText).arg(QStringLiteral(MOVRA_VERSION)), 4020,
                            2130, 1275, 195, 11);
    versionText_->setAlignment(Qt::AlignCenter);
    copyrightText_ = makeText(u"Text2"_s, tr(NoticeFirst), 2640, 3450, 2235, 195, 10);
    rightsText_ = makeText(u"Text3"_s, tr(NoticeSecond), 5070, 3240, 1455, 195, 10);
    rightsText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* notice : {copyrightText_, rightsText_})
        notice->setPalette(textBoxPalette(artwork::versionBoxMutedInk()));
    droppedVersionText_ = makeText(u"Text4"_s, QString(), 3780, 1260, 2145, 345, 12);
    droppedVersionText_->setFont(boxFont(12, QFont::Bold));
    droppedVersionText_->setAlignment(Qt::AlignCenter);

    auto* band = new PictureBoxWidget(u"Picture2"_s, this);
    band->setGeometry(twipsRect(2670, 30, 3915, 1125));
    band->setPicture(artwork::dropBandPicture(band->size(), devicePixelRatioF()));
    band->setAcceptDrops(true);
    band->installEventFilter(this);
    band->raise();
    connect(band, &PictureBoxWidget::clicked, this, &QWidget::close);
    band->setAccessibleName(tr("ファームウェアファイルをここにドロップ"));
    dropBand_ = band;

    // The keyboard's and the screen reader's way to what a drop on the band does.
    auto* choose = new QPushButton(tr("ファームウェアファイルを選ぶ…"), this);
    choose->setObjectName(u"ChooseFirmware"_s);
    choose->setFont(boxFont(9));
    // Under the dropped version's text, centred on it, above the program's name on the picture.
    const QRect versionRow = twipsRect(3780, 1260, 2145, 345);
    const QSize size = choose->sizeHint();
    choose->setGeometry(versionRow.center().x() - size.width() / 2, versionRow.bottom() + 1,
                        size.width(), size.height());
    connect(choose, &QPushButton::clicked, this,
            [this] { gate_.run("firmware choice", [this] { chooseFirmware(); }); });
}

QLabel* VersionBox::makeText(const QString& name, const QString& text, int leftTwips, int topTwips,
                             int widthTwips, int heightTwips, qreal fontPixels) {
    auto* label = new QLabel(text, picture_);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(twipsRect(leftTwips, topTwips, widthTwips, heightTwips));
    label->setFont(boxFont(fontPixels));
    label->setPalette(textBoxPalette(artwork::versionBoxInk()));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void VersionBox::load() {
    droppedVersionText_->clear();
    contentFrame_->setEnabled(false);
    setMainWindowsEnabled(false);
    setEnabled(false);
    centreOnScreen(*this, parentWidget());
    slidingTops_.fill(BoxHeightTwips);
    placeSlidingTexts();
    show();
    step_ = 0;
    startWait();
}

void VersionBox::setMainWindowsEnabled(bool enabled) {
    for (QWidget* window : {player_.data(), browser_.data()}) {
        if (window != nullptr)
            window->setEnabled(enabled);
    }
}

// The wait between two steps lets every pending event run (it is the event loop that runs the
// timer) and lasts at least StepWaitMilliseconds by the tick count.
void VersionBox::startWait() {
    waitStartTick_ = clock_.tick();
    stepTimer_.start(StepWaitMilliseconds);
}

void VersionBox::waitTick() {
    const std::int64_t waited = ticksSince(waitStartTick_, clock_.tick());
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

void VersionBox::runStep() {
    for (std::size_t i = 0; i < slidingTops_.size(); ++i)
        slidingTops_[i] -= RiseTwips[i];
    placeSlidingTexts();
    ++step_;
}

void VersionBox::finishAnimation() {
    if (step_ >= AnimationSteps)
        return;
    stepTimer_.stop();
    while (step_ < AnimationSteps)
        runStep();
    endAnimation();
}

void VersionBox::endAnimation() {
    setEnabled(true);
    // Esc and Enter close the box: it takes the keys once it takes clicks.
    setFocus(Qt::OtherFocusReason);
    Q_EMIT animationFinished();
}

void VersionBox::placeSlidingTexts() {
    const std::array<QLabel*, 3> texts{versionText_, copyrightText_, rightsText_};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->move(texts[i]->x(), twipsToPixels(slidingTops_[i]));
}

bool VersionBox::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isEnabled() && isVisible() && !unloaded_ &&
        !choosingFile_)
        close();
    return QWidget::event(event);
}

void VersionBox::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = event->button() == Qt::LeftButton;
    event->accept();
}

void VersionBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedInside_ = false;
    event->accept();
    if (click)
        close();
}

// Keys reach the box only once it is enabled, after the slide-in, as clicks do.
void VersionBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void VersionBox::closeEvent(QCloseEvent* event) {
    unload();
    QWidget::closeEvent(event);
}

void VersionBox::unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    stepTimer_.stop();
    setMainWindowsEnabled(true);
    setEnabled(true);
    for (QWidget* window : {browser_.data(), player_.data()}) {
        if (window != nullptr)
            window->update();
    }
    Q_EMIT unloaded();
}

bool VersionBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dropBand_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        gate_.run("firmware drop", [&] { dropOnBand(*drop->mimeData()); });
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Only the first file counts, and only under the exact name the camera looks for.
void VersionBox::dropOnBand(const QMimeData& dropped) {
    if (!dropped.hasUrls())
        return;
    const QList<QUrl> urls = dropped.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    showFirmwareOf(urls.first().toLocalFile());
}

// The file chosen counts as if it had been dropped on the band.
void VersionBox::chooseFirmware() {
    QtFileDialogs ownDialogs(this);
    FileDialogs& dialogs = dialogs_ != nullptr ? *dialogs_ : ownDialogs;
    choosingFile_ = true;
    const QString path =
        dialogs.chooseFile(tr("ファームウェアファイルを選ぶ"),
                           tr("ファームウェア (%1)").arg(QString(card_layout::FirmwareFile)));
    choosingFile_ = false;
    if (!path.isEmpty())
        showFirmwareOf(path);
}

void VersionBox::showFirmwareOf(const QString& path) {
    if (lastPathPart(path) != card_layout::FirmwareFile)
        return;
    // Half-width katakana, as the camera's own tools write it.
    droppedVersionText_->setText(tr("ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ : %1").arg(firmwareVersion(files_, path)));
}

} // namespace movra
