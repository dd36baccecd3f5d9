/*
 * Builds the settings dialog and moves values between its controls and the SettingsShown structure
 * that the settings file code works with. The constructor lays out the controls from twips tables,
 * and openSettings then clears the old state, lets readFirstCardSettings fill the dialog through
 * its SettingsView side and shows it. Saving runs the other way: the write button hands the dialog
 * to WriteSettingsFile inside the operation gate. The tick of Check1 decides whether the two
 * pickers are usable, and a reset keeps it. Opening disables the browser and player windows, and
 * done, where closing ends, enables them again.
 */
#include "settings/form6.h"

#include "player/twips.h"
#include "state/operation_gate.h"
#include "ui/artwork.h"
#include "ui/widget_style.h"
#include "winsupport/rounded_region.h"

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
constexpr int ClientHeightTwips = 3360;

QRect twips(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

// The design's boxes were measured for a narrower font. A label keeps its anchor (the right edge
// for a right-aligned one, the left edge otherwise) and its vertical centre, and grows to show
// its whole text.
void placeLabel(QLabel* label, const QRect& design) {
    // The font must already be the final one here, which is why the constructor sets the dialog's
    // font before it makes any label.
    const QFontMetrics metrics(label->font());
    const int width = std::max(design.width(), metrics.horizontalAdvance(label->text()) + 2);
    const int height = std::max(design.height(), metrics.height());
    QRect box(0, 0, width, height);
    box.moveCenter(design.center());
    // The box has the right vertical centre by now, and these moves change only its horizontal
    // place. For a design box at x 100 to 149 and a text needing 80 pixels, a right-aligned label
    // spans 70 to 149 and a left-aligned one 100 to 179.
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
    // setAlignment replaces the whole alignment, so the vertical part is added here. Without it
    // the text would not stay on the centre line that placeLabel keeps.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QColor mutedText() {
    return QColor(0x9a, 0xa6, 0xc0);
}

// Label11: a read-only field with the settings file's path. A card's mount path can be longer
// than the field; the middle gives way, and the tool tip holds the whole path.
class PathField : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's own painting entirely: calling the base class too would draw the
    // unshortened text over this one.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the one-pixel outline on pixel centres, so the
        // line stays sharp and inside the widget.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette().color(QPalette::Light), 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(area, 3, 3);
        const QRect textArea = rect().adjusted(6, 0, -6, 0);
        painter.setPen(palette().color(QPalette::Text));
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
    // With typing ruled out, the current text is one of the list's entries, which lets values()
    // compare Combo4's text directly.
    combo->setEditable(false);
    return combo;
}

// Fills a list from high down to 1, each entry carrying its number.
void fillDescending(QComboBox* combo, int highest) {
    // Clearing drops the selection, and the first entry added to an empty list becomes current.
    // After a refill the highest number is therefore selected until selectNumber picks another.
    combo->clear();
    for (int value = highest; value >= 1; --value)
        combo->addItem(QString::number(value), value);
}

// Selects the entry with this number; a number the list does not hold leaves it as it was.
void selectNumber(QComboBox* combo, int value) {
    // The search goes by the stored number, not the position: in the list 16 to 1, level 5 stands
    // at index 11.
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// An empty list has no current data and gives 0, which lies below the lowest level and volume, so
// encodeSettings refuses it.
int selectedNumber(const QComboBox* combo) {
    return combo->currentData().toInt();
}

} // namespace

