/*
 * Builds the device settings window at fixed design positions, loads a card's settings into it and
 * hands the entered values to the code that writes them. The constructor creates the controls
 * before it fills the lists and applies defaults, because both of those steps use them.
 * openSettings() resets the controls, reads a card, disables the browser and player windows and
 * shows the dialog without waiting for it to close. setValues() and values() carry a SettingsShown
 * into the controls and back out. Ending the dialog goes through done(), which gives the main
 * windows back.
 */
#include "windows/settings_dialog.h"

#include "operations/operation_gate.h"
#include "rendering/twips.h"
#include "widgets/artwork.h"
#include "widgets/rounded_region.h"
#include "widgets/widget_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimeEdit>
#include <QWindow>
#include <algorithm>
#include <array>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The client area of the window design, in twips.
constexpr int ClientWidthTwips = 7395;
// Controls placed below have to stay inside this area. The button row comes closest to its edges:
// it ends at 6420 + 915 = 7335 across and 2850 + 435 = 3285 down.
constexpr int ClientHeightTwips = 3360;

QRect twips(int left, int top, int width, int height) {
    return twipsToPixels(TwipsBox{double(left), double(top), double(width), double(height)});
}

// The design's boxes were measured for a narrower font. A label keeps its anchor (the right edge
// for a right-aligned one, the left edge otherwise) and its vertical centre, and grows to show
// its whole text.
void placeLabel(QLabel* label, const QRect& design) {
    // The label's text and font must be final before this call, since both are measured here and
    // nothing measures them again.
    const QFontMetrics metrics(label->font());
    const int width = std::max(design.width(), metrics.horizontalAdvance(label->text()) + 2);
    const int height = std::max(design.height(), metrics.height());
    QRect box(0, 0, width, height);
    // Centring comes first for the sake of the vertical position; the branch below then overrides
    // only the horizontal one. With a design box 100 pixels wide and text of 130, the width
    // becomes 132, and a right-aligned label reaches 32 pixels further left while its right edge
    // stays put.
    box.moveCenter(design.center());
    if (label->alignment() & Qt::AlignRight)
        box.moveRight(design.right());
    else
        box.moveLeft(design.left());
    label->setGeometry(box);
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent,
                  Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QColor mutedText() {
    return QColor(0x9a, 0xa6, 0xc0);
}

// The path field: a read-only field with the settings file's path. A card's mount path can be
// longer than the field; the middle gives way, and the tool tip holds the whole path.
class PathField : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does
        // not smear it over two rows, and keeps it inside the widget.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette().color(QPalette::Light), 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(area, 3, 3);
        const QRect textArea = rect().adjusted(6, 0, -6, 0);
        painter.setPen(palette().color(QPalette::Text));
        // Shortening happens only while painting. text() keeps the full path, which is what
        // settingsPath() returns.
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, textArea.width()));
    }
};

// The command buttons share the rounded, softly lit face of the player's buttons.
const char* const ButtonStyle = R"(
QPushButton {
    color: white;
    font-weight: bold;
    border: 1px solid #060912;
    border-radius: 6px;
    padding: 0px 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a5d8a, stop:1 #1d2641);
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #566a99, stop:1 #25304f);
}
QPushButton:pressed {
    color: #d5dcea;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #151c31, stop:1 #2a3657);
}
QPushButton:focus {
    border-color: #2f6fd6;
}
)";

QComboBox* makeCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

// Fills a list from high down to 1, each entry carrying its number.
void fillDescending(QComboBox* combo, int highest) {
    // Clearing first lets the same list be filled again without duplicates. Adding to an empty
    // list makes its first entry current, so after a fill the highest number is selected until
    // selectNumber() picks another.
    combo->clear();
    for (int value = highest; value >= 1; --value)
        combo->addItem(QString::number(value), value);
}

// Selects the entry with this number; a number the list does not hold leaves it as it was.
void selectNumber(QComboBox* combo, int value) {
    // The search goes by the number stored with the entry, not by position: in a list from 5 down
    // to 1, the value 3 is found at index 2. A value such as 0 gives -1.
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

int selectedNumber(const QComboBox* combo) {
    // An empty list has no current data and yields 0, a number fillDescending() never adds.
    return combo->currentData().toInt();
}

} // namespace

