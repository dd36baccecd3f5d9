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
                SwapRecordings(list, j);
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
    MoveEmptyToEnd(list);
}

void sortByPeakG(RecordingList& list, const QString& currentFramePath, bool largestFirst) {
    if (currentFramePath.isEmpty())
        return;
    std::vector<double> keys(list.peakG.begin(), list.peakG.end());
    bubbleSort(list, std::move(keys),
               [largestFirst](double a, double b) { return largestFirst ? a < b : a > b; });
    MoveEmptyToEnd(list);
}

} // namespace

void SwapRecordings(RecordingList& list, int j) {
    swapAt(list.peakG, j);
    swapAt(list.framePaths, j);
    swapAt(list.triggerKinds, j);
    swapAt(list.captureDates, j);
}

void MoveEmptyToEnd(RecordingList& list) {
    const int u = upperBound(list);
    for (int i = 0; i <= u; ++i) {
        if (!list.framePaths.at(i).isEmpty())
            continue;
        // One pass carries one empty entry to the end.
        for (int j = 0; j <= u - 1; ++j) {
            if (list.framePaths.at(j).isEmpty())
                SwapRecordings(list, j);
        }
    }
}

void SortByNameAscending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.framePaths, true);
}

void SortByNameDescending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.framePaths, false);
}

void SortByPeakGDescending(RecordingList& list, const QString& currentFramePath) {
    sortByPeakG(list, currentFramePath, true);
}

void SortByPeakGAscending(RecordingList& list, const QString& currentFramePath) {
    sortByPeakG(list, currentFramePath, false);
}

void SortByTriggerKind(RecordingList& list, const QString& currentFramePath) {
    if (currentFramePath.isEmpty())
        return;
    SortByPeakGDescending(list, currentFramePath);
    // Exact comparison: only the camera's own text makes a switch recording.
    std::vector<std::uint8_t> isSwitch;
    isSwitch.reserve(static_cast<size_t>(list.triggerKinds.size()));
    for (const QString& kind : list.triggerKinds)
        isSwitch.push_back(kind == SwitchKindText ? 1 : 0);
    bubbleSort(list, std::move(isSwitch),
               [](std::uint8_t a, std::uint8_t b) { return a != 0 && b == 0; });
    MoveEmptyToEnd(list);
}

void SortByDateAscending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.captureDates, true);
}

void SortByDateDescending(RecordingList& list, const QString& currentFramePath) {
    sortByText(list, currentFramePath, list.captureDates, false);
}

bool sortRecordingTables(int order, RecordingList& list, const QString& currentFramePath) {
    list.recordingCount = upperBound(list);
    switch (order) {
    case SortNameAscending:
        SortByNameAscending(list, currentFramePath);
        break;
    case SortNameDescending:
        SortByNameDescending(list, currentFramePath);
        break;
    case SortPeakGDescending:
        SortByPeakGDescending(list, currentFramePath);
        break;
    case SortPeakGAscending:
        SortByPeakGAscending(list, currentFramePath);
        break;
    case SortTriggerKind:
        SortByTriggerKind(list, currentFramePath);
        break;
    case SortDateAscending:
        SortByDateAscending(list, currentFramePath);
        break;
    case SortDateDescending:
        SortByDateDescending(list, currentFramePath);
        break;
    default:
        break;
    }
    return isSortOrder(order);
}

} // namespace movra
