#pragma once

#include <QList>
#include <QString>

namespace movra {

// What set a recording off, as the third line of its param.ini says: the G-sensor (a shock) or
// the camera's switch. None when param.ini does not say.
enum class TriggerKind { None, Shock, Switch };

// One recording of a folder of recordings, as the folder scan finds it: a folder of numbered
// frames and a param.ini. A value: the browser's list and the player's playlist are lists of
// these, and a recording travels from the browser's selection to the frame reader as one.
struct Recording {
    QString folder;         // the recording's folder, ending in '/'
    QString firstFramePath; // its first frame file (the lowest number the scan accepts)
    double peakG = 0;       // the largest composite G of param.ini; 0 when it does not say
    TriggerKind triggerKind = TriggerKind::None;
    QString captureDate; // the first frame's capture time as its EXIF writes it; "" without one

    friend bool operator==(const Recording&, const Recording&) = default;
};

using Recordings = QList<Recording>;

} // namespace movra
