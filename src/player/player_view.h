#pragma once

#include "state/playback.h"

#include <QString>
#include <optional>

namespace movra {

class PictureBox;

// Where playback stands, for a screen reader: the recording, the frame and the frames there are,
// the readings at the frame, whether it has a picture, and when the trigger came.
struct PositionReport {
    QString recording;
    int frame = 0;
    int firstFrame = 0;
    int lastFrame = 0;
    QString readings; // "上下 00.12G、前後 …", "" before any reading
    bool pictured = true;
    std::optional<double> triggerSeconds;
};

// What the player's logic asks of the player window. The window implements it with its
// controls; tests implement it with a recorder.
class PlayerView : public PlayButtonView {
public:
    // The menus ファイル, ツール and ヘルプ, then the graph strip, the folder button, the
    // player's list, the speed slider, the brightness slider, the transport panel, the play,
    // stop, one-back, one-forward and replay buttons and the curve toggles, disabled and enabled
    // in that order.
    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
    // The capture time, the elapsed time, the frame number and the trigger kind.
    virtual void hidePanelTexts() = 0;
    virtual void showPanelTexts() = 0;
    // The capture time, the elapsed time and the frame number.
    virtual void setPanelTexts(const QString& captureDate, const QString& elapsed,
                               const QString& frameNumber) = 0;
    // The trigger kind's text and the trigger mark under the graph: the shock mark for 衝撃,
    // the switch mark for anything else.
    virtual void setTriggerKind(const QString& kindText) = 0;
    // Where playback stands, told with every frame the panel names.
    virtual void reportPosition(const PositionReport& position) = 0;

    // The working box, which shows a recording's loading progress.
    virtual PictureBox& progressBox() = 0;
    virtual void setProgressVisible(bool visible) = 0;
    // The caption over the progress box: "読み込み中" while a recording loads, which it shows
    // again whenever the box hides. A view without a caption ignores it.
    virtual void setProgressCaption(const QString& caption) { Q_UNUSED(caption) }
    // The frame view on screen.
    virtual void refreshFrameView() = 0;
    // The graph strip on screen.
    virtual void refreshGraphStrip() = 0;
    // Repaints the skinned boxes: the transport panel and the two slider tracks.
    virtual void repaintSkins() = 0;
    virtual void redrawWindow() = 0;

    // The stop button.
    virtual void setStopFaceNormal() = 0;
    // Hides both trigger marks.
    virtual void hideTriggerMarks() = 0;
    // While a clicked row loads, the player window and the list's frame are disabled.
    virtual void setRowClickBusy(bool busy) = 0;

    // The player's list: rows from 1; 0 when no row is selected.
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
