#pragma once

#include "recording/recording_list.h"

#include <QString>

namespace movra {

// The seven orders of the browser's recordings. The program keeps the chosen order as its number
// (ViewerState::sortOrder), 1 to 7 as the sort menu lists them, A to G.
enum class SortOrder : int {
    NameAscending = 1,   // A
    NameDescending = 2,  // B
    PeakGDescending = 3, // C
    PeakGAscending = 4,  // D
    TriggerKind = 5,     // E
    DateAscending = 6,   // F
    DateDescending = 7,  // G
};

constexpr int sortOrderNumber(SortOrder order) {
    return static_cast<int>(order);
}

constexpr bool isSortOrder(int order) {
    return order >= sortOrderNumber(SortOrder::NameAscending) &&
           order <= sortOrderNumber(SortOrder::DateDescending);
}

// The table part of Browser::sortRecordings: sets recordingCount to the tables' upper bound, then
// puts framePaths, peakG, triggerKinds and captureDates in the given order (1 to 7), recordings
// first and unused entries last. Any other order reorders nothing. currentFramePath empty means
// the list holds no recording: nothing moves. Returns isSortOrder(order): whether the caller
// disables the windows around the call and rebuilds the thumbnails after it.
// The playlist tables and savedFramePaths are never touched.
bool sortRecordingTables(int order, RecordingList& list, const QString& currentFramePath);

// The orders A to G. Equal keys keep their order, so each builds on the one before; names and
// dates compare as text, case-insensitively, with one fixed (Japanese) collation on every
// machine.
void sortByNameAscending(RecordingList& list, const QString& currentFramePath);
void sortByNameDescending(RecordingList& list, const QString& currentFramePath);
void sortByPeakGDescending(RecordingList& list, const QString& currentFramePath);
void sortByPeakGAscending(RecordingList& list, const QString& currentFramePath);
// Every entry whose kind is not "スイッチ" before every switch recording, each group by peak,
// largest first.
void sortByTriggerKind(RecordingList& list, const QString& currentFramePath);
void sortByDateAscending(RecordingList& list, const QString& currentFramePath);
void sortByDateDescending(RecordingList& list, const QString& currentFramePath);

// Exchanges entries j and j + 1 of the four tables that a sort moves.
void swapRecordings(RecordingList& list, int j);

// Moves the entries with an empty framePaths behind all others; the others keep their order.
void moveEmptyToEnd(RecordingList& list);

} // namespace movra
