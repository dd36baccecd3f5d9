/*
 * Turns a recording's G readings into a small trace picture and draws it, with the caption texts,
 * onto frame pictures. The constructor paints what is the same for all frames (background, zero
 * line, trigger line, curves, scale) into one transparent image. annotate lays that image on the
 * picture and adds what changes: the texts, the trigger badge and the cursor. Curves and cursor
 * place a slot by its share of TimelineSlotCount, so a caption has to number its slot as
 * traceReadingsOf does.
 */
#include "export/annotation.h"

#include "export/series_csv.h"
#include "recording/numbers.h"
#include "recording/recording_texts.h"
#include "rendering/design_font.h"
#include "rendering/graph.h"
#include "rendering/graph_units.h"
#include "state/graph_curves.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace movra {

namespace {

// The fourth number is the opacity: at 160 of 255 the picture still shows through the trace.
const QColor TraceBackground(0, 0, 0, 160);
const QColor TraceGrid(90, 90, 90);
const QColor TriggerLine(255, 0, 0);
const QColor Cursor(255, 255, 0);
const QColor BandColour(0, 0, 0, 140);

// slot is a double, so the division keeps its fraction: half the timeline lies at half the width.
double xOfSlot(const QRect& area, double slot) {
    return area.left() + slot / TimelineSlotCount * area.width();
}

QFont captionFont(int pixels, bool bold) {
    QFont font(designFontFamily());
    // A trace 30 pixels high asks for 30 / 5 = 6 pixels and gets 8.
    font.setPixelSize(std::max(pixels, 8));
    font.setBold(bold);
    return font;
}

} // namespace

QString signedElapsedText(int slot) {
    const QString seconds = elapsedSecondsText(slot);
    // The sign is decided from the text, so it agrees with the digits shown. A negative text
    // brings its own sign.
    const bool positive = !seconds.startsWith(QLatin1Char('-')) && seconds != QLatin1String("0.0");
    return (positive ? QStringLiteral("+") : QString()) + seconds +
           QCoreApplication::translate("movra::Annotation", "秒");
}

QList<TraceReading> traceReadingsOf(const RecordingSeries& series) {
    QList<TraceReading> readings;
    const LoadedRecording& recording = series.recording;
    // Without a trigger offset the slot is the frame number itself.
    const int triggerOffset = series.params.triggerOffset.value_or(0);
    for (int k = 1; k <= recording.lastIndex(); ++k) {
        if (recording.frames[k].path.isEmpty() || !hasReadings(series, k))
            continue;
        // The axes get their meaning here by position: x becomes upDown, y frontBack, z leftRight.
        // Reordering TraceReading's fields would swap the curves.
        const GReading& g = recording.frames[k].g;
        readings.append({triggerOffset + k, g.composite, g.x, g.y, g.z});
    }
    return readings;
}