SettingsDialog::SettingsDialog(const Platform& platform, OperationGate& gate, MainWindows windows)
    : QDialog(nullptr)
    , platform_(platform)
    , gate_(gate)
    , browser_(windows.browser)
    , player_(windows.player)
    , focusAfterClose_(windows.focusAfterClose)
    , refreshPlayer_(std::move(windows.refreshPlayer)) {
    setObjectName(u"Form6"_s);
    setWindowTitle(tr("詳細設定"));
    // CustomizeWindowHint switches off the default title bar buttons, so only the title and the
    // close button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setPalette(artwork::playerPalette());
    setAutoFillBackground(true);
    // Set before any label is made: the children inherit this font, and placeLabel() measures with
    // it.
    setFont(designFont(9));
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));

    auto* pathCaption = makeLabel(u"Label4"_s, tr("設定ファイル保存先  ："), this, Qt::AlignRight);
    pathField_ = new PathField(this);
    pathField_->setObjectName(u"Label11"_s);
    buildClockRow();
    buildLevelRows();
    buildButtons();

    placeLabel(pathCaption, twips(300, 270, 1785, 195));
    // The path has the rest of the row to itself.
    pathField_->setGeometry(twips(2190, 210, ClientWidthTwips - 2190 - 150, 315));

    fillLists();
    // These two entries are added once, here and not in fillLists(), which runs again on every
    // reset and does not clear this list. Their texts have to equal what safeDrivingText()
    // returns, as setValues() selects by text and values() compares by text.
    safeDrivingBox_->addItem(u"ON"_s);
    safeDrivingBox_->addItem(u"OFF"_s);
    setPickersEnabled(false);
    applyDefaults();
}

void SettingsDialog::buildClockRow() {
    auto* clockCaption = makeLabel(u"Label5"_s, tr("本体日時設定　："), this, Qt::AlignRight);
    placeLabel(clockCaption, twips(660, 720, 1425, 225));

    datePicker_ = new QDateEdit(this);
    datePicker_->setObjectName(u"DTPicker1"_s);
    datePicker_->setAccessibleName(tr("本体の日付"));
    clockCaption->setBuddy(datePicker_);
    datePicker_->setDisplayFormat(u"yyyy/MM/dd"_s);
    datePicker_->setCalendarPopup(true);
    // Every year the file's clock byte can hold.
    datePicker_->setDateRange(QDate(MinClockYear, 1, 1), QDate(MaxClockYear, 12, 31));
    datePicker_->setGeometry(twips(2160, 690, 1665, 315));

    timePicker_ = new QTimeEdit(this);
    timePicker_->setObjectName(u"DTPicker2"_s);
    timePicker_->setAccessibleName(tr("本体の時刻"));
    timePicker_->setDisplayFormat(tr("HH時mm分ss秒"));
    timePicker_->setGeometry(twips(3930, 690, 1575, 315));

    setClockBox_ = new QCheckBox(tr(" 日時設定する"), this);
    setClockBox_->setObjectName(u"Check1"_s);
    setClockBox_->setGeometry(twips(5760, 660, 1485, 405));
    // The box is drawn in the base colour, which would vanish into the dark window.
    QPalette checkPalette = setClockBox_->palette();
    checkPalette.setColor(QPalette::Base, checkPalette.color(QPalette::Button));
    setClockBox_->setPalette(checkPalette);
    // The signal comes only when the tick changes. Clearing a box that is already clear does not
    // reach the pickers, which is why applyDefaults() disables them itself.
    connect(setClockBox_, &QCheckBox::toggled, this, &SettingsDialog::setPickersEnabled);

    auto* clockHint =
        makeLabel(u"Label10"_s, tr("※本体の電源をONにする時間を設定してください"), this);
    setTextColour(clockHint, mutedText());
    placeLabel(clockHint, twips(2160, 1110, 3975, 255));
}

