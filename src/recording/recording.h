#pragma once

#include "platform/file_system.h"
#include "recording/frame_info.h"

#include <QList>
#include <QString>
#include <algorithm>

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
    // The camera wrote the first frame, but the recording's param.ini cannot be read: the
    // recording is listed and plays, its peak and kind unknown (kept as 0 and None).
    bool settingsMissing = false;

    friend bool operator==(const Recording&, const Recording&) = default;
};

using Recordings = QList<Recording>;

// The recording whose first frame is firstFramePath, before anything else of it is read.
inline Recording recordingOfFirstFrame(const QString& firstFramePath) {
    Recording recording;
    recording.folder = folderOfPath(firstFramePath);
    recording.firstFramePath = firstFramePath;
    return recording;
}

// A page of thumbnails shows at most this many recordings.
inline constexpr int ShownRecordingLimit = 50;

// The kind as param.ini's reader gives it: only the camera's own texts name a kind.
inline TriggerKind triggerKindOf(const QString& text) {
    if (text == ShockKindText)
        return TriggerKind::Shock;
    if (text == SwitchKindText)
        return TriggerKind::Switch;
    return TriggerKind::None;
}

// The kind as the player's panel shows it: "衝撃", "スイッチ", or nothing.
inline QString kindText(TriggerKind kind) {
    switch (kind) {
    case TriggerKind::Shock:
        return ShockKindText;
    case TriggerKind::Switch:
        return SwitchKindText;
    case TriggerKind::None:
        break;
    }
    return {};
}

// A sub-folder of a folder of recordings that the scan counts but cannot use (no files, or a
// first file the frame check refuses) stays in the list without a first frame: it shows no
// thumbnail and a sort puts it behind the recordings.
inline bool hasFirstFrame(const Recording& recording) {
    return !recording.firstFramePath.isEmpty();
}

inline bool hasAnyFirstFrame(const Recordings& recordings) {
    return std::any_of(recordings.cbegin(), recordings.cend(), hasFirstFrame);
}

// The first frame of the first recording that has one; "" when none has.
inline QString firstFramePathOf(const Recordings& recordings) {
    const auto it = std::find_if(recordings.cbegin(), recordings.cend(), hasFirstFrame);
    return it == recordings.cend() ? QString() : it->firstFramePath;
}

} // namespace movra
