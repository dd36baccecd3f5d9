#pragma once

namespace movra {

// The play button as playback sees it: a face to show.
class PlayButtonView {
public:
    enum class PlayFace { Play, Pause };

    virtual ~PlayButtonView() = default;
    virtual void setPlayFace(PlayFace face) = 0;
};

// Whether the player plays. The one owner of the play step, of the refreshing of the panel, the
// metadata and the graph on every pass of the play loop, and of the play button's face:
// - stopped: nothing refreshes; the button shows play;
// - paused: a live still: the loop refreshes the frame it stands on; the button shows play;
// - playing: the loop moves one frame at every frame tick; the button shows pause.
class Playback {
public:
    enum class Mode { Stopped, Paused, Playing };

    Mode mode() const { return mode_; }
    // The frames one tick moves: 1 while playing, else 0.
    int playStep() const { return mode_ == Mode::Playing ? 1 : 0; }
    // 1 while the loop refreshes on every pass (paused or playing), else 0.
    int refreshOn() const { return mode_ == Mode::Stopped ? 0 : 1; }
    bool playing() const { return mode_ == Mode::Playing; }

    void play(PlayButtonView& view) { enter(Mode::Playing, view); }
    void stop(PlayButtonView& view) { enter(Mode::Stopped, view); }
    // Back to a mode saved before a load.
    void resume(Mode mode, PlayButtonView& view) { enter(mode, view); }
    // A stopped player becomes a live still (a seek, a slider move); a playing one plays on.
    void keepRefreshing() {
        if (mode_ == Mode::Stopped)
            mode_ = Mode::Paused;
    }
    // Stops while a recording loads. The button keeps its face: what follows the load (stay
    // stopped, play on, or the mode from before) sets it.
    void haltForLoad() { mode_ = Mode::Stopped; }
    // Shows the face of the current mode again (the button took a press that changed nothing).
    void showFace(PlayButtonView& view) const { view.setPlayFace(faceOf(mode_)); }

private:
    static PlayButtonView::PlayFace faceOf(Mode mode) {
        return mode == Mode::Playing ? PlayButtonView::PlayFace::Pause
                                     : PlayButtonView::PlayFace::Play;
    }
    void enter(Mode mode, PlayButtonView& view) {
        mode_ = mode;
        showFace(view);
    }

    Mode mode_ = Mode::Stopped;
};

} // namespace movra