void SettingsDialog::buildLevelRows() {
    const QString sensitivity = tr("（ 1 ： 鈍感　～　16 ： 敏感）");
    // One row per setting: its caption on the left, its list, and a hint on the range.
    struct Row {
        QString captionName;
        QString captionText;
        QRect captionPlace;
        // A reference to the dialog's own member, so the loop below stores each new list straight
        // into it. The row being const does not prevent that, since only the reference is const
        // and not the pointer it refers to.
        QComboBox*& list;
        QString listName;
        QRect listPlace;
        QString hintName; // empty: the row has no hint
        QString hintText;
        QRect hintPlace;
    };
    const std::array<Row, 4> rows{{
        {u"Label1"_s, tr("前後衝撃検出レベル　："), twips(90, 1500, 1995, 225), frontBackLevelBox_,
         u"Combo1"_s, twips(2160, 1470, 615, 300), u"Label7"_s, sensitivity,
         twips(2910, 1530, 2205, 195)},
        {u"Label2"_s, tr("左右衝撃検出レベル　："), twips(90, 1980, 1995, 225), leftRightLevelBox_,
         u"Combo2"_s, twips(2160, 1935, 615, 300), u"Label8"_s, sensitivity,
         twips(2910, 2010, 2205, 195)},
        {u"Label3"_s, tr("ブザー音量設定　："), twips(480, 2460, 1605, 225), buzzerVolumeBox_,
         u"Combo3"_s, twips(2160, 2400, 615, 300), u"Label9"_s,
         tr("（ 1 ： 最小　～　 5 ： 最大）"), twips(2910, 2460, 2205, 195)},
        {u"Label6"_s, tr("安全運転機能設定　："), twips(330, 2910, 1755, 225), safeDrivingBox_,
         u"Combo4"_s, twips(2160, 2850, 735, 300), QString(), QString(), QRect()},
    }};
    for (const Row& row : rows) {
        QLabel* caption = makeLabel(row.captionName, row.captionText, this, Qt::AlignRight);
        placeLabel(caption, row.captionPlace);
        // The member is null until this assignment, so fillLists() and applyDefaults() may run
        // only after the rows are built.
        row.list = makeCombo(row.listName, this);
        // The caption is the list's label for a screen reader.
        caption->setBuddy(row.list);
        row.list->setGeometry(row.listPlace);
        if (row.hintName.isEmpty())
            continue;
        QLabel* hint = makeLabel(row.hintName, row.hintText, this);
        setTextColour(hint, mutedText());
        placeLabel(hint, row.hintPlace);
    }
}

void SettingsDialog::buildButtons() {
    struct Button {
        // Refers to the dialog's member, as in the rows of buildLevelRows(), so the connections
        // after the loop can use the members by name.
        QPushButton*& button;
        QString name;
        QString text;
        QString toolTip;
        QRect place;
    };
    // The buttons stand 930 twips apart and are 915 wide, which leaves a gap of 15: 4560 + 915 =
    // 5475, and the next one starts at 5490.
    const std::array<Button, 3> buttons{{
        {defaultsButton_, u"DEFAULT"_s, tr("初期値"), tr("設定内容を初期値に戻します"),
         twips(4560, 2850, 915, 435)},
        {cancelButton_, u"Command1"_s, tr("取り消し"), tr("設定をキャンセルします"),
         twips(5490, 2850, 915, 435)},
        {saveButton_, u"Command2"_s, tr("設定"), tr("設定内容をＳＤに書き込みます"),
         twips(6420, 2850, 915, 435)},
    }};
    for (const Button& made : buttons) {
        made.button = new QPushButton(made.text, this);
        made.button->setObjectName(made.name);
        made.button->setToolTip(made.toolTip);
        made.button->setGeometry(made.place);
        made.button->setCursor(Qt::PointingHandCursor);
        made.button->setStyleSheet(QLatin1String(ButtonStyle));
        // Enter must not write the card by itself.
        made.button->setAutoDefault(false);
    }
    connect(defaultsButton_, &QPushButton::clicked, this, &SettingsDialog::applyDefaults);
    // reject() ends in done(), so cancelling also gives the main windows back.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The write runs through the operation gate with this dialog as the source of the values. The
    // handler closes nothing itself; closeAfterSave() is there for that.
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        gate_.run("save settings", [this] { writeSettingsFile(*this, platform_); });
    });
}

void SettingsDialog::fillLists() {
    // Refilling drops the previous selection and leaves the highest number selected, so a caller
    // has to set the values afterwards, as applyDefaults() does.
    fillDescending(frontBackLevelBox_, MaxShockLevel);
    fillDescending(leftRightLevelBox_, MaxShockLevel);
    fillDescending(buzzerVolumeBox_, MaxBuzzerVolume);
}

// Returns true when settings were read from a card. On false the window is shown all the same,
// with the defaults in it.
bool SettingsDialog::openSettings(const QString& chosenCard) {
    // The window's load: a fresh dialog, as every opening reads the card again.
    QString cardRoot;
    {
        // The inner block limits the busy pointer to the reading; it ends before the dialog
        // appears.
        const BusyPointer busy(platform_.pointer);
        if (browser_)
            browser_->setEnabled(false);
        // The tick goes before applyDefaults(), which keeps whatever state it finds. Otherwise a
        // tick from the last opening would carry over.
        setClockBox_->setChecked(false);
        setSettingsPath(QString());
        applyDefaults();
        // The first card found takes precedence. The chosen card is tried only when that search
        // returns an empty root and a choice was passed in, and it becomes the root only if its
        // file could be read.
        cardRoot = readFirstCardSettings(*this, platform_);
        if (cardRoot.isEmpty() && !chosenCard.isEmpty() &&
            readCardSettingsFile(chosenCard, *this, platform_))
            cardRoot = chosenCard;
    }
    setMainWindowsEnabled(false);
    showCentredOnBrowser();
    return !cardRoot.isEmpty();
}

