#pragma once

#include "platform/platform.h"
#include "recording/recording.h"
#include "rendering/thumbnail_row.h"

#include <QList>

namespace movra {

struct ViewerState;
class BrowserView;
class Player;

// What the hand-over asks of the two main windows beyond the player's own view: the browser's
// selection, which window is shown, and the parts of the player that it puts back to their idle
// look. The program implements it over the player and browser windows; tests with a recorder.
class HandOverView {
public:
    virtual ~HandOverView() = default;

    // The browser's thumbnail list, rows counted from 0 in list order.
    virtual int browserRowCount() const = 0;
    virtual bool browserRowSelected(int row) const = 0;
    virtual void selectBrowserRow(int row) = 0;
    virtual void hideBrowser() = 0;
    virtual void showPlayer() = 0;

    // The player's graph strip and its control panel.
    virtual void setGraphAndPanelEnabled(bool enabled) = 0;
    // The player's title area shows the title picture again over its whole area, and its panels
    // show their skins again.
    virtual void showTitlePicture() = 0;
    // The player's information fields (capture date, elapsed time, trigger kind, frame number)
    // become empty.
    virtual void clearPanelTexts() = 0;
    // The player's list.
    virtual void clearPlayerList() = 0;
    virtual void showPlayerRows(const QList<ThumbnailRow>& rows, int thumbSize) = 0;
};

// Hands recordings from the browser's list to the player: the playlist and the player's list are
// made from them, the browser gives way to the player, and the first one is loaded and
// shown, idle on its first frame.
class OpenRecordings {
public:
    OpenRecordings(ViewerState& state, const Platform& platform, Player& player,
                   BrowserView& browser, HandOverView& windows);

    // Opens the selected rows of the page the browser shows. With none selected the player is
    // only put back to its idle look and the browser stays.
    void openSelectedRecordings();
    // Opens every row of the page shown and marks them all selected. The playlist takes the
    // page's recordings and then every one after them in the list, also those beyond the rows
    // shown (with their first frame only). An empty list: nothing.
    void openAllRecordings();

private:
    void showIdleFaces();
    void resetPlayerLook();
    void handOverRow(const Recordings& page, int row, int to);
    void loadFirstRecording(int rows);
    void buildPlayerList(int rows);

    ViewerState& state_;
    Platform platform_;
    Player& player_;
    BrowserView& browser_;
    HandOverView& windows_;
};

} // namespace movra
