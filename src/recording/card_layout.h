#pragma once

#include "platform/file_errors.h"

#include <QLatin1StringView>
#include <QString>
#include <cstdint>
#include <optional>

namespace movra {

class FileSystem;

// What the camera writes on its card, in one place: the folder tree, the names of its files and
// what the names of the frame files say. Everything that reads or looks after a card (the folder
// scan, the loader, the card search, the settings file, the firmware copy, the check, the backup,
// the export) takes these from here.
//
//   <root>/VX350/record/<recording>/djpegNNN.jpg, param.ini
//   <root>/VX350/setup/setup.dat
//   <root>/VX350/Mainprg/MainBoot.bin
namespace card_layout {
inline constexpr QLatin1StringView CameraFolder{"VX350"};
inline constexpr QLatin1StringView RecordFolder{"record"};
inline constexpr QLatin1StringView SettingsFolder{"setup"};
inline constexpr QLatin1StringView FirmwareFolder{"Mainprg"};
inline constexpr QLatin1StringView SettingsFile{"setup.dat"};
inline constexpr QLatin1StringView FirmwareFile{"MainBoot.bin"};
inline constexpr QLatin1StringView ParamsFile{"param.ini"};

// The timeline slot of the trigger frame: frame k lies in slot triggerOffset + k, so param.ini's
// trigger frame number n gives the offset TriggerSlot - n.
inline constexpr int TriggerSlot = 115;
} // namespace card_layout

// The card's folders under a mount root (or any folder laid out like a card).
QString cardCameraFolder(const QString& root);
QString cardRecordFolder(const QString& root);
QString cardSettingsFolder(const QString& root);
QString cardFirmwareFolder(const QString& root);
// The card's settings file and firmware image under a mount root.
QString settingsFileOf(const QString& root);
QString cardFirmwareImage(const QString& root);

// The camera names its frames djpeg001.jpg, djpeg002.jpg, ... Two rules read those names, and
// they differ on purpose:
// - The scan's rule (isScannedFrameFileName) decides what is a recording at all: the browser's
//   scan, movra-cli, the check and the export take a "DJPEG001.JPG" that a card reader or another
//   system upper-cased, so that no recording is hidden for its letter case.
// - The loader's rule (isLoadedFrameFileName) decides which files the player collects into the
//   frame table, and it compares exactly, as the camera writes the names; a frame's number then
//   comes from loadedFrameNumber.
bool isScannedFrameFileName(const QString& name);
bool isLoadedFrameFileName(const QString& name);

// The loader's number of a frame: the leading number of characters 6 to 8 of its name, rounded
// (djpeg012.jpg is 12, djpegx.jpg is 0). It decides the play order.
qsizetype loadedFrameNumber(const QString& name);
// The check's strict reading of the same characters: the number when they are three digits,
// nullopt otherwise, so that a misnamed frame can be reported rather than taken for frame 0.
std::optional<int> strictFrameNumber(const QString& name);

// The trigger frame's number for a trigger offset of param.ini, and back.
int triggerFrameNumber(std::int16_t triggerOffset);

// Where a path lies on a card, told by the card's layout alone.
enum class CardPlace {
    Root,            // the card's root: the folder that holds VX350/record
    CameraFolder,    // VX350 or a folder in it other than the record folder and what it holds
    RecordFolder,    // VX350/record
    Recording,       // a folder (or file) directly in the record folder
    InsideRecording, // anything deeper
};
struct CardPosition {
    QString root; // links resolved, no trailing '/' (but "/" itself)
    CardPlace place = CardPlace::Root;
};

// The card that path lies on: the nearest folder at or above path (links resolved) whose
// VX350/record folder exists, path being that folder or lying in its VX350 folder. nullopt
// when it lies on no card; an error when path or a folder on the way cannot be looked at.
FileError locateOnCard(FileSystem& files, const QString& path,
                       std::optional<CardPosition>& position);

// The root of the card whose record folder, or a recording in it (or anything deeper), folder
// is, ending in '/'; "" when folder lies on no card, or not in its record folder, or cannot be
// looked at.
QString cardRootOfFolder(FileSystem& files, const QString& folder);

} // namespace movra
