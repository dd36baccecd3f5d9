#pragma once

#include "ordering/recording_filter.h"
#include "rendering/timeline.h"

#include <QSet>
#include <QWidget>
#include <optional>

namespace movra {

// The slim strip across the top of the thumbnails: the card at a glance. A click on it asks for
// the filter of that day, a dragged span for the days it covers.
class TimelineStrip : public QWidget {
    Q_OBJECT

public:
    explicit TimelineStrip(QWidget* parent = nullptr);

    // The whole list the scan found, and the rows of it that the page shows.
    void setRecordings(const Recordings& recordings);
    void setHighlightedRows(const QSet<qsizetype>& rows);
    // The filter that a click adds its days to (its other fields are kept).
    void setBaseFilter(const RecordingFilter& filter) { base_ = filter; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void filterRequested(const movra::RecordingFilter& filter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();

    Recordings recordings_;
    Timeline timeline_{{}, {}};
    QSet<qsizetype> highlighted_;
    RecordingFilter base_;
    std::optional<int> pressedAt_;
    std::optional<int> draggedTo_;
};

} // namespace movra
