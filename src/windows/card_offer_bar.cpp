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
    host->installEventFilter(this);
    hide();
}

void CardOfferBar::showCardOffer(const QString& root) {
    text_->setText(tr("カメラのカードが挿入されました: %1").arg(root));
    placeAlongBottom();
    show();
    raise();
}

void CardOfferBar::hideCardOffer() {
    hide();
}

QString CardOfferBar::text() const {
    return text_->text();
}

bool CardOfferBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeAlongBottom();
    return QFrame::eventFilter(watched, event);
}

void CardOfferBar::placeAlongBottom() {
    const QWidget* host = parentWidget();
    const int height = sizeHint().height();
    setGeometry(0, host->height() - height, host->width(), height);
}

} // namespace movra