FrameAnnotator::FrameAnnotator(QSize frameSize, const QList<TraceReading>& readings, double peakG)
    : size_(frameSize)
    , fullScale_(graphFullScaleFor(peakG)) {
    // The trace takes a third of the frame's width at the bottom right, a quarter as high.
    const int width = std::max(frameSize.width() / 3, 60);
    // A 640 x 480 frame gives width 213, height 96 and margin 8, so the trace's corner lies at
    // (419, 376).
    const int height = std::max(frameSize.height() / 5, 30);
    const int margin = std::max(frameSize.height() / 60, 2);
    traceRect_ = QRect(frameSize.width() - width - margin, frameSize.height() - height - margin,
                       width, height);
    trace_ = QImage(traceRect_.size(), QImage::Format_ARGB32_Premultiplied);
    trace_.fill(Qt::transparent);

    QPainter painter(&trace_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area(0, 0, width, height);
    painter.fillRect(area, TraceBackground);
    // Full scale lies at the top, 0 in the middle, minus full scale at the bottom; readings beyond
    // are held at the edge. With a full scale of 2 and a height of 96, 1 G lies at (1 - 0.5) * 96
    // / 2 = 24.
    const auto yOf = [&](double g) {
        const double clamped = std::clamp(g, -double(fullScale_), double(fullScale_));
        return area.top() + (1 - clamped / fullScale_) * area.height() / 2;
    };
    painter.setPen(QPen(TraceGrid, 1));
    painter.drawLine(QPointF(0, yOf(0)), QPointF(width, yOf(0)));
    const double triggerX = GraphTriggerX / GraphRight * width;
    painter.setPen(QPen(TriggerLine, 1));
    painter.drawLine(QPointF(triggerX, 0), QPointF(triggerX, height));

    struct Curve {
        GraphCurve which;
        // A member pointer picks the reading, so one loop draws all the curves.
        double TraceReading::*reading;
        qreal penWidth;
    };
    // The composite is drawn last, over the three axes, as on the graph strip.
    const Curve curves[] = {{GraphCurve::UpDown, &TraceReading::upDown, 1.0},
                            {GraphCurve::FrontBack, &TraceReading::frontBack, 1.0},
                            {GraphCurve::LeftRight, &TraceReading::leftRight, 1.0},
                            {GraphCurve::Composite, &TraceReading::composite, 1.6}};
    for (const Curve& curve : curves) {
        QPainterPath path;
        // Slots 5, 6 and 8 give a line from 5 to 6 and a new start at 8.
        int previousSlot = 0;
        for (qsizetype i = 0; i < readings.size(); ++i) {
            const QPointF point(xOfSlot(area, readings[i].slot), yOf(readings[i].*curve.reading));
            // A missing frame breaks the curve.
            if (i == 0 || readings[i].slot != previousSlot + 1)
                path.moveTo(point);
            else
                path.lineTo(point);
            previousSlot = readings[i].slot;
        }
        painter.setPen(QPen(curveColour(curve.which), curve.penWidth));
        painter.drawPath(path);
    }
    painter.setPen(QColor(220, 220, 220));
    painter.setFont(captionFont(height / 5, false));
    painter.drawText(area.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop,
                     QCoreApplication::translate("movra::Annotation", "±%1G").arg(fullScale_));
}

// The passed picture stays as it is: painting detaches frame from any pixels the two still share.
QImage FrameAnnotator::annotate(const QImage& picture, const FrameCaption& caption) const {
    QImage frame(size_, QImage::Format_RGB32);
    if (picture.isNull())
        frame.fill(Qt::black);
    else if (picture.size() == size_)
        frame = picture.convertToFormat(QImage::Format_RGB32);
    else
        frame = picture.convertToFormat(QImage::Format_RGB32)
                    .scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At a height of 480 the band is 34 pixels high, the font 20 and the padding 11.
    const int bandHeight = std::max(size_.height() / 14, 14);
    const QRect band(0, 0, size_.width(), bandHeight);
    painter.fillRect(band, BandColour);
    const QFont font = captionFont(bandHeight * 6 / 10, true);
    painter.setFont(font);
    const int pad = bandHeight / 3;
    painter.setPen(Qt::white);
    painter.drawText(band.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     caption.captureTime);
    painter.setPen(QColor(255, 230, 120));
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter,
                     QCoreApplication::translate("movra::Annotation", "トリガー ") +
                         caption.fromTrigger);
    if (!caption.triggerKind.isEmpty()) {
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(caption.triggerKind) + 2 * pad;
        const QRect badge(size_.width() - width - pad / 2, bandHeight / 8, width,
                          bandHeight - bandHeight / 4);
        // The badge has no outline, so the pen is switched off and set again for its text.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 0, 0));
        painter.drawRoundedRect(badge, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, caption.triggerKind);
    }

    painter.drawImage(traceRect_.topLeft(), trace_);
    // The cast keeps the fraction. traceRect_.left() moves the cursor from the trace's own
    // coordinates to the frame's.
    const double cursorX =
        traceRect_.left() + double(caption.slot) / TimelineSlotCount * traceRect_.width();
    painter.setPen(QPen(Cursor, 1.5));
    painter.drawLine(QPointF(cursorX, traceRect_.top()), QPointF(cursorX, traceRect_.bottom()));
    return frame;
}

} // namespace movra
