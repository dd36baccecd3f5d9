/*
 * Builds the widgets of the G graph, takes what they show through setters and sends the user's
 * presses, moves and keys out as signals. Construction leaves them without sizes or faces: the
 * owner calls placeGraphArea, fits the canvases, then calls scaleStrip, paintMarks and
 * startUpState, which rely on those sizes. A click on a toggle changes nothing by itself; the new
 * state comes back through showToggle. The trigger marks depend on areaVisible_ and shockMarked_
 * together, while the strip's spoken description joins readings_ with the names of the curves
 * switched on.
 */
#include "windows/graph_area.h"

#include "platform/pointer.h"
#include "player/player_layout.h"
#include "player/player_view.h"
#include "recording/frame_info.h"
#include "rendering/twips.h"
#include "widgets/accessible_widgets.h"
#include "widgets/picture_box_widget.h"
#include "widgets/widget_style.h"
#include "windows/named_widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

namespace movra {

using namespace Qt::StringLiterals;
using named::makeFrame;
using named::makeLabel;

// Only a reference to pointer is kept, so it must outlive this object. The widgets belong to
// central, not to this object.
GraphArea::GraphArea(const Pointer& pointer, QWidget* central, QObject* keyFilter, QObject* parent)
    : QObject(parent)
    , pointer_(pointer) {
    buildGraphArea(central);
    buildToggles(central, keyFilter);
}

void GraphArea::buildGraphArea(QWidget* central) {
    graphStrip_ = new PictureBoxWidget(u"Picture6"_s, central);
    graphStrip_->canvas().setBackColor(artwork::panelNavy());
    graphStrip_->setAccessibleName(tr("Ｇグラフ"));
    graphStrip_->setAccessibleRole(QAccessible::Chart);
    // Tab reaches the strip, where the frame keys move the position as a click on it does.
    graphStrip_->setFocusPolicy(Qt::TabFocus);
    setBackground(graphStrip_, artwork::panelNavy());
    connectGraphStrip();

    const QColor scaleColour(0x9a, 0xa6, 0xc0);
    scaleFrame_ = makeFrame(u"Frame1"_s, central);
    // The role first: a name given makes Qt describe the frame at once.
    setAccessibleContainerRole(scaleFrame_, QAccessible::Grouping);
    scaleFrame_->setAccessibleName(tr("Ｇの目盛"));
    // Start values, one G apart from top to bottom, until setScaleLabels replaces them.
    const std::array<QString, 5> scaleTexts{u"+2.000G"_s, u"+1.000G"_s, u"0.000G"_s, u"-1.000G"_s,
                                            u"-2.000G"_s};
    for (int i = 0; i < 5; ++i) {
        // The object names run from Text4 (i = 0) to Text8 (i = 4).
        QLabel* label = makeLabel(u"Text"_s + QString::number(4 + i), scaleTexts[i], scaleFrame_,
                                  Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(designFont(7));
        setTextColour(label, scaleColour);
        scaleLabels_[i] = label;
    }

    timeAxis_ = makeFrame(u"Frame2"_s, central);
    setAccessibleContainerRole(timeAxis_, QAccessible::Grouping);
    timeAxis_->setAccessibleName(tr("秒の目盛"));
    // One label per second, 0 to 20; the bound must match the size of timeLabels_.
    for (int i = 0; i < 21; ++i) {
        QLabel* label = makeLabel(u"Text9_"_s + QString::number(i), QString::number(i), timeAxis_,
                                  Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(designFont(7));
        setTextColour(label, scaleColour);
        timeLabels_[i] = label;
    }

    // The marks come after the time labels so that they sit on top of them.
    shockMark_ = new PictureBoxWidget(u"Picture8"_s, central);
    shockMark_->setToolTip(tr("衝撃"));
    shockMark_->setAccessibleRole(QAccessible::Graphic);
    switchMark_ = new PictureBoxWidget(u"Picture14"_s, central);
    switchMark_->setToolTip(tr("スイッチ"));
    switchMark_->setAccessibleRole(QAccessible::Graphic);
}

void GraphArea::buildToggles(QWidget* central, QObject* keyFilter) {
    togglePanel_ = new PictureBoxWidget(u"Picture16"_s, central);
    // In the order of GraphCurve.
    const std::array<QString, GraphCurveCount> buttonNames{u"Image17"_s, u"Image18"_s, u"Image19"_s,
                                                           u"Image20"_s};
    // The numbers do not follow the index: index 0, the composite value, pairs Image17 with
    // Check4, and index 1, the X axis, pairs Image18 with Check1.
    const std::array<QString, GraphCurveCount> checkNames{u"Check4"_s, u"Check1"_s, u"Check2"_s,
                                                          u"Check3"_s};
    const std::array<QString, GraphCurveCount> toolTips{
        tr("Ｇセンサーの合成値"), tr("ＧセンサーのＸ軸値"), tr("ＧセンサーのＹ軸値"),
        tr("ＧセンサーのＺ軸値")};
    for (const GraphCurve curve : AllGraphCurves) {
        const std::size_t i = curveIndex(curve);
        auto* button = new PictureBoxWidget(buttonNames[i], togglePanel_);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(toolTips[i]);
        button->setAccessibleName(curveName(curve));
        button->setAccessibleDescription(toolTips[i]);
        button->setAccessibleRole(QAccessible::CheckBox);
        // Tab reaches the toggle, but a click leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(keyFilter);
        // The window emits this same signal when Space or Enter is pressed on a toggle, so mouse
        // and keyboard share one path.
        connect(button, &PictureBoxWidget::clicked, this,
                [this, curve] { Q_EMIT graphToggleClicked(curve); });
        toggleButtons_[i] = button;
        // The check box's text spaces the curve's name out: "合 成".
        const QString name = curveName(curve);
        toggleChecks_[i] = new QCheckBox(name.left(1) + u' ' + name.mid(1), togglePanel_);
        toggleChecks_[i]->setObjectName(checkNames[i]);
        toggleChecks_[i]->hide();
        // The button already tells a screen reader its name and state; the check box would
        // announce the same curve twice.
        keepOffAccessibility(toggleChecks_[i]);
    }
}

void GraphArea::connectGraphStrip() {
    // Hovering shows the readings of the frame under the pointer, so moves count without a
    // button too.
    graphStrip_->setMouseTracking(true);
    graphStrip_->setCursor(Qt::PointingHandCursor);
    // A press names one button, a move a set of them; the lambda turns the single button into the
    // set that the signal carries.
    connect(graphStrip_, &PictureBoxWidget::mousePressed, this,
            [this](Qt::MouseButton button, QPointF position) {
                Q_EMIT graphStripPressed(button, position);
            });
    connect(graphStrip_, &PictureBoxWidget::mouseMoved, this, &GraphArea::graphStripMoved);
    graphStrip_->installEventFilter(this);
}

// The strip's own keys; the frame keys pass on to the window.
bool GraphArea::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the key here; false lets the strip handle it as usual.
    if (watched != graphStrip_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys from the numeric keypad carry KeypadModifier, so it is let through; combinations with
    // Ctrl, Shift or Alt are not the strip's.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_End:
        Q_EMIT graphStripKey(StripKey::End);
        return true;
    case Qt::Key_PageUp:
        Q_EMIT graphStripKey(StripKey::SecondBack);
        return true;
    case Qt::Key_PageDown:
        Q_EMIT graphStripKey(StripKey::SecondForward);
        return true;
    default:
        return false;
    }
}

// Rectangles are relative to each widget's parent: the toggles to their panel, the labels to their
// frames, the rest to the central widget. The canvases keep their old size until the caller fits
// them, and only then may scaleStrip run.
void GraphArea::placeGraphArea(const PlayerLayout& l) {
    graphStrip_->setGeometry(l.graphStrip);
    togglePanel_->setGeometry(l.togglePanel);
    for (std::size_t i = 0; i < GraphCurveCount; ++i) {
        toggleButtons_[i]->setGeometry(l.toggles[i]);
        toggleChecks_[i]->setGeometry(l.toggles[i]);
    }
    for (std::size_t i = 0; i < timeLabels_.size(); ++i)
        timeLabels_[i]->setGeometry(l.timeLabels[i]);
    shockMark_->setGeometry(l.shockMark);
    switchMark_->setGeometry(l.switchMark);
    timeAxis_->setGeometry(l.timeAxis);
    scaleFrame_->setGeometry(l.scaleFrame);
    for (std::size_t i = 0; i < scaleLabels_.size(); ++i)
        scaleLabels_[i]->setGeometry(l.scaleLabels[i]);
}

void GraphArea::setScaleLabels(const std::array<QString, 5>& labels) {
    for (size_t i = 0; i < labels.size(); ++i)
        scaleLabels_[i]->setText(labels[i]);
}

void GraphArea::setStripToolTip(const QString& text) {
    graphStrip_->setToolTip(text);
}

void GraphArea::setStripPointer(StripPointer pointer) {
    graphStrip_->setCursor(pointer == StripPointer::Hand ? Qt::PointingHandCursor
                                                         : Qt::ArrowCursor);
}

// A tool tip on screen keeps its text by itself; the strip's new one replaces it at once.
void GraphArea::refreshStrip() {
    // isVisible is true for a tool tip of any widget, so underMouse limits this to the strip's
    // own. The text must be set with setStripToolTip before this call; an empty one closes the
    // tip.
    if (QToolTip::isVisible() && graphStrip_->underMouse())
        QToolTip::showText(pointer_.position(), graphStrip_->toolTip(), graphStrip_);
    graphStrip_->update();
}

void GraphArea::showToggle(GraphCurve curve, bool on) {
    const std::size_t i = curveIndex(curve);
    // toggleFaces_ is filled by startUpState, so this needs that call first.
    toggleButtons_[i]->setPicture(toggleFaces_.face(curve, on));
    toggleChecks_[i]->setChecked(on);
    // Must precede describeGraphStrip, which reads the checked states back from the buttons to
    // list the curves.
    toggleButtons_[i]->setAccessibleChecked(on);
    describeGraphStrip();
}

// With curves A and B on and readings R, the result is "R。表示中の曲線: A、B"; with no readings the part
// before the curves, full stop included, drops out.
void GraphArea::describeGraphStrip() {
    QStringList shown;
    for (const GraphCurve curve : AllGraphCurves) {
        if (toggleButtons_[curveIndex(curve)]->accessibleChecked())
            shown.append(curveName(curve));
    }
    const QString curves = shown.isEmpty() ? tr("曲線は表示されていません")
                                           : tr("表示中の曲線: %1").arg(shown.join(tr("、")));
    graphStrip_->setAccessibleDescription(readings_.isEmpty() ? curves
                                                              : readings_ + tr("。") + curves);
}

void GraphArea::describePosition(const PositionReport& position) {
    // The order is value, minimum, maximum.
    graphStrip_->setAccessibleValue({static_cast<double>(position.frame),
                                     static_cast<double>(position.firstFrame),
                                     static_cast<double>(position.lastFrame)});
    // Stored because a later toggle rebuilds the description without a new position report.
    readings_ = position.readings;
    describeGraphStrip();
    // Tests whether a time is present, not whether it is zero: 0 gives "0.0" and the name "衝撃
    // 0.0秒", 12.34 gives "衝撃 12.3秒", and no time leaves the plain name. Both marks are named,
    // whichever one is visible.
    const QString seconds =
        position.triggerSeconds ? QString::number(*position.triggerSeconds, 'f', 1) : QString();
    shockMark_->setAccessibleName(seconds.isEmpty() ? tr("衝撃") : tr("衝撃 %1秒").arg(seconds));
    switchMark_->setAccessibleName(seconds.isEmpty() ? tr("スイッチ")
                                                     : tr("スイッチ %1秒").arg(seconds));
}

// Compares addresses, so any object may be passed; the window uses the empty result to tell other
// controls from toggles.
std::optional<GraphCurve> GraphArea::curveOf(const QObject& toggle) const {
    for (const GraphCurve curve : AllGraphCurves) {
        if (toggleButtons_[curveIndex(curve)] == &toggle)
            return curve;
    }
    return std::nullopt;
}

PictureBox& GraphArea::graphStrip() {
    return graphStrip_->canvas();
}

QWidget* GraphArea::stripWidget() const {
    return graphStrip_;
}

QWidget* GraphArea::togglePanel() const {
    return togglePanel_;
}

// Across, the units stay the same at any window size, so x = 3620 is always the middle of the
// 7240. Down, they follow the canvas height in twips, so this must run again after each resize.
void GraphArea::scaleStrip() {
    graphStrip_->canvas().setScale(0, 0, GraphScaleWidth,
                                   graphStrip_->canvas().heightPixels() * TwipsPerPixel);
}

void GraphArea::paintMarks(qreal ratio) {
    // Painted for the mark's present size, so the layout must have placed it.
    shockMark_->setPicture(artwork::shockMark(shockMark_->size(), ratio));
    switchMark_->setPicture(artwork::switchMark(switchMark_->size(), ratio));
}

void GraphArea::startUpState(qreal ratio) {
    // One set of faces, sized for the first toggle, serves all of them, so the toggles must share
    // one size.
    toggleFaces_ = artwork::toggleFaces(toggleButtons_[0]->size(), ratio);
    // A default-constructed GraphToggles holds the choice of curves at start-up.
    const GraphToggles startUp;
    for (const GraphCurve curve : AllGraphCurves)
        showToggle(curve, startUp[curve]);
    hideTriggerMarks();
}

// False selects the switch mark, which the window therefore also gets for any kind text other than
// shock.
void GraphArea::showTriggerMark(bool shock) {
    shockMarked_ = shock;
    showMarks();
}

void GraphArea::hideTriggerMarks() {
    // Empty differs from false: false would show the switch mark.
    shockMarked_.reset();
    showMarks();
}

void GraphArea::setAreaVisible(bool visible) {
    areaVisible_ = visible;
    // The marks are left out because they are children of the central widget, not of the time
    // axis, and at most one may show; showMarks settles them.
    for (QWidget* part :
         std::initializer_list<QWidget*>{graphStrip_, scaleFrame_, timeAxis_, togglePanel_})
        part->setVisible(visible);
    showMarks();
}

void GraphArea::showMarks() {
    // The value is read only after this test has found one. With the area visible, true shows the
    // shock mark and false the switch mark; with the area hidden or no value, both hide.
    const bool shown = areaVisible_ && shockMarked_.has_value();
    shockMark_->setVisible(shown && *shockMarked_);
    switchMark_->setVisible(shown && !*shockMarked_);
}

} // namespace movra
