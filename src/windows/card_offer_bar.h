#pragma once

#include "card/card_insertion.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace movra {

// A bar along the bottom of the browser that offers a card the desktop just mounted. It never
// takes the focus and holds nothing up: the user may show the card, close the bar or ignore it.
class CardOfferBar : public QFrame, public CardOfferView {
    Q_OBJECT

public:
    // host: the browser's client area; the browser window places the bar (holdNoticeBar).
    explicit CardOfferBar(QWidget* host);

    void showCardOffer(const QString& root) override;
    void hideCardOffer() override;

    QString text() const;

Q_SIGNALS:
    void showCardRequested();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFittingText();

    QString fullText_;
    QLabel* text_ = nullptr;
    QPushButton* showButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace movra
