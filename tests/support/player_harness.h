#pragma once

#include "player/play_loop.h"
#include "player/player.h"
#include "player/transport.h"
#include "rendering/frame_display.h"
#include "rendering/graph.h"
#include "rendering/picture_box.h"
#include "state/viewer_state.h"
#include "support/fake_platform.h"
#include "support/fake_player_view.h"
#include "support/recording_builder.h"

#include <QTemporaryDir>

namespace movra::fakes {

// The player's logic over fakes: a recorded window, a manual clock, scripted message boxes.
struct PlayerHarness {
    FakePlatform fakes;
    ViewerState state;
    FakePlayerView view;
    PictureBox frameView{581, 436};
    PictureBox graphStrip{423, 95};
    FrameDisplay display{frameView, fakes.files};
    Graph graph{graphStrip, state.loaded, state.player, state.params, state.graphToggles};
    Player player{state, fakes.platform(), view, display, graph};
    PlayLoop loop{player, fakes.clock};
    Transport transport{player};
    QTemporaryDir dir;

    PlayerHarness() {
        graphStrip.setScale(0, 0, GraphScaleWidth, graphStrip.heightPixels() * TwipsPerPixel);
    }

    // Writes a recording and puts it into the playlist as the next row.
    QString addRow(const fixtures::RecordingSpec& spec, const QString& kind = ShockKindText) {
        const int row = view.rows + 1;
        QString first =
            fixtures::writeRecording(dir.filePath(QStringLiteral("rec%1").arg(row)), spec);
        Recording recording = recordingOfFirstFrame(first);
        recording.triggerKind = triggerKindOf(kind);
        state.playlist.resize(std::max<qsizetype>(state.playlist.size(), row));
        state.playlist[row - 1] = recording;
        view.rows = row;
        return first;
    }

    // What choosing a row does: load, compute the peak, show.
    void open(int row) {
        view.selected = row;
        player.showRecording(row);
    }
};

} // namespace movra::fakes
