#include "ordering/sort_orders.h"

#include "recording/frame_info.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <cstdint>
#include <utility>
#include <vector>

namespace movra {

namespace {

// The tables' upper index U. The slot U itself is always empty: a scan makes at most one entry
// per sub-folder and the tables hold one more.
int upperBound(const RecordingList& list) {
    return static_cast<int>(list.framePaths.size()) - 1;
}

template <typename Table> void swapAt(Table& table, int j) {
    if (j >= 0 && j + 1 < table.size())
        table.swapItemsAt(j, j + 1);
}

// The same collation on every machine, whatever the user's locale: the camera is sold in Japan,
// and a list must not come out in another order on another desktop.
QCollator textCollator() {
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

// Collation keys compare exactly as the collator does, but cheaply, so the quadratic sort below
// stays fast on a folder with many sub-folders.
std::vector<QCollatorSortKey> textKeys(const QList<QString>& column) {
    const QCollator collator = textCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(column.size()));
    for (const QString& text : column)
        keys.push_back(collator.sortKey(text));
    return keys;
}

// The bubble sort of every order: passes over the entries 0 to U - 1 (never the slot U) and
// swaps a neighbouring pair exactly when outOfOrder says so, so equal keys never move past each
// other. keys holds each entry's key and moves with it.
template <typename Key, typename OutOfOrder>
void bubbleSort(RecordingList& list, std::vector<Key> keys, OutOfOrder outOfOrder) {
    const int u = upperBound(list);
    if (static_cast<int>(keys.size()) < u)
        return;
    for (int i = 0; i <= u - 1; ++i) {
        for (int j = 0; j <= u - 2 - i; ++j) {
            auto& a = keys[static_cast<size_t>(j)];
            auto& b = keys[static_cast<size_t>(j + 1)];
            if (outOfOrder(a, b)) {
                swapRecordings(list, j);
                std::swap(a, b);
            }
        }
    }
}

void sortByText(RecordingList& list, const QString& currentFramePath, const QList<QString>& column,
                bool ascending) {
    if (currentFramePath.isEmpty())
        return;
    bubbleSort(list, textKeys(column), [ascending](const auto& a, const auto& b) {
        const int c = a.compare(b);
        return ascending ? c > 0 : c < 0;
    });
    moveEmptyToEnd(list);
}

void sortByPeakG(RecordingList& list, const QString& currentFramePath, bool largestFirst) {
    if (currentFramePath.isEmpty())
        return;
    std::vector<double> keys(list.peakG.begin(), list.peakG.end());
    bubbleSort(list, std::move(keys),
               [largestFirst](double a, double b) { return largestFirst ? a < b : a > b; });
    moveEmptyToEnd(list);
}

} // namespace

void swapRecordings(RecordingList& list, int j) {
    swapAt(list.peakG, j);
    swapAt(list.framePaths, j);
    swapAt(list.triggerKinds, j);
    swapAt(list.captureDates, j);
}

void moveEmptyToEnd(RecordingList& list) {
    const int u = upperBound(list);
    for (int i = 0; i <= u; ++i) {
        if (!list.framePaths.at(i).isEmpty())
            continue;
        // One pass carries one empty entry to the end.
        for (int j = 0; j <= u - 1; ++j) {
            if (list.framePaths.at(j).isEmpty())
                swapRecordings(list, j);
        }
    }
}

void sortByNameAscending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.framePaths, true);
}

void sortByNameDescending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.framePaths, false);
}

void sortByPeakGDescending(RecordingList& list, const QString& currentFramePath) {
    sortByPeakG(list, currentFramePath, true);
}

void sortByPeakGAscending(RecordingList& list, const QString& currentFramePath) {
    sortByPeakG(list, currentFramePath, false);
}

void sortByTriggerKind(RecordingList& list, const QString& currentFramePath) {
    if (currentFramePath.isEmpty())
        return;
    sortByPeakGDescending(list, currentFramePath);
    // Exact comparison: only the camera's own text makes a switch recording.
    std::vector<std::uint8_t> isSwitch;
    isSwitch.reserve(static_cast<size_t>(list.triggerKinds.size()));
    for (const QString& kind : list.triggerKinds)
        isSwitch.push_back(kind == SwitchKindText ? 1 : 0);
    bubbleSort(list, std::move(isSwitch),
               [](std::uint8_t a, std::uint8_t b) { return a != 0 && b == 0; });
    moveEmptyToEnd(list);
}

void sortByDateAscending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.captureDates, true);
}

void sortByDateDescending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.captureDates, false);
}

bool sortRecordingTables(int order, RecordingList& list, const QString& currentFramePath) {
    list.recordingCount = upperBound(list);
    if (!isSortOrder(order))
        return false;
    switch (static_cast<SortOrder>(order)) {
    case SortOrder::NameAscending:
        sortByNameAscending(list, currentFramePath);
        break;
    case SortOrder::NameDescending:
        sortByNameDescending(list, currentFramePath);
        break;
    case SortOrder::PeakGDescending:
        sortByPeakGDescending(list, currentFramePath);
        break;
    case SortOrder::PeakGAscending:
        sortByPeakGAscending(list, currentFramePath);
        break;
    case SortOrder::TriggerKind:
        sortByTriggerKind(list, currentFramePath);
        break;
    case SortOrder::DateAscending:
        sortByDateAscending(list, currentFramePath);
        break;
    case SortOrder::DateDescending:
        sortByDateDescending(list, currentFramePath);
        break;
    }
    return true;
}

} // namespace movra
