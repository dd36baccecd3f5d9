#pragma once

#include <QList>
#include <QString>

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
    QList<QString> SavedFramePaths;

    QList<QString> PlaylistPaths;
    QList<double> PlaylistPeakG;
    QList<QString> PlaylistTriggerKinds;

    // Sets the capacity and makes every table anew, empty.
    void recreate(int capacity) {
        RecordingCapacity = capacity;
        const qsizetype size = capacity + 1;
        FramePaths = SavedFramePaths = PlaylistPaths = QList<QString>(size);
        TriggerKinds = CaptureDates = PlaylistTriggerKinds = QList<QString>(size);
        PeakG = PlaylistPeakG = QList<double>(size, 0.0);
    }
};

} // namespace movra
