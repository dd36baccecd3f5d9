#pragma once

#include "browser/recording_list.h"

#include <QString>

namespace movra {

// The seven orders of the browser's recordings, as the toolbar's sort menu numbers them.
enum SortOrderNumber : int {
    SortNameAscending = 1,   // A
    SortNameDescending = 2,  // B
    SortPeakGDescending = 3, // C
    SortPeakGAscending = 4,  // D
    SortTriggerKind = 5,     // E
    SortDateAscending = 6,   // F
    SortDateDescending = 7,  // G
};

constexpr bool isSortOrder(int order) {
    return order >= SortNameAscending && order <= SortDateDescending;
}

// The table part of SortRecordings: sets recordingCount to the tables' upper bound, then puts
// framePaths, peakG, triggerKinds and captureDates in the given order (1 to 7), recordings
// first and unused entries last. Any other order reorders nothing. currentFramePath empty means
// the list holds no recording: nothing moves. Returns isSortOrder(order): whether the caller
// disables the windows around the call and rebuilds the thumbnails after it.
// The playlist tables and savedFramePaths are never touched.
bool sortRecordingTables(int order, RecordingList& list, const QString& currentFramePath);

// The orders A to G. Equal keys keep their order, so each builds on the one before; names and
// dates compare as text, case-insensitively, with one fixed (Japanese) collation on every
// machine.
void SortByNameAscending(RecordingList& list, const QString& currentFramePath);
void SortByNameDescending(RecordingList& list, const QString& currentFramePath);
void SortByPeakGDescending(RecordingList& list, const QString& currentFramePath);
void SortByPeakGAscending(RecordingList& list, const QString& currentFramePath);
// Every entry whose kind is not "スイッチ" before every switch recording, each group by peak,
// largest first.
void SortByTriggerKind(RecordingList& list, const QString& currentFramePath);
void SortByDateAscending(RecordingList& list, const QString& currentFramePath);
void SortByDateDescending(RecordingList& list, const QString& currentFramePath);

// Exchanges entries j and j + 1 of the four tables that a sort moves.
void SwapRecordings(RecordingList& list, int j);

// Moves the entries with an empty framePaths behind all others; the others keep their order.
void MoveEmptyToEnd(RecordingList& list);

} // namespace movra
