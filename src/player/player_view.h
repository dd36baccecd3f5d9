#pragma once

#include "recording/g_series.h"

#include <QString>

namespace movra {

class PictureBox;

// What the player's logic asks of the player window. The window implements it with its
// controls; tests implement it with a recorder.
class PlayerView : public PlayerControlLock {
public:
    enum class PlayFace { Play, Pause };

    // PlayerControlLock: the menus ファイル, ツール, menu_HELP and the controls Picture6, Frame3,
    // Frame4, Picture15, Picture9, sPANEL, Picture2, Picture3, Picture10, Picture11, Picture19,
    // Picture16, disabled and enabled in that order; hidePanelTexts hides Text1, Text10, Text3
    // and Text2.
    virtual void showPanelTexts() = 0;
    // Text1, Text10 and Text3.
    virtual void setPanelTexts(const QString& captureDate, const QString& elapsed,
                               const QString& frameNumber) = 0;
    // Text2 and the trigger marks Picture8 (shock) and Picture14 (switch).
    virtual void setTriggerKind(const QString& kindText) = 0;

    // The progress box WORKING.
    virtual PictureBox& workingBox() = 0;
    virtual void setWorkingVisible(bool visible) = 0;
    // mTITLE on screen.
    virtual void refreshFrameView() = 0;
    // Picture6 on screen.
    virtual void refreshGraphStrip() = 0;
    // Repaints the skinned boxes sPANEL, sWIDTH and pWIDTH.
    virtual void repaintSkins() = 0;
    virtual void redrawWindow() = 0;

    // The play button Picture2 and the stop button Picture3.
    virtual void setPlayFace(PlayFace face) = 0;
    // The face the play button shows now: it is the playback state the button stands for.
    virtual PlayFace playFace() const = 0;
    virtual void setStopFaceNormal() = 0;
    // Hides both trigger marks Picture8 and Picture14.
    virtual void hideTriggerMarks() = 0;
    // While a clicked row loads, the player window and Frame4 are disabled.
    virtual void setRowClickBusy(bool busy) = 0;

    // The player's list ListView1: rows from 1; 0 when no row is selected.
    virtual int listRowCount() const = 0;
    virtual int selectedListRow() const = 0;
    // Gives the list the focus, selects the row and scrolls it into view.
    virtual void selectListRow(int row) = 0;
    virtual void focusList() = 0;
    // Gives the list the focus and scrolls its selected row, if any, into view.
    virtual void focusSelectedRow() = 0;

    // After a missing first frame: the browser's list is cleared, the player hidden and the
    // browser shown.
    virtual void returnToBrowser() = 0;
};

} // namespace movra
