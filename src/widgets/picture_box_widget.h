#pragma once

#include "rendering/picture_box.h"

#include <QAccessible>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace movra {

// A picture box on screen. It owns a PictureBox canvas the size of the widget and shows it as
// soon as anything is drawn on it; until then it shows its picture (a title picture, a button
// face), or nothing, which lets the parent's background through.
class PictureBoxWidget : public QWidget {
    Q_OBJECT

public:
    explicit PictureBoxWidget(const QString& name, QWidget* parent = nullptr);

    PictureBox& canvas() { return canvas_; }
    const PictureBox& canvas() const { return canvas_; }
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // True once the canvas was drawn on since it was last sized.
    bool showsCanvas() const { return canvas_.revision() != blankRevision_; }
    // Sizes the canvas to the widget, at the screen's pixel ratio, at once; a hidden widget hears
    // of a new size only when shown, and the logic draws into hidden boxes too.
    void fitCanvas();
    // A point on the widget in the canvas's units (twips, pixels or its user scale).
    QPointF toCanvasUnits(QPointF pixels) const;

    // What the box is to a screen reader. A box that acts as a control says so: a button or a
    // check box is pressed, a slider moved, through the keys the box takes (Space, → and ←).
    // A plain picture keeps the default, QAccessible::Client.
    void setAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    // For a box that acts as a check box: whether it is on.
    void setAccessibleChecked(bool checked);
    bool accessibleChecked() const { return accessibleChecked_; }
    // For a box that stands for a value (a slider, the graph's position): the value and its
    // range. A screen reader hears of each change.
    // The value lives on the canvas, where the logic that draws the box may set it too.
    using AccessibleValue = PictureBox::ShownValue;
    void setAccessibleValue(const AccessibleValue& value) { canvas_.setShownValue(value); }
    const std::optional<AccessibleValue>& accessibleValue() const { return canvas_.shownValue(); }

Q_SIGNALS:
    void mousePressed(Qt::MouseButton button, QPointF position);
    void mouseMoved(Qt::MouseButtons buttons, QPointF position);
    void mouseReleased(Qt::MouseButton button, QPointF position);
    // A left press and release inside the box.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void canvasChanged();

    PictureBox canvas_{1, 1};
    QPixmap picture_;
    std::uint64_t blankRevision_ = 0;
    QAccessible::Role accessibleRole_ = QAccessible::Client;
    bool accessibleChecked_ = false;
    std::optional<AccessibleValue> announcedValue_;
};

} // namespace movra
