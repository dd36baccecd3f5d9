#pragma once

#include <QList>
#include <QString>
#include <algorithm>

namespace movra {

// A thumbnail list shows at most this many recordings, and the recording tables start with room
// for as many.
inline constexpr int ShownRecordingLimit = 50;

// True when at least one entry of the table is not empty.
inline bool hasAnyEntry(const QList<QString>& table) {
    return std::any_of(table.cbegin(), table.cend(),
                       [](const QString& entry) { return !entry.isEmpty(); });
}

// The recordings of the scanned folder and the playlist handed to the player: parallel tables
// with the index range 0 to recordingCapacity. Row n of the player's list is entry n - 1 of the
// playlist tables.
struct RecordingList {
    int recordingCapacity = ShownRecordingLimit;
    int recordingCount = 0;
    int firstListIndex = 0;
    QString lastScannedPath;

    QList<QString> framePaths;
    QList<double> peakG;
    QList<QString> triggerKinds;
    QList<QString> captureDates;
    // The four tables above as a scan of a folder of recordings (or the card search) left them,
    // kept together so that a copy put back still describes the same recordings in one order.
    QList<QString> savedFramePaths;
    QList<double> savedPeakG;
    QList<QString> savedTriggerKinds;
    QList<QString> savedCaptureDates;

    QList<QString> playlistPaths;
    QList<double> playlistPeakG;
    QList<QString> playlistTriggerKinds;

    // Sets the capacity and makes every table anew, empty.
    void recreate(int capacity) {
        recordingCapacity = capacity;
        const qsizetype size = capacity + 1;
        framePaths = savedFramePaths = playlistPaths = QList<QString>(size);
        triggerKinds = captureDates = playlistTriggerKinds = QList<QString>(size);
        savedTriggerKinds = savedCaptureDates = QList<QString>(size);
        peakG = savedPeakG = playlistPeakG = QList<double>(size, 0.0);
    }

    // Empties every entry of the four recording tables.
    void clearRecordings() {
        std::fill(framePaths.begin(), framePaths.end(), QString());
        std::fill(peakG.begin(), peakG.end(), 0.0);
        std::fill(triggerKinds.begin(), triggerKinds.end(), QString());
        std::fill(captureDates.begin(), captureDates.end(), QString());
    }

    // Keeps a copy of the four recording tables, in their present order.
    void saveRecordings() {
        savedFramePaths = framePaths;
        savedPeakG = peakG;
        savedTriggerKinds = triggerKinds;
        savedCaptureDates = captureDates;
    }

    // Puts the copy kept by saveRecordings back into the four recording tables.
    void restoreSavedRecordings() {
        framePaths = savedFramePaths;
        peakG = savedPeakG;
        triggerKinds = savedTriggerKinds;
        captureDates = savedCaptureDates;
    }
};

} // namespace movra
