#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace movra {

struct RecordingSeries;

// The G readings the small trace in the corner of each annotated frame draws, one per slot of
// the timeline.
struct TraceReading {
    int slot = 0; // triggerOffset + frame number: the trigger lies at slot 115
    double composite = 0;
    double upDown = 0;
    double frontBack = 0;
    double leftRight = 0;
};

// The readings of the frames of series that have readings, in frame order.
QList<TraceReading> traceReadingsOf(const RecordingSeries& series);

// What is written onto one frame.
struct FrameCaption {
    QString captureTime; // "2007/11/03 16:22:40"
    QString fromTrigger; // "-11.5秒"
    QString triggerKind; // "衝撃", "スイッチ" or ""
    int slot = 0;        // where the trace's cursor stands
};

// Draws the captions onto frames of one size: the capture time and the time from the trigger in
// a band at the top, the trigger kind at the top right, and the G trace (the composite over the
// three axes, the trigger line, the cursor) at the bottom right. The trace's background is drawn
// once and reused for every frame.
class FrameAnnotator {
public:
    FrameAnnotator(QSize frameSize, const QList<TraceReading>& readings, double peakG);

    // The picture with the captions drawn in (a 32-bit RGB image of the frame size; a picture of
    // another size is scaled to it, a null one shows black).
    QImage annotate(const QImage& picture, const FrameCaption& caption) const;

    QSize frameSize() const { return size_; }

private:
    QSize size_;
    QImage trace_;
    QRect traceRect_;
    int fullScale_ = 1;
};

// "+1.5秒" / "-11.9秒" / "0.0秒": the time of a slot from the trigger, with its sign.
QString signedElapsedText(int slot);

} // namespace movra
