#pragma once

#include "platform/udisks.h"

#include <QString>

namespace movra {

class FileSystem;
class OperationGate;

// The browser's bar that offers a card the desktop just mounted.
class CardOfferView {
public:
    virtual ~CardOfferView() = default;
    // Shows the offer of the card at root, replacing any offer shown.
    virtual void showCardOffer(const QString& root) = 0;
    virtual void hideCardOffer() = 0;
};

// What the viewer makes of a filesystem that the desktop mounts: a card of the camera (its
// VX350/record folder a real folder, not a link) is offered in the browser; one offer at a time,
// the latest card replacing an earlier one. A card mounted while an operation runs is offered
// when the operation ends; a card that goes away takes its offer along.
class CardInsertion {
public:
    CardInsertion(FileSystem& files, const OperationGate& gate, CardOfferView& view);

    // A removable filesystem mounted at root.
    void mounted(const QString& root);
    // The filesystem mounted at root went away (unmounted, or its medium pulled).
    void unmounted(const QString& root);
    // The operation that ran has ended: the card mounted meanwhile is offered now.
    void operationEnded();
    // The card of the offer shown, "" when none.
    QString offered() const { return offered_; }
    // The user took the offer or put it away: the bar goes; returns the card's root.
    QString take();

private:
    void offer(const QString& root);

    FileSystem& files_;
    const OperationGate& gate_;
    CardOfferView& view_;
    QString offered_;
    // The card mounted during an operation, "" when none.
    QString waiting_;
};

// What the result window says once the card was released, or why it was not.
QString ejectOutcomeText(const EjectOutcome& outcome);

} // namespace movra
