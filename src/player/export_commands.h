#pragma once

#include "platform/platform.h"

namespace movra {

class FileDialogs;
class PlayerView;
struct ViewerState;

// The player's ファイル menu items that hand a recording on: 事故記録を書き出す (the incident
// package of the loaded recording) and この画像を保存 (the shown frame). The window only forwards
// to them.
class ExportCommands {
public:
    ExportCommands(ViewerState& state, const Platform& platform, PlayerView& view,
                   FileDialogs& dialogs);

    void setDialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }

    // Asks for a place (any folder), writes the package into a new folder there named after the
    // recording (NAME, NAME-2, ...) with the progress box, then offers to open it; a refusal or
    // a failure is reported in a box.
    void exportLoadedRecording();
    // Asks for a file (in the pictures folder) and saves the shown frame there: its JPEG unchanged,
    // or as PNG the frame as shown, with the brightness shift; then says where it went. A frame
    // without a picture (missing, empty, undecodable) is not offered for saving.
    void saveShownFrame();

private:
    void showSaveProblem(const QString& path, FileError error);

    ViewerState& state_;
    Platform platform_;
    PlayerView& view_;
    FileDialogs* dialogs_;
};

// The titles of the boxes and dialogs of the export and of the frame save.
QString exportTitle();
QString saveFrameTitle();

} // namespace movra
