#pragma once

#include "platform/drives.h"
#include "platform/file_service.h"

#include <QList>
#include <QString>

namespace movra {

// What a folder given to the card tools is, told by what it holds.
enum class CardLevel {
    CardRoot,     // holds the camera's VX350/record folder
    RecordFolder, // holds recording folders
    Recording,    // holds frame files (or the camera's param.ini)
    Unrecognised  // none of these: the card's VX350 folder, the folder that holds a card, ...
};

// Whether a folder's entries are those of a recording: a frame file or param.ini, in any letter
// case. Links count by their names; whoever reads the files refuses them.
bool holdsRecordingFiles(const QList<FolderEntry>& entries);

// The level of folder, whose listing is entries. A record folder is one with a visible
// sub-folder (not a link) that holds recording files. An error when nothing tells the level and
// a folder that might have told it cannot be looked at (a card pulled meanwhile).
FileError cardLevelOf(FileSystem& files, const QString& folder, const QList<FolderEntry>& entries,
                      CardLevel& level);

// Whether a folder's entries include a frame file by the scan's rule (isScannedFrameFileName): what
// makes a sub-folder of a record folder a recording.
bool holdsFrameFiles(const QList<FolderEntry>& entries);

// The visible sub-folders among a folder's entries, in listing order. Links stay among them, so
// that whoever reads them can report them, never follow them.
QList<FolderEntry> visibleFoldersAmong(QList<FolderEntry> entries);

// A sub-folder of a record folder, listed once: what it holds, or why it could not be listed.
struct ListedFolder {
    FolderEntry entry;
    QList<FolderEntry> contents;
    FileError error = FileError::None;
};

// The recording folders of recordFolder, whose listing is entries: its visible sub-folders whose
// files include a frame file, in listing order, each with its listing; any other folder
// (Documents/, an empty one) is no recording and is left alone. A link stays among them, never
// listed, so that whoever reads them reports it; a folder that cannot be listed stays with its
// error (whoever copies it says why).
QList<ListedFolder> recordingFoldersIn(FileSystem& files, const QString& recordFolder,
                                       const QList<FolderEntry>& entries);

// The root of the card that folder lies on, links resolved: the nearest folder at or above it
// whose VX350/record holds folder (or is it, or lies below folder), else the mount root of the
// removable drive that holds it (when drives is given). "" when it lies on neither; an error
// when a folder on the way cannot be looked at.
FileError cardRootAround(FileSystem& files, const Drives* drives, const QString& folder,
                         QString& root);

} // namespace movra
