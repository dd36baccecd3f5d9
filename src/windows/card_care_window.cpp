/*
 * Shows the progress and result of one card job at a time in a non-modal dialog that can be
 * reused. A job calls begin(), which clears the previous result, then addLine() for its lines, and
 * finish() at the end. In between, running_ decides what a close request means: reject() then only
 * records the wish, which the job reads through stopRequested(). Ejecting is a separate exchange:
 * offerEject() stores the drive root, a click emits it in ejectRequested(), and showEjectRunning()
 * and showEjectOutcome() report back.
 */
#include "windows/card_care_window.h"

#include "widgets/artwork.h"
#include "widgets/widget_style.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// A problem's line: a light red that reads on the list's dark base.
QColor problemColour() {
    return QColor(0xff, 0x8f, 0x84);
}

} // namespace

CardCareWindow::CardCareWindow(QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"CardCareWindow"_s);
    setModal(false);
    resize(640, 420);
    // The browser's colours and font: a window of its own does not take them from its owner.
    setPalette(artwork::playerPalette());
    setFont(designFont(9));

    auto* layout = new QVBoxLayout(this);
    folder_ = new QLabel(this);
    folder_->setObjectName(u"folderLabel"_s);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_ = new QLabel(this);
    summary_->setObjectName(u"summaryLabel"_s);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    lines_ = new QListWidget(this);
    lines_->setObjectName(u"resultList"_s);
    lines_->setAccessibleName(tr("結果"));
    lines_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A long line (a reason with its paths) wraps at the list's width, however wide the window.
    lines_->setWordWrap(true);
    // Lays the items out again on each resize, so wrapped lines follow the new width; the
    // horizontal scroll bar can therefore stay off.
    lines_->setResizeMode(QListView::Adjust);
    lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    copyButton_ = new QPushButton(tr("すべてコピー(&A)"), this);
    copyButton_->setObjectName(u"copyButton"_s);
    // Push buttons in a dialog are auto-default, so without this Enter could trigger copying. The
    // eject button is treated the same, which leaves Enter to the stop button.
    copyButton_->setAutoDefault(false);
    stopButton_ = new QPushButton(tr("中止"), this);
    stopButton_->setObjectName(u"stopButton"_s);
    ejectButton_ = new QPushButton(tr("取り外す"), this);
    ejectButton_->setObjectName(u"ejectButton"_s);
    ejectButton_->setAutoDefault(false);
    ejectButton_->setAccessibleDescription(tr("カードの書き込みを終えて電源を切ります"));
    ejectButton_->hide();
    ejectText_ = new QLabel(this);
    ejectText_->setObjectName(u"ejectLabel"_s);
    ejectText_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addWidget(ejectButton_);
    buttons->addWidget(ejectText_, 1);
    buttons->addStretch();
    buttons->addWidget(stopButton_);

    layout->addWidget(folder_);
    layout->addWidget(summary_);
    layout->addWidget(lines_, 1);
    layout->addLayout(buttons);

    connect(copyButton_, &QPushButton::clicked, this, [this] { copyLines(false); });
    connect(stopButton_, &QPushButton::clicked, this, &CardCareWindow::reject);
    // The root is read at the time of the click, so the signal carries the one from the latest
    // offerEject().
    connect(ejectButton_, &QPushButton::clicked, this,
            [this] { Q_EMIT ejectRequested(ejectRoot_); });
}

void CardCareWindow::begin(const QString& title, const QString& running, const QString& folder) {
    setWindowTitle(title);
    folder_->setText(folder);
    summary_->setText(running);
    lines_->clear();
    ejectButton_->hide();
    ejectText_->clear();
    // Both flags are reset before the window shows; a stop left over from an earlier job would
    // otherwise end this one at once.
    running_ = true;
    stopRequested_ = false;
    stopButton_->setText(tr("中止"));
    stopButton_->setEnabled(true);
    show();
    raise();
    activateWindow();
}

void CardCareWindow::addLine(const QString& text, bool problem) {
    // Passing the list as parent appends the item and gives the list ownership, so clear() in
    // begin() deletes it.
    auto* item = new QListWidgetItem(text, lines_);
    item->setToolTip(text);
    if (problem)
        item->setForeground(problemColour());
    lines_->scrollToItem(item);
}

void CardCareWindow::finish(const QString& summary) {
    summary_->setText(summary);
    running_ = false;
    stopButton_->setText(tr("閉じる"));
    // reject() may have disabled the button after a stop request; without this the finished window
    // could not be closed with it.
    stopButton_->setEnabled(true);
    stopButton_->setDefault(true);
}

void CardCareWindow::offerEject(const QString& root) {
    ejectRoot_ = root;
    ejectText_->clear();
    ejectButton_->setEnabled(true);
    ejectButton_->show();
}

void CardCareWindow::showEjectRunning() {
    ejectButton_->setEnabled(false);
    ejectText_->setText(tr("取り外し中…"));
}

void CardCareWindow::showEjectOutcome(const QString& text, bool released) {
    ejectText_->setText(text);
    ejectButton_->setEnabled(true);
    // After a failed release the button stays visible and enabled, so the user can try again with
    // the same root.
    ejectButton_->setVisible(!released);
}

QString CardCareWindow::ejectText() const {
    return ejectText_->text();
}

QString CardCareWindow::summary() const {
    return summary_->text();
}

QString CardCareWindow::linesText() const {
    QStringList texts;
    for (int i = 0; i < lines_->count(); ++i)
        texts.append(lines_->item(i)->text());
    return texts.join(u'\n');
}

// Takes lines in list order, whatever order they were selected in. A full copy of lines a and b
// gives folder, summary, a, b.
void CardCareWindow::copyLines(bool selectedOnly) {
    QStringList texts;
    for (int i = 0; i < lines_->count(); ++i) {
        if (!selectedOnly || lines_->item(i)->isSelected())
            texts.append(lines_->item(i)->text());
    }
    if (!selectedOnly) {
        // The summary goes in front first and the folder second, so the folder ends up on top.
        texts.prepend(summary_->text());
        texts.prepend(folder_->text());
    }
    QApplication::clipboard()->setText(texts.join(u'\n'));
}

// Esc, the stop button and the close button: a stop while the work runs, closing afterwards.
void CardCareWindow::reject() {
    if (running_) {
        stopRequested_ = true;
        stopButton_->setEnabled(false);
        // The dialog stays visible here, which also makes QDialog ignore the close button's event.
        // The window remains open until finish() clears running_ and the user closes it.
        return;
    }
    QDialog::reject();
}

void CardCareWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyLines(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace movra
