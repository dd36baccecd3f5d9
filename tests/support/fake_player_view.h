/*
 * Stands in for the player window so that tests can drive the player logic without drawing
 * anything. Calls that switch controls, texts, progress, trigger marks or the row click state, or
 * that go back to the browser, add a word to one list, which lets a test check their order. Other
 * calls only update a field or a counter, or do nothing.
 */
#pragma once

#include "player/player_view.h"
#include "rendering/picture_box.h"

#include <QStringList>

namespace movra::fakes {

// A player window that remembers what the logic asked of it, in order.
class FakePlayerView final : public PlayerView {
public:
    // Panel text values, position reports and play face changes are not logged here; their fields
    // keep just the latest value.
    QStringList calls;
    QString captureDate, elapsed, frameNumber, triggerKind;
    bool panelTextsVisible = true;
    bool controlsEnabled = true;
    bool progressVisible = false;
    bool returnedToBrowser = false;
    PlayFace face = PlayFace::Play;
    // Set by the test; it does not follow from anything the logic calls.
    int rows = 0;
    PositionReport position;
    int selected = 0;
    PictureBox progress{341, 17};

    void disableControls() override { record(QStringLiteral("disable")), controlsEnabled = false; }
    void enableControls() override { record(QStringLiteral("enable")), controlsEnabled = true; }
    void hidePanelTexts() override {
        record(QStringLiteral("hideTexts")), panelTextsVisible = false;
    }
    void showPanelTexts() override {
        record(QStringLiteral("showTexts")), panelTextsVisible = true;
    }
    void setPanelTexts(const QString& date, const QString& time, const QString& number) override {
        captureDate = date;
        elapsed = time;
        frameNumber = number;
    }
    void reportPosition(const PositionReport& report) override { position = report; }
    void setTriggerKind(const QString& kindText) override {
        record(QStringLiteral("trigger:") + kindText);
        triggerKind = kindText;
    }
    PictureBox& progressBox() override { return progress; }
    void setProgressVisible(bool visible) override {
        record(visible ? QStringLiteral("showProgress") : QStringLiteral("hideProgress"));
        progressVisible = visible;
    }
    void refreshFrameView() override {}
    void refreshGraphStrip() override {}
    void repaintSkins() override { ++skinRepaints; }
    void redrawWindow() override {}
    void setPlayFace(PlayFace f) override { face = f; }
    void setStopFaceNormal() override {}
    void hideTriggerMarks() override { record(QStringLiteral("hideMarks")); }
    void setRowClickBusy(bool busy) override {
        record(busy ? QStringLiteral("rowBusy") : QStringLiteral("rowDone"));
    }
    int listRowCount() const override { return rows; }
    int selectedListRow() const override { return selected; }
    // Rows count from 1. With rows at 3, row 3 is taken while 0 and 4 leave the selection as it
    // was; with rows at 0 no row can be selected.
    void selectListRow(int row) override {
        if (row >= 1 && row <= rows)
            selected = row;
    }
    void focusList() override {}
    // Notes the selection at this moment, which is 0 while no row has been selected.
    void focusSelectedRow() override { rowsBroughtIntoView.append(selected); }
    void returnToBrowser() override {
        record(QStringLiteral("browser"));
        returnedToBrowser = true;
    }

    int skinRepaints = 0;
    // The selected row each time the list was asked to bring it into view.
    QList<int> rowsBroughtIntoView;

private:
    void record(const QString& call) { calls.append(call); }
};

} // namespace movra::fakes