// Platform is copied into the dialog, but the gate is held by reference and must outlive it. The
// two windows are held by QPointer, so either may be destroyed first and then simply counts as
// absent.
Form6::Form6(const Platform& platform, OperationGate& gate, QWidget* browser, QWidget* player)
    : QDialog(nullptr)
    , platform_(platform)
    , gate_(gate)
    , browser_(browser)
    , player_(player) {
    setObjectName(u"Form6"_s);
    setWindowTitle(u"詳細設定"_s);
    // CustomizeWindowHint switches off the default title bar hints, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setPalette(artwork::playerPalette());
    setAutoFillBackground(true);
    setFont(designFont(9));
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));

    Label4 = makeLabel(u"Label4"_s, u"設定ファイル保存先  ："_s, this, Qt::AlignRight);
    Label11 = new PathField(this);
    Label11->setObjectName(u"Label11"_s);
    buildClockRow();
    buildLevelRows();
    buildButtons();

    placeLabel(Label4, twips(300, 270, 1785, 195));
    // The path has the rest of the row to itself.
    Label11->setGeometry(twips(2190, 210, ClientWidthTwips - 2190 - 150, 315));

    // applyDefaults refills the number lists on every reset, but Combo4 gets its entries only
    // here, so they do not pile up. Their wording must match safeDrivingText, by which setValues
    // selects and values() compares.
    fillLists();
    Combo4->addItem(u"ON"_s);
    Combo4->addItem(u"OFF"_s);
    // toggled is sent only when the tick changes. The box starts clear, so no signal would disable
    // the pickers at the start.
    setPickersEnabled(false);
    applyDefaults();
}

