/*
 * Offers an inserted card to the user and passes the answer on: the buttons only emit signals, so
 * the listener decides what follows, including hiding the bar. The whole message lives in
 * fullText_, and the label gets a copy cut to its width, renewed at each offer and each resize.
 */
#include "windows/card_offer_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace movra {

using namespace Qt::StringLiterals;

CardOfferBar::CardOfferBar(QWidget* host)
    : QFrame(host) {
    setObjectName(u"cardOfferBar"_s);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc8));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAccessibleName(tr("カードの挿入"));

    text_ = new QLabel(this);
    text_->setObjectName(u"cardOfferText"_s);
    // The card's path can be long: the label shows what fits, the tool tip the whole text.
    text_->setMinimumWidth(0);
    // Ignored makes the width come from the space the buttons leave, not from the text, so a long
    // path cannot push them out.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    showButton_ = new QPushButton(tr("表示する"), this);
    showButton_->setObjectName(u"cardOfferShow"_s);
    showButton_->setAccessibleDescription(tr("挿入されたカードの記録を一覧にします"));
    closeButton_ = new QPushButton(tr("閉じる"), this);
    closeButton_->setObjectName(u"cardOfferClose"_s);
    for (QPushButton* button : {showButton_, closeButton_})
        button->setAutoDefault(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(text_, 1);
    layout->addWidget(showButton_);
    layout->addWidget(closeButton_);

    connect(showButton_, &QPushButton::clicked, this, &CardOfferBar::showCardRequested);
    connect(closeButton_, &QPushButton::clicked, this, &CardOfferBar::closeRequested);
    // Without this the bar would appear together with its host, before any offer.
    hide();
}

void CardOfferBar::showCardOffer(const QString& root) {
    fullText_ = tr("カメラのカードが挿入されました: %1").arg(root);
    text_->setToolTip(fullText_);
    showFittingText();
    show();
    raise();
}

void CardOfferBar::hideCardOffer() {
    hide();
}

QString CardOfferBar::text() const {
    return fullText_;
}

void CardOfferBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    showFittingText();
}

void CardOfferBar::showFittingText() {
    // Cutting from the full text lets a wider bar regain lost characters; cutting in the middle
    // keeps the end of the path.
    text_->setText(text_->fontMetrics().elidedText(fullText_, Qt::ElideMiddle, text_->width()));
}

} // namespace movra
