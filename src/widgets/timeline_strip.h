#pragma once

#include "ordering/recording_filter.h"
#include "rendering/timeline.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <optional>

namespace movra {

// The slim strip across the top of the thumbnails: the card at a glance, with dates along its
// axis. A click on it asks for the filter of that day, a dragged span for the days it covers;
// the tip names the day under the pointer (the span while dragging) and its count. From the
// keyboard it is a day cursor: ← and → move it a day, Ctrl+← and Ctrl+→ to the nearest day with
// a recording, Home and End to the ends, and Enter asks for its day as a click does.
class TimelineStrip : public QWidget {
    Q_OBJECT

public:
    explicit TimelineStrip(QWidget* parent = nullptr);

    // The whole list the scan found, and the rows of it that the page shows.
    void setRecordings(const Recordings& recordings);
    void setHighlightedRows(const QSet<qsizetype>& rows);
    // The filter that a click adds its days to (its other fields are kept).
    void setBaseFilter(const RecordingFilter& filter) { base_ = filter; }

    const Timeline& timeline() const { return timeline_; }
    const QList<AxisLabel>& axisLabels() const { return labels_; }
    // The keyboard's day (nullopt before the strip first had the focus, and without a timeline).
    std::optional<QDate> cursorDay() const { return cursor_; }
    // Whether the cursor is drawn: while the strip has the focus from the keyboard.
    bool cursorShown() const { return hasFocus() && cursorShown_ && cursor_.has_value(); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void filterRequested(const movra::RecordingFilter& filter);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    int labelRowHeight() const;
    void showDayTip(const QPoint& position, const QPoint& globalPosition);
    void showSpanTip(const QPoint& globalPosition);
    void placeCursor(const std::optional<QDate>& day);
    void paintCursor(QPainter& painter) const;

    Recordings recordings_;
    Timeline timeline_{{}, {}};
    QList<AxisLabel> labels_;
    QSet<qsizetype> highlighted_;
    RecordingFilter base_;
    std::optional<QDate> cursor_;
    bool cursorShown_ = false;
    std::optional<int> pressedAt_;
    std::optional<int> draggedTo_;
};

} // namespace movra