void Form6::buildClockRow() {
    Label5 = makeLabel(u"Label5"_s, u"本体日時設定　："_s, this, Qt::AlignRight);
    placeLabel(Label5, twips(660, 720, 1425, 225));

    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setDisplayFormat(u"yyyy/MM/dd"_s);
    DTPicker1->setCalendarPopup(true);
    // Every year the file's clock byte can hold.
    DTPicker1->setDateRange(QDate(MinClockYear, 1, 1), QDate(MaxClockYear, 12, 31));
    DTPicker1->setGeometry(twips(2160, 690, 1665, 315));

    DTPicker2 = new QTimeEdit(this);
    DTPicker2->setObjectName(u"DTPicker2"_s);
    DTPicker2->setDisplayFormat(u"HH時mm分ss秒"_s);
    DTPicker2->setGeometry(twips(3930, 690, 1575, 315));

    Check1 = new QCheckBox(u" 日時設定する"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setGeometry(twips(5760, 660, 1485, 405));
    // The box is drawn in the base colour, which would vanish into the dark window.
    QPalette checkPalette = Check1->palette();
    checkPalette.setColor(QPalette::Base, checkPalette.color(QPalette::Button));
    Check1->setPalette(checkPalette);
    // The signal comes for setChecked as well as for clicks, so a tick set by setValues also
    // enables the pickers.
    connect(Check1, &QCheckBox::toggled, this, &Form6::setPickersEnabled);

    Label10 = makeLabel(u"Label10"_s, u"※本体の電源をONにする時間を設定してください"_s, this);
    setTextColour(Label10, mutedText());
    placeLabel(Label10, twips(2160, 1110, 3975, 255));
}

void Form6::buildLevelRows() {
    const QString sensitivity = u"（ 1 ： 鈍感　～　16 ： 敏感）"_s;
    struct Row {
        // The references stand for the dialog's own member pointers: assigning through a row sets
        // Label1, Combo1 and so on, even though the table itself is const.
        QLabel*& name;
        QString nameId;
        QString nameText;
        QRect namePlace;
        QComboBox*& combo;
        QString comboId;
        QRect comboPlace;
        QLabel** hint;
        QString hintId;
        QString hintText;
        QRect hintPlace;
    };
    // Fills the hint column of the Combo4 row, which has no hint label; the loop leaves that row
    // before using it.
    QLabel* noHint = nullptr;
    const std::array<Row, 4> rows{{
        {Label1, u"Label1"_s, u"前後衝撃検出レベル　："_s, twips(90, 1500, 1995, 225), Combo1,
         u"Combo1"_s, twips(2160, 1470, 615, 300), &Label7, u"Label7"_s, sensitivity,
         twips(2910, 1530, 2205, 195)},
        {Label2, u"Label2"_s, u"左右衝撃検出レベル　："_s, twips(90, 1980, 1995, 225), Combo2,
         u"Combo2"_s, twips(2160, 1935, 615, 300), &Label8, u"Label8"_s, sensitivity,
         twips(2910, 2010, 2205, 195)},
        {Label3, u"Label3"_s, u"ブザー音量設定　："_s, twips(480, 2460, 1605, 225), Combo3,
         u"Combo3"_s, twips(2160, 2400, 615, 300), &Label9, u"Label9"_s,
         u"（ 1 ： 最小　～　 5 ： 最大）"_s, twips(2910, 2460, 2205, 195)},
        {Label6, u"Label6"_s, u"安全運転機能設定　："_s, twips(330, 2910, 1755, 225), Combo4,
         u"Combo4"_s, twips(2160, 2850, 735, 300), &noHint, QString(), QString(), QRect()},
    }};
    for (const Row& row : rows) {
        row.name = makeLabel(row.nameId, row.nameText, this, Qt::AlignRight);
        placeLabel(row.name, row.namePlace);
        row.combo = makeCombo(row.comboId, this);
        row.combo->setGeometry(row.comboPlace);
        // An empty id marks a row without a hint, so only the name label and the combo box are
        // made.
        if (row.hintId.isEmpty())
            continue;
        *row.hint = makeLabel(row.hintId, row.hintText, this);
        setTextColour(*row.hint, mutedText());
        placeLabel(*row.hint, row.hintPlace);
    }
}

void Form6::buildButtons() {
    struct Button {
        // As in the level rows, this refers to the dialog's member pointer. The loop must run
        // before the connections below, which use those members.
        QPushButton*& button;
        QString name;
        QString text;
        QString toolTip;
        QRect place;
    };
    const std::array<Button, 3> buttons{{
        {DEFAULT, u"DEFAULT"_s, u"初期値"_s, u"設定内容を初期値に戻します"_s,
         twips(4560, 2850, 915, 435)},
        {Command1, u"Command1"_s, u"取り消し"_s, u"設定をキャンセルします"_s,
         twips(5490, 2850, 915, 435)},
        {Command2, u"Command2"_s, u"設定"_s, u"設定内容をＳＤに書き込みます"_s,
         twips(6420, 2850, 915, 435)},
    }};
    for (const Button& design : buttons) {
        design.button = new QPushButton(design.text, this);
        design.button->setObjectName(design.name);
        design.button->setToolTip(design.toolTip);
        design.button->setGeometry(design.place);
        design.button->setCursor(Qt::PointingHandCursor);
        design.button->setStyleSheet(QLatin1String(ButtonStyle));
        // Enter must not write the card by itself.
        design.button->setAutoDefault(false);
    }
    connect(DEFAULT, &QPushButton::clicked, this, &Form6::applyDefaults);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // The gate may drop the request, so a click does not promise a write. The dialog is passed as
    // the SettingsView from which the values are read.
    connect(Command2, &QPushButton::clicked, this, [this] {
        gate_.run("save settings", [this] { WriteSettingsFile(*this, platform_); });
    });
}

// Combo4 is left out because its entries are not numbers. Each call loses the current selections,
// so the caller has to set the values afterwards, as applyDefaults does.
void Form6::fillLists() {
    fillDescending(Combo1, MaxShockLevel);
    fillDescending(Combo2, MaxShockLevel);
    fillDescending(Combo3, MaxBuzzerVolume);
}

bool Form6::openSettings() {
    // The window's load: a fresh dialog, as every opening reads the card again.
    QString cardRoot;
    {
        // The inner block ends the life of this object before the dialog is shown.
        const BusyPointer busy(platform_.pointer);
        if (browser_)
            browser_->setEnabled(false);
        // The tick must go before applyDefaults, which would otherwise carry it over from the last
        // opening.
        Check1->setChecked(false);
        setSettingsPath(QString());
        // The defaults go in before the card is read, so that a field the file gives no usable
        // value for has a known one to keep.
        applyDefaults();
        cardRoot = readFirstCardSettings(*this, platform_);
    }
    // The browser is already disabled since the start of the reading; this call adds the player.
    setMainWindowsEnabled(false);
    showCentredOnBrowser();
    return !cardRoot.isEmpty();
}

void Form6::applyDefaults() {
    if (!Check1->isChecked())
        setPickersEnabled(false);
    fillLists();
    SettingsShown defaults = defaultSettingsShown(platform_.clock.now());
    // The defaults come with the box clear. Copying the present tick in makes setValues leave
    // Check1 as it is, so the pickers stay enabled or disabled as before.
    defaults.setClock = Check1->isChecked();
    setValues(defaults);
}

// The date and time are filled in even when the box is clear; clockToSave decides whether they
// count.
SettingsShown Form6::values() const {
    SettingsShown shown;
    shown.device.shockLevelFrontBack = selectedNumber(Combo1);
    shown.device.shockLevelLeftRight = selectedNumber(Combo2);
    shown.device.buzzerVolume = selectedNumber(Combo3);
    shown.device.safeDriving = Combo4->currentText() == safeDrivingText(true);
    shown.setClock = Check1->isChecked();
    shown.date = DTPicker1->date();
    shown.time = DTPicker2->time();
    return shown;
}

void Form6::setValues(const SettingsShown& values) {
    Combo4->setCurrentText(safeDrivingText(values.device.safeDriving));
    selectNumber(Combo1, values.device.shockLevelFrontBack);
    selectNumber(Combo2, values.device.shockLevelLeftRight);
    selectNumber(Combo3, values.device.buzzerVolume);
    DTPicker1->setDate(values.date);
    DTPicker2->setTime(values.time);
    Check1->setChecked(values.setClock);
}

// The label holds the full path, since the shortening happens only while painting.
QString Form6::settingsPath() const {
    return Label11->text();
}

void Form6::setSettingsPath(const QString& path) {
    Label11->setText(path);
    Label11->setToolTip(path);
}

void Form6::closeAfterSave() {
    accept();
}

// The base class hides the dialog and sends its finished signals first, so slots connected
// directly to them run while the main windows are still disabled.
void Form6::done(int result) {
    QDialog::done(result);
    giveMainWindowsBack();
}

void Form6::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ApplyRoundedRegion(*this, platform_.theme);
}

