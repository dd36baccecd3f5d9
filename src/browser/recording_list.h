#pragma once

#include <QList>
#include <QString>
#include <algorithm>

namespace movra {

// The recordings of the scanned folder and the playlist handed to the player: parallel tables
// with the index range 0 to RecordingCapacity. Row n of the player's list is entry n - 1 of the
// playlist tables.
struct RecordingList {
    int RecordingCapacity = 50;
    int RecordingCount = 0;
    int FirstListIndex = 0;
    QString LastScannedPath;

    QList<QString> FramePaths;
    QList<double> PeakG;
    QList<QString> TriggerKinds;
    QList<QString> CaptureDates;
    // The four tables above as a scan of a folder of recordings (or the card search) left them,
    // kept together so that a copy put back still describes the same recordings in one order.
    QList<QString> SavedFramePaths;
    QList<double> SavedPeakG;
    QList<QString> SavedTriggerKinds;
    QList<QString> SavedCaptureDates;

    QList<QString> PlaylistPaths;
    QList<double> PlaylistPeakG;
    QList<QString> PlaylistTriggerKinds;

    // Sets the capacity and makes every table anew, empty.
    void recreate(int capacity) {
        RecordingCapacity = capacity;
        const qsizetype size = capacity + 1;
        FramePaths = SavedFramePaths = PlaylistPaths = QList<QString>(size);
        TriggerKinds = CaptureDates = PlaylistTriggerKinds = QList<QString>(size);
        SavedTriggerKinds = SavedCaptureDates = QList<QString>(size);
        PeakG = SavedPeakG = PlaylistPeakG = QList<double>(size, 0.0);
    }

    // Empties every entry of the four recording tables.
    void clearRecordings() {
        std::fill(FramePaths.begin(), FramePaths.end(), QString());
        std::fill(PeakG.begin(), PeakG.end(), 0.0);
        std::fill(TriggerKinds.begin(), TriggerKinds.end(), QString());
        std::fill(CaptureDates.begin(), CaptureDates.end(), QString());
    }

    // Keeps a copy of the four recording tables, in their present order.
    void saveRecordings() {
        SavedFramePaths = FramePaths;
        SavedPeakG = PeakG;
        SavedTriggerKinds = TriggerKinds;
        SavedCaptureDates = CaptureDates;
    }

    // Puts the copy kept by saveRecordings back into the four recording tables.
    void restoreSavedRecordings() {
        FramePaths = SavedFramePaths;
        PeakG = SavedPeakG;
        TriggerKinds = SavedTriggerKinds;
        CaptureDates = SavedCaptureDates;
    }
};

} // namespace movra
