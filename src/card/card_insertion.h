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
// VX350/record folder a real folder, not a link) is offered in the browser, unless an operation
// runs; one offer at a time, the latest card replacing an earlier one.
class CardInsertion {
public:
    CardInsertion(FileSystem& files, const OperationGate& gate, CardOfferView& view);

    // A removable filesystem mounted at root.
    void mounted(const QString& root);
    // The card of the offer shown, "" when none.
    QString offered() const { return offered_; }
    // The user took the offer or put it away: the bar goes; returns the card's root.
    QString take();

private:
    FileSystem& files_;
    const OperationGate& gate_;
    CardOfferView& view_;
    QString offered_;
};

// What the result window says once the card was released, or why it was not.
QString ejectOutcomeText(const EjectOutcome& outcome);

} // namespace movra