void Form6::setPickersEnabled(bool enabled) {
    DTPicker1->setEnabled(enabled);
    DTPicker2->setEnabled(enabled);
}

void Form6::setMainWindowsEnabled(bool enabled) {
    // A window that has been destroyed gives a null pointer here and is passed over.
    for (QWidget* window : {browser_.data(), player_.data()}) {
        if (window != nullptr)
            window->setEnabled(enabled);
    }
}

void Form6::giveMainWindowsBack() {
    // Enabling comes first because a disabled list cannot take the focus below.
    setMainWindowsEnabled(true);
    if (player_) {
        if (auto* title = player_->findChild<QWidget*>(u"mTITLE"_s))
            title->update();
    }
    if (browser_) {
        browser_->show();
        if (auto* list = browser_->findChild<QWidget*>(u"ListView1"_s))
            list->setFocus(Qt::OtherFocusReason);
    }
}

void Form6::showCentredOnBrowser() {
    // Without a visible browser there is nothing to centre on, and the window system chooses the
    // place.
    if (browser_ && browser_->isVisible()) {
        QRect frame = frameGeometry();
        frame.moveCenter(browser_->frameGeometry().center());
        move(frame.topLeft());
        // Asking for the id creates the native window. Before the first showing windowHandle()
        // would otherwise be null, and setTransientParent would be called on it.
        winId();
        if (QWindow* owner = browser_->window()->windowHandle())
            windowHandle()->setTransientParent(owner);
    }
    // show() returns at once, so openSettings comes back to its caller while the dialog is still
    // open.
    show();
    raise();
    activateWindow();
    // The first setting in the window, rather than the first field that takes the focus (the
    // date, with its year selected).
    Combo1->setFocus(Qt::OtherFocusReason);
}

} // namespace movra
