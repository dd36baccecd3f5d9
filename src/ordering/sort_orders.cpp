#include "ordering/sort_orders.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

namespace movra {

namespace {

// The same collation on every machine, whatever the user's locale: the camera is sold in Japan,
// and a list must not come out in another order on another desktop.
QCollator textCollator() {
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

// Reorders the recordings by one key each, computed once: before(a, b) tells whether key a
// goes before key b. std::stable_sort keeps equal keys in their order.
template <typename Key, typename Before>
void stableSortByKey(Recordings& recordings, const std::vector<Key>& keys, Before before) {
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return before(keys[a], keys[b]); });
    Recordings sorted;
    sorted.reserve(recordings.size());
    for (const qsizetype from : order)
        sorted.append(std::move(recordings[from]));
    recordings = std::move(sorted);
}

// Collation keys compare exactly as the collator does, but cheaply.
template <typename Text> void sortByText(Recordings& recordings, Text textOf, bool ascending) {
    const QCollator collator = textCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(recordings.size()));
    for (const Recording& recording : recordings)
        keys.push_back(collator.sortKey(textOf(recording)));
    stableSortByKey(recordings, keys, [ascending](const auto& a, const auto& b) {
        const int c = a.compare(b);
        return ascending ? c < 0 : c > 0;
    });
}

void sortByPeakG(Recordings& recordings, bool largestFirst) {
    std::vector<double> keys;
    keys.reserve(static_cast<size_t>(recordings.size()));
    for (const Recording& recording : recordings)
        keys.push_back(recording.peakG);
    stableSortByKey(recordings, keys,
                    [largestFirst](double a, double b) { return largestFirst ? a > b : a < b; });
}

// Everything that is not a switch recording (shocks, and kinds param.ini did not name) first.
void sortSwitchesLast(Recordings& recordings) {
    std::vector<bool> keys;
    keys.reserve(static_cast<size_t>(recordings.size()));
    for (const Recording& recording : recordings)
        keys.push_back(recording.triggerKind == TriggerKind::Switch);
    stableSortByKey(recordings, keys, [](bool a, bool b) { return !a && b; });
}

const QString& framePathOf(const Recording& recording) {
    return recording.firstFramePath;
}

const QString& captureDateOf(const Recording& recording) {
    return recording.captureDate;
}

} // namespace

void orderRecordings(Recordings& recordings, SortOrder order, const QString& currentFramePath) {
    if (currentFramePath.isEmpty())
        return;
    switch (order) {
    case SortOrder::NameAscending:
        sortByText(recordings, framePathOf, true);
        break;
    case SortOrder::NameDescending:
        sortByText(recordings, framePathOf, false);
        break;
    case SortOrder::PeakGDescending:
        sortByPeakG(recordings, true);
        break;
    case SortOrder::PeakGAscending:
        sortByPeakG(recordings, false);
        break;
    case SortOrder::TriggerKind:
        sortByPeakG(recordings, true);
        sortSwitchesLast(recordings);
        break;
    case SortOrder::DateAscending:
        sortByText(recordings, captureDateOf, true);
        break;
    case SortOrder::DateDescending:
        sortByText(recordings, captureDateOf, false);
        break;
    }
    // Ascending orders put empty keys first; entries without a first frame go behind all
    // recordings (an empty capture date of a real recording keeps its sorted place).
    moveEntriesWithoutFrameLast(recordings);
}

void moveEntriesWithoutFrameLast(Recordings& recordings) {
    std::stable_partition(recordings.begin(), recordings.end(), hasFirstFrame);
}

} // namespace movra
