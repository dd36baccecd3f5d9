#pragma once

#include "player/graph_toggles.h"
#include "player/seeking.h"
#include "widgets/artwork.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QWidget;

namespace movra {

struct PlayerLayout;
struct PositionReport;
class PictureBox;
class PictureBoxWidget;
class Pointer;

// The player window's G graph: the graph strip, its scale on the left, the time axis with its
// labels and the trigger marks under it, and the curve toggles. It shows what seeking and the
// curve toggles tell it and reports the strip's mouse and the toggles' clicks through its
// signals. Its widgets are children of the window's central widget, built in the window's order.
class GraphArea : public QObject, public GraphStripView, public GraphToggleView {
    Q_OBJECT

public:
    // central: the window's central widget, parent of the widgets. keyFilter: watches the
    // toggles for the keys, the focus and the double clicks the window handles.
    // pointer: where the strip's tool tip appears when it changes under the pointer.
    GraphArea(const Pointer& pointer, QWidget* central, QObject* keyFilter, QObject* parent);

    // The graph strip's canvas, 7240 units across.
    PictureBox& graphStrip();
    QWidget* stripWidget() const;
    QWidget* togglePanel() const;
    const std::array<PictureBoxWidget*, GraphCurveCount>& toggleButtons() const {
        return toggleButtons_;
    }
    std::optional<GraphCurve> curveOf(const QObject& toggle) const;
    // The five scale labels beside the graph strip, top to bottom.
    void setScaleLabels(const std::array<QString, 5>& labels);

    void placeGraphArea(const PlayerLayout& layout);
    // After the canvases fit their boxes: the strip measures 7240 units across.
    void scaleStrip();
    void paintMarks(qreal ratio);
    // The start-up faces of the toggles; the trigger marks hidden.
    void startUpState(qreal ratio);
    // The mark of the trigger kind shows, the other hides.
    void showTriggerMark(bool shock);
    // The position as a screen reader hears it on the strip: the frame, the readings there, and
    // when the trigger came on the mark.
    void describePosition(const PositionReport& position);
    void hideTriggerMarks();
    // Shows or hides the whole graph area (for the full-screen bar); the trigger mark shown
    // before comes back with it.
    void setAreaVisible(bool visible);

    void setStripToolTip(const QString& text) override;
    void setStripPointer(StripPointer pointer) override;
    void refreshStrip() override;

    void showToggle(GraphCurve curve, bool on) override;

Q_SIGNALS:
    // The graph strip, positions in the strip's units.
    void graphStripPressed(Qt::MouseButtons buttons, QPointF position);
    void graphStripMoved(Qt::MouseButtons buttons, QPointF position);
    // End, Page Up or Page Down on the focused strip.
    void graphStripKey(StripKey key);
    void graphToggleClicked(GraphCurve curve);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGraphArea(QWidget* central);
    void buildToggles(QWidget* central, QObject* keyFilter);
    void connectGraphStrip();
    // The graph strip's description names the curves it shows.
    void describeGraphStrip();
    QString readings_;
    void showMarks();

    const Pointer& pointer_;
    artwork::ToggleFaces toggleFaces_;

    // The graph strip, its scale on the left and the time axis with its labels under it.
    PictureBoxWidget* graphStrip_ = nullptr;
    QFrame* scaleFrame_ = nullptr;
    std::array<QLabel*, 5> scaleLabels_{};
    QFrame* timeAxis_ = nullptr;
    std::array<QLabel*, 21> timeLabels_{};

    // The curve toggles on their panel, in the order of GraphCurve, each with the hidden check
    // box that holds its state.
    PictureBoxWidget* togglePanel_ = nullptr;
    std::array<PictureBoxWidget*, GraphCurveCount> toggleButtons_{};
    std::array<QCheckBox*, GraphCurveCount> toggleChecks_{};

    // The trigger marks under the trigger's second of the time axis.
    PictureBoxWidget* shockMark_ = nullptr;
    PictureBoxWidget* switchMark_ = nullptr;
    // Which mark the trigger kind asks for; none while the marks are hidden.
    std::optional<bool> shockMarked_;
    bool areaVisible_ = true;
};

} // namespace movra
