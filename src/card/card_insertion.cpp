/*
 * Offers a mounted card in the view at once, or holds its root in waiting_ while the gate is busy.
 * operationEnded must be called after an operation for the held card to be offered. offered_
 * mirrors what the view shows, so offer and take change both together.
 */
#include "card/card_insertion.h"

#include "operations/operation_gate.h"
#include "platform/file_service.h"
#include "recording/card_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

namespace movra {

CardInsertion::CardInsertion(FileSystem& files, const OperationGate& gate, CardOfferView& view)
    : files_(files)
    , gate_(gate)
    , view_(view) {}

namespace {

// The empty text stands for no card, so it must match nothing. Cleaning makes "/media/card/" and
// "/media/card" the same mount.
bool sameMount(const QString& one, const QString& other) {
    return !one.isEmpty() && QDir::cleanPath(one) == QDir::cleanPath(other);
}

} // namespace

void CardInsertion::mounted(const QString& root) {
    if (gate_.busy()) {
        qCDebug(lcOperations) << "card offer of" << root << "waits for" << gate_.running();
        waiting_ = root;
        return;
    }
    offer(root);
}

void CardInsertion::unmounted(const QString& root) {
    if (sameMount(waiting_, root))
        waiting_.clear();
    if (sameMount(offered_, root))
        take();
}

void CardInsertion::operationEnded() {
    if (waiting_.isEmpty() || gate_.busy())
        return;
    // waiting_ is emptied before the offer, so a card that offer turns down is not tried again
    // when the next operation ends.
    offer(std::exchange(waiting_, {}));
}

void CardInsertion::offer(const QString& root) {
    FileStatus status;
    // A filesystem turned down here leaves an offer already shown as it is.
    if (files_.status(cardRecordFolder(root), status) != FileError::None ||
        status.kind != EntryKind::Folder || status.isLink)
        return;
    offered_ = root;
    view_.showCardOffer(root);
}

QString CardInsertion::take() {
    QString root = offered_;
    offered_.clear();
    view_.hideCardOffer();
    return root;
}

QString ejectOutcomeText(const EjectOutcome& outcome) {
    if (outcome.safeToRemove)
        return QCoreApplication::translate("movra::CardInsertion", "カードを安全に取り外せます");
    return QCoreApplication::translate("movra::CardInsertion", "カードを取り外せませんでした: %1")
        .arg(outcome.failure);
}

} // namespace movra