// Serves the constructor, each opening and the defaults button. It resets every value but the
// clock tick, so pressing the button with the box ticked replaces the date and time entered and
// leaves the pickers enabled.
void SettingsDialog::applyDefaults() {
    if (!setClockBox_->isChecked())
        setPickersEnabled(false);
    fillLists();
    // The clock is read on each call, so defaults that depend on the time follow the moment of the
    // reset, not that of construction.
    SettingsShown defaults = defaultSettingsShown(platform_.clock.now());
    defaults.setClock = setClockBox_->isChecked();
    setValues(defaults);
}

// The counterpart of setValues(). Date and time are filled in even when the clock box is clear, so
// a user of the result has to look at setClock before applying them.
SettingsShown SettingsDialog::values() const {
    SettingsShown shown;
    shown.device.shockLevelFrontBack = selectedNumber(frontBackLevelBox_);
    shown.device.shockLevelLeftRight = selectedNumber(leftRightLevelBox_);
    shown.device.buzzerVolume = selectedNumber(buzzerVolumeBox_);
    shown.device.safeDriving = safeDrivingBox_->currentText() == safeDrivingText(true);
    shown.setClock = setClockBox_->isChecked();
    shown.date = datePicker_->date();
    shown.time = timePicker_->time();
    return shown;
}

// A level or volume its list does not hold leaves the current selection standing. After
// applyDefaults(), a buzzer volume of 0 would therefore show the default volume.
void SettingsDialog::setValues(const SettingsShown& values) {
    safeDrivingBox_->setCurrentText(safeDrivingText(values.device.safeDriving));
    selectNumber(frontBackLevelBox_, values.device.shockLevelFrontBack);
    selectNumber(leftRightLevelBox_, values.device.shockLevelLeftRight);
    selectNumber(buzzerVolumeBox_, values.device.buzzerVolume);
    datePicker_->setDate(values.date);
    timePicker_->setTime(values.time);
    // A change of the tick emits toggled, which enables or disables the two pickers to match.
    setClockBox_->setChecked(values.setClock);
}

QString SettingsDialog::settingsPath() const {
    return pathField_->text();
}

void SettingsDialog::setSettingsPath(const QString& path) {
    pathField_->setText(path);
    pathField_->setToolTip(path);
}

void SettingsDialog::closeAfterSave() {
    accept();
}

// accept(), reject() and the close button of the visible window all arrive here, which makes it
// the one place to undo the disabling done by openSettings(). The base call hides the dialog
// before the main windows are given back.
void SettingsDialog::done(int result) {
    QDialog::done(result);
    giveMainWindowsBack();
}

void SettingsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The region is cut for the present size, so it has to be applied again whenever the size
    // changes.
    applyRoundedRegion(*this, platform_.theme);
}

void SettingsDialog::setPickersEnabled(bool enabled) {
    datePicker_->setEnabled(enabled);
    timePicker_->setEnabled(enabled);
}

void SettingsDialog::setMainWindowsEnabled(bool enabled) {
    // Either window can be absent, so each pointer is tested before use.
    for (QWidget* window : {browser_.data(), player_.data()}) {
        if (window != nullptr)
            window->setEnabled(enabled);
    }
}

void SettingsDialog::giveMainWindowsBack() {
    // Enabling has to come first: a widget inside a disabled window cannot take the focus set at
    // the end. The player is enabled and refreshed but not shown, whereas the browser is also
    // shown.
    setMainWindowsEnabled(true);
    if (player_ && refreshPlayer_)
        refreshPlayer_();
    if (browser_) {
        browser_->show();
        if (focusAfterClose_)
            focusAfterClose_->setFocus(Qt::OtherFocusReason);
    }
}

void SettingsDialog::showCentredOnBrowser() {
    // Without a visible browser there is nothing to centre on, and the dialog is shown with no
    // position or transient parent set here.
    if (browser_ && browser_->isVisible()) {
        QRect frame = frameGeometry();
        frame.moveCenter(browser_->frameGeometry().center());
        move(frame.topLeft());
        // Called for its side effect: it creates the native window, without which windowHandle()
        // would still be null below.
        winId();
        // The dialog has no parent widget, so this link is what ties it to the browser's window
        // for the window system. It is made before show() so that it holds from the first
        // appearance.
        if (QWindow* owner = browser_->window()->windowHandle())
            windowHandle()->setTransientParent(owner);
    }
    show();
    raise();
    activateWindow();
    // The first setting in the window, rather than the first field that takes the focus (the
    // date, with its year selected).
    frontBackLevelBox_->setFocus(Qt::OtherFocusReason);
}

} // namespace movra
