#pragma once

#include "platform/file_errors.h"
#include "platform/messages.h"
#include "recording/card_layout.h"
#include "settings/settings_codec.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace movra {

class FileSystem;
struct Platform;

// The settings dialog's controls as the settings logic uses them. SettingsDialog implements it;
// tests implement it with a plain record.
class SettingsView {
public:
    virtual ~SettingsView() = default;

    // The four lists, the clock check box and the date and time pickers.
    virtual SettingsShown values() const = 0;
    virtual void setValues(const SettingsShown& values) = 0;
    // The path field: the full path of the settings file, "" until a card was found.
    virtual QString settingsPath() const = 0;
    virtual void setSettingsPath(const QString& path) = 0;
    // Closes the dialog after a successful save; closing gives both main windows back.
    virtual void closeAfterSave() = 0;
};

struct SettingsHead {
    QByteArray bytes; // up to the first 14 bytes, fewer when the file is shorter
    FileError error = FileError::None;
};

// The first bytes of the file, read without asking for write access: a file that may not be
// changed (a write-protected card) still shows what it holds, and only a save is refused. When
// the file cannot be read the error says why (the caller counts the missing bytes as 0).
SettingsHead readSettingsHead(FileSystem& files, const QString& path);

// Puts the 14 bytes at the start of the file at path, keeping every byte the old file had after
// them. The new content goes into a temporary file in the same folder that replaces the old file
// only when it is complete, so a failure leaves the old file as it was; the temporary file never
// stays behind. Returns the error of the step that failed.
FileError writeSettingsHead(FileSystem& files, const QString& path, const QByteArray& head);

// The box writeSettingsFile shows for a failure, if any: "ファイルを編集できませんでした" for a
// file the program may not change or cannot reach by its path, "ＳＤカードが見つかりませんでした"
// when the card is not there (Linux reports a pulled card as an unavailable device).
std::optional<MessageBoxSpec> settingsWriteFailureBox(FileError error);

// Fills the view from the settings file of the drive mounted at root, when that drive is
// removable and holds VX350/setup; returns false, touching nothing, otherwise. A missing
// setup.dat is created at once with the default settings and the current time, and the view then
// shows what was written. A file that cannot be read shows as all zero bytes; no message.
bool readSettingsFile(const QString& root, SettingsView& view, const Platform& platform);
// The same for the card at root whatever its drive: the card the user chose.
bool readCardSettingsFile(const QString& root, SettingsView& view, const Platform& platform);

// The view's values as the file's 14 bytes, written to the file in the path field (its folder
// created when missing). True when the file was written; a failure shows its box, if any, and
// leaves the old file whole. An empty path field: nothing is written and nothing shown.
bool saveSettings(SettingsView& view, const Platform& platform);

// The action of the button 設定: saveSettings, and on success the dialog closes.
bool writeSettingsFile(SettingsView& view, const Platform& platform);

// The dialog's search for the card: walks the drive roots in their order and stops at the first
// for which readSettingsFile succeeds. Returns that root, or "" when no drive qualified (the view
// keeps what it showed).
QString readFirstCardSettings(SettingsView& view, const Platform& platform);

} // namespace movra
