/*
 * Builds the HTML summary of one recording, together with the checksum list and the frame and peak
 * figures that go into it. summaryPage joins the strings that the section functions return, in
 * page order; nothing is kept between calls, and the figures are worked out from the
 * RecordingSnapshot handed in. The graph helpers use GraphPlot to turn slots and G values into SVG
 * coordinates. Helpers such as row and glossed insert their arguments as HTML, so text that comes
 * from a recording has to go through escaped before it reaches them.
 */
#include "export/summary_page.h"

#include "cardcare/card_check.h"
#include "export/annotation.h"
#include "export/recording_snapshot.h"
#include "recording/card_layout.h"
#include "recording/recording_texts.h"
#include "recording/sha256_sums.h"
#include "rendering/graph.h"
#include "rendering/graph_units.h"
#include "settings/settings_codec.h"
#include "state/graph_curves.h"

#include <QCoreApplication>
#include <cmath>

namespace movra {

namespace {

// The page's texts. Its headings carry a small English gloss beside the Japanese: the page goes
// to insurers and the police, who may read either; the gloss is part of the page, not translated.
class SummaryText {
    // Gives the free functions here a static tr() with the translation context "SummaryText";
    // renaming the context would cut these texts off from their translations.
    Q_DECLARE_TR_FUNCTIONS(SummaryText)
};

// Neither part is escaped: pass fixed or translated wording here, not text read from a recording.
QString glossed(const QString& heading, const char* gloss) {
    return heading + QStringLiteral(" <small>") + QLatin1StringView(gloss) +
           QStringLiteral("</small>");
}

// Shown where a value is not there; a mark, not a word.
const QString NoValue = QStringLiteral("\u2014");

// Replaces the angle brackets, the ampersand and the double quote, so the result also fits inside
// a double-quoted attribute, as data-curve in svgCurves needs.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The alpha byte is dropped and the result has the form "#rrggbb", which both the legend's CSS and
// the SVG strokes accept.
QString colourText(QRgb rgb) {
    return QColor::fromRgb(rgb).name();
}

QString gText(double g) {
    return QString::number(g, 'f', 2) + QStringLiteral(" G");
}

// Searches by the frame's number, not by its place in the list, and gives an empty string when the
// snapshot has no frame of that number.
QString captureTimeOf(const RecordingSnapshot& snapshot, int frameNumber) {
    for (const SnapshotFrame& frame : snapshot.frames) {
        if (frame.number == frameNumber)
            return captureDateText(frame.captureTime);
    }
    return {};
}

// Label and value go in as ready HTML, which lets callers pass glossed headings and non-breaking
// spaces; escaping is the caller's part.
QString row(const QString& label, const QString& value) {
    return QStringLiteral("<tr><th>") + label + QStringLiteral("</th><td>") + value +
           QStringLiteral("</td></tr>\n");
}

// The class names must match those the functions below write (sub, hash, figures, graph, legend,
// frame). The sheet is joined to the page with +, not filled in through arg(), so a percent sign
// in a rule would stay as it is.
const char* const Style = R"(
body { font-family: "Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", sans-serif;
       margin: 24px; color: #1c2430; background: #f4f6f9; }
h1 { font-size: 22px; margin: 0 0 4px 0; }
h2 { font-size: 16px; margin: 24px 0 8px 0; border-bottom: 2px solid #c0c8d4; }
p.sub { margin: 0 0 16px 0; color: #5a6678; }
table { border-collapse: collapse; background: #fff; }
th, td { text-align: left; padding: 4px 12px; border: 1px solid #d4dae3; vertical-align: top; }
th { background: #e8edf3; font-weight: 600; white-space: nowrap; }
td.hash { font-family: monospace; font-size: 12px; }
.figures { display: flex; gap: 24px; flex-wrap: wrap; align-items: flex-start; }
.graph { background: #000; padding: 8px; display: inline-block; }
.legend span { display: inline-block; margin-right: 14px; font-size: 13px; }
.legend i { display: inline-block; width: 22px; height: 4px; margin-right: 4px;
            vertical-align: middle; }
img.frame { border: 1px solid #888; max-width: 480px; }
)";

} // namespace

QList<FileChecksum> checksumsOf(const RecordingSnapshot& snapshot) {
    QList<FileChecksum> checksums;
    for (const OriginalFile& file : snapshot.files)
        checksums.append({file.name, QString::fromLatin1(file.sha256.toHex()), file.size});
    return checksums;
}

QByteArray sha256SumsText(const QList<FileChecksum>& checksums, const QString& folder) {
    QByteArray text;
    // The hex is turned back into raw bytes for sha256SumsLine. The folder is put before the name
    // without a separator, so it has to end in '/' itself.
    for (const FileChecksum& checksum : checksums)
        text +=
            sha256SumsLine(folder + checksum.name, QByteArray::fromHex(checksum.sha256.toLatin1()));
    return text;
}

// The result is plain text; the page escapes it where it is used.
QString damagedFramesText(int damagedFrames) {
    return damagedFrames == 0 ? SummaryText::tr("損傷したフレームは見つかりませんでした")
                              : SummaryText::tr("損傷したフレーム: %1").arg(damagedFrames);
}

int framesWithFiles(const RecordingSnapshot& snapshot) {
    const LoadedRecording& recording = snapshot.series.recording;
    int count = 0;
    // Frames count from 1 and lastIndex() is included, so entry 0 is passed over. An entry with an
    // empty path has no file and adds nothing.
    for (int k = 1; k <= recording.lastIndex(); ++k)
        count += recording.frames[k].path.isEmpty() ? 0 : 1;
    return count;
}

int triggerFrameOf(const RecordingSnapshot& snapshot) {
    const auto& offset = snapshot.series.params.triggerOffset;
    return offset ? triggerFrameNumber(*offset) : 0;
}

PeakReading compositePeakOf(const RecordingSnapshot& snapshot) {
    PeakReading peak;
    peak.axis = curveName(GraphCurve::Composite);
    for (const TraceReading& reading : traceReadingsOf(snapshot.series)) {
        // Frame 0 means that nothing was taken yet, so the first reading is accepted even at 0.00
        // G. The strict comparison keeps the earliest of equal peaks: 1.50, 2.10, 2.10 gives the
        // second reading.
        if (peak.frame == 0 || reading.composite > peak.value) {
            peak.value = reading.composite;
            // A slot is the frame number plus the trigger offset, so the offset is taken off
            // again: with an offset of 15, slot 115 is frame 100. A missing offset counts as 0.
            peak.frame = reading.slot - snapshot.series.params.triggerOffset.value_or(0);
        }
    }
    return peak;
}

PeakReading axisPeakOf(const RecordingSnapshot& snapshot) {
    PeakReading peak;
    for (const TraceReading& reading : traceReadingsOf(snapshot.series)) {
        // The order matters for ties: when two axes of one reading are equal in size, the one
        // listed first is kept.
        const std::pair<double, GraphCurve> axes[] = {{reading.upDown, GraphCurve::UpDown},
                                                      {reading.frontBack, GraphCurve::FrontBack},
                                                      {reading.leftRight, GraphCurve::LeftRight}};
        for (const auto& [value, curve] : axes) {
            // Sizes are compared but the signed value is stored: after +0.90, a reading of -1.20
            // wins and is kept as -1.20.
            if (peak.frame == 0 || std::abs(value) > std::abs(peak.value)) {
                peak.value = value;
                peak.axis = curveName(curve);
                peak.frame = reading.slot - snapshot.series.params.triggerOffset.value_or(0);
            }
        }
    }
    return peak;
}

namespace {

// Where a reading lands on the page's graph: the plot area inside the scale's margin.
class GraphPlot {
public:
    // In SVG units, the plot is 960 - 56 - 8 = 896 wide and 300 - 24 - 8 = 268 high. The left
    // margin holds the scale's labels, the bottom one the seconds.
    static constexpr int Width = 960;
    static constexpr int Height = 300;
    static constexpr int Left = 56;
    static constexpr int Top = 8;
    static constexpr int Bottom = 24;
    static constexpr int PlotWidth = Width - Left - 8;
    static constexpr int PlotHeight = Height - Bottom - 8;

    // The full scale is in G and must be above 0: yOf divides by it and takes both limits of its
    // clamp from it.
    explicit GraphPlot(int fullScale)
        : fullScale_(fullScale) {}

    int fullScale() const { return fullScale_; }
    // The slot is a double, so the division keeps its fraction. Slot 0 lands at 56 and slot
    // TimelineSlotCount at 952, the plot's right edge.
    double xOf(double slot) const { return Left + slot / TimelineSlotCount * PlotWidth; }
    // In SVG y grows downwards, hence the 1 minus the share: +full scale gives 8, 0 G gives 142
    // and -full scale gives 276. A reading beyond the scale is drawn on its edge instead of
    // leaving the plot.
    double yOf(double g) const {
        const double clamped = std::clamp(g, -double(fullScale_), double(fullScale_));
        return Top + (1 - clamped / fullScale_) * PlotHeight / 2;
    }

private:
    int fullScale_;
};

// QString::number ignores the system's locale, so the decimal sign is a point; a comma would split
// one coordinate into two.
QString svgNumber(double value) {
    return QString::number(value, 'f', 1);
}

QString svgOpening() {
    // The viewBox repeats width and height, so one unit of the drawing is one CSS pixel. Each
    // arg() call fills both places of its marker.
    QString svg = QStringLiteral("<svg width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\" font-size=\"11\" "
                                 "font-family=\"sans-serif\">\n")
                      .arg(GraphPlot::Width)
                      .arg(GraphPlot::Height);
    svg += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"#000\"/>\n")
               .arg(GraphPlot::Width)
               .arg(GraphPlot::Height);
    return svg;
}

// The scale: five lines from +full to -full G, labelled as beside the graph strip.
QString svgScale(const GraphPlot& plot) {
    QString svg;
    const ScaleLabels labels = scaleLabelsFor(plot.fullScale());
    for (int i = 0; i < 5; ++i) {
        // Dividing by 2.0 keeps the halves: for a full scale of 4 the lines stand at 4, 2, 0, -2
        // and -4 G.
        const double g = plot.fullScale() * (1 - i / 2.0);
        const QString y = svgNumber(plot.yOf(g));
        // %2 is the height of both ends, which makes the line level. The middle line, i == 2, is 0
        // G and gets the lighter grey.
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\"/>\n")
                   .arg(GraphPlot::Left)
                   .arg(y)
                   .arg(GraphPlot::Left + GraphPlot::PlotWidth)
                   .arg(i == 2 ? QStringLiteral("#808080") : QStringLiteral("#323232"));
        // The label is picked by the line's index, so scaleLabelsFor has to list its texts from
        // the top line down.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"#ccc\" text-anchor=\"end\" "
                              "dominant-baseline=\"middle\">%3</text>\n")
                   .arg(GraphPlot::Left - 4)
                   .arg(y)
                   .arg(escaped(labels[static_cast<size_t>(i)]));
    }
    return svg;
}

// The seconds, every two of them, from -12 to +8 around the trigger, and the trigger's line.
QString svgSeconds(const GraphPlot& plot) {
    QString svg;
    // The trigger's place in slots, the unit that xOf takes.
    const double triggerSlot = GraphTriggerX / SlotWidth;
    for (int second = -12; second <= 8; second += 2) {
        // The axis runs from -12 to +8, 20 seconds in all, so one second is TimelineSlotCount /
        // 20.0 slots.
        const QString x = svgNumber(plot.xOf(triggerSlot + second * TimelineSlotCount / 20.0));
        // The line runs from 8, the plot's top, to 8 + 268 = 276, and the label stands below it at
        // 292. Positive seconds get their plus sign by hand; 0 and negative ones print as they
        // are.
        svg += QStringLiteral("<line x1=\"%1\" y1=\"8\" x2=\"%1\" y2=\"%2\" stroke=\"#323232\"/>\n"
                              "<text x=\"%1\" y=\"%3\" fill=\"#ccc\" "
                              "text-anchor=\"middle\">%4s</text>\n")
                   .arg(x)
                   .arg(GraphPlot::Top + GraphPlot::PlotHeight)
                   .arg(GraphPlot::Height - 8)
                   .arg(second > 0 ? QStringLiteral("+%1").arg(second) : QString::number(second));
    }
    // Written after the grid so that it covers the grey line of second 0, which has the same x.
    svg += QStringLiteral("<line id=\"trigger\" x1=\"%1\" y1=\"8\" x2=\"%1\" y2=\"%2\" "
                          "stroke=\"#ff0000\" stroke-width=\"1.5\"/>\n")
               .arg(svgNumber(plot.xOf(triggerSlot)))
               .arg(GraphPlot::Top + GraphPlot::PlotHeight);
    return svg;
}

// One curve's path data: a new stroke ("M") wherever a slot is missing.
QString svgPathData(const GraphPlot& plot, const QList<TraceReading>& readings,
                    double TraceReading::*reading) {
    QString path;
    int previousSlot = 0;
    for (qsizetype i = 0; i < readings.size(); ++i) {
        // Slots 5, 6 and 9 give M, L, M: a line joins 5 and 6, and nothing is drawn across the
        // missing 7 and 8. This counts on readings in ascending slot order.
        const bool breaks = i == 0 || readings[i].slot != previousSlot + 1;
        path += (breaks ? QStringLiteral("M") : QStringLiteral("L")) +
                svgNumber(plot.xOf(readings[i].slot)) + QLatin1Char(',') +
                svgNumber(plot.yOf(readings[i].*reading)) + QLatin1Char(' ');
        previousSlot = readings[i].slot;
    }
    return path.trimmed();
}

QString svgCurves(const GraphPlot& plot, const QList<TraceReading>& readings) {
    struct Curve {
        GraphCurve which;
        double TraceReading::*reading;
    };
    // Later paths lie over earlier ones, so the composite, drawn thicker, ends on top. The member
    // pointer lets svgPathData serve all four curves.
    const Curve curves[] = {{GraphCurve::UpDown, &TraceReading::upDown},
                            {GraphCurve::FrontBack, &TraceReading::frontBack},
                            {GraphCurve::LeftRight, &TraceReading::leftRight},
                            {GraphCurve::Composite, &TraceReading::composite}};
    QString svg;
    for (const Curve& curve : curves) {
        // arg() with several strings fills the markers in one pass, so a percent sign inside one
        // text cannot be taken for another marker.
        svg += QStringLiteral("<path class=\"curve\" data-curve=\"%1\" d=\"%2\" fill=\"none\" "
                              "stroke=\"%3\" stroke-width=\"%4\"/>\n")
                   .arg(escaped(curveName(curve.which)), svgPathData(plot, readings, curve.reading),
                        colourText(GraphCurveColours[curveIndex(curve.which)]),
                        curve.which == GraphCurve::Composite ? QStringLiteral("2")
                                                             : QStringLiteral("1.2"));
    }
    return svg;
}

QString pageHead(const RecordingSnapshot& snapshot, const QDateTime& now) {
    QString html;
    // The charset named here has to agree with the toUtf8() at the end of summaryPage.
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<title>") +
            SummaryText::tr("事故記録 %1").arg(escaped(snapshot.name)) +
            QStringLiteral("</title>\n<style>") + QString::fromUtf8(Style) +
            QStringLiteral("</style>\n</head>\n<body>\n");
    html += QStringLiteral("<h1>") + SummaryText::tr("事故記録 %1").arg(escaped(snapshot.name)) +
            QStringLiteral("</h1>\n");
    html += QStringLiteral("<p class=\"sub\">Incident record, exported %1</p>\n")
                .arg(escaped(now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
    return html;
}

QString triggerFrameRow(const RecordingSnapshot& snapshot) {
    const int triggerFrame = triggerFrameOf(snapshot);
    const QString label = glossed(SummaryText::tr("トリガーのフレーム"), "trigger frame");
    // An absent offset gives 0, and an offset of 115 or more gives 0 or less. Neither names a
    // frame, so the dash is shown.
    if (triggerFrame <= 0)
        return row(label, NoValue);
    return row(label, QStringLiteral("%1 &nbsp; %2")
                          .arg(frameNumberText(triggerFrame),
                               escaped(captureTimeOf(snapshot, triggerFrame))));
}

QString peakRows(const RecordingSnapshot& snapshot) {
    const PeakReading composite = compositePeakOf(snapshot);
    const PeakReading axis = axisPeakOf(snapshot);
    QString html;
    // Frame 0 marks a recording without readings. It gets the dash, so that it is not taken for a
    // measured 0.00 G.
    html += row(glossed(SummaryText::tr("最大G (合成)"), "peak G"),
                composite.frame == 0
                    ? NoValue
                    : SummaryText::tr("%1 &nbsp; フレーム %2")
                          .arg(gText(composite.value), frameNumberText(composite.frame)));
    html += row(glossed(SummaryText::tr("最大G (軸)"), "peak axis"),
                axis.frame == 0
                    ? NoValue
                    : SummaryText::tr("%1 &nbsp; %2 &nbsp; フレーム %3")
                          .arg(gText(axis.value), escaped(axis.axis), frameNumberText(axis.frame)));
    return html;
}

// The facts of the recording: its kind, first and last capture times, frames, trigger and peaks.
QString factsTable(const RecordingSnapshot& snapshot) {
    // A kind that is absent and one that is empty end in the same dash.
    const QString kind = snapshot.series.params.triggerKindText.value_or(QString());
    // first() and last() need a list that is not empty, so the snapshot must hold at least one
    // frame.
    const QString first = captureDateText(snapshot.frames.first().captureTime);
    const QString last = captureDateText(snapshot.frames.last().captureTime);
    QString html = QStringLiteral("<table>\n");
    html += row(glossed(SummaryText::tr("記録の種類"), "trigger"),
                kind.isEmpty() ? NoValue : escaped(kind));
    html += row(glossed(SummaryText::tr("最初の撮影時刻"), "first frame"), escaped(first));
    html += row(glossed(SummaryText::tr("最後の撮影時刻"), "last frame"), escaped(last));
    html += row(glossed(SummaryText::tr("フレーム数"), "frames"),
                QString::number(framesWithFiles(snapshot)) + QStringLiteral(" (10 fps)"));
    html += row(glossed(SummaryText::tr("損傷"), "damaged frames"),
                escaped(damagedFramesText(damagedFrameCount(snapshot.frameProblems))));
    html += triggerFrameRow(snapshot);
    html += peakRows(snapshot);
    html += QStringLiteral("</table>\n");
    return html;
}

QString triggerFigure(const RecordingSnapshot& snapshot) {
    // Without a picture there is no figure at all, and the facts table stands alone in its row.
    if (snapshot.triggerPicture.isEmpty())
        return {};
    const int triggerFrame = triggerFrameOf(snapshot);
    // The type in the data URI is fixed, so triggerPicture has to hold JPEG bytes. Base64 text has
    // no character that needs escaping in the attribute.
    return QStringLiteral("<figure style=\"margin:0\"><img class=\"frame\" alt=\"trigger "
                          "frame\" src=\"data:image/jpeg;base64,") +
           QString::fromLatin1(snapshot.triggerPicture.toBase64()) +
           QStringLiteral("\"><figcaption>") +
           SummaryText::tr("トリガーのフレーム %1 (%2)")
               .arg(frameNumberText(triggerFrame), escaped(captureTimeOf(snapshot, triggerFrame))) +
           QStringLiteral("</figcaption></figure>\n");
}

// What the card check finds in the recording's frames, one line each; nothing more when it found
// nothing.
QString damageSection(const RecordingSnapshot& snapshot) {
    if (snapshot.frameProblems.isEmpty())
        return {};
    QString html = QStringLiteral("<h2>") +
                   glossed(SummaryText::tr("フレームの問題"), "problems found in the frames") +
                   QStringLiteral("</h2>\n<p>") +
                   escaped(damagedFramesText(damagedFrameCount(snapshot.frameProblems))) +
                   QStringLiteral("</p>\n<ul class=\"damage\">\n");
    for (const CheckProblem& problem : snapshot.frameProblems)
        html += QStringLiteral("<li>") + escaped(problemText(problem)) + QStringLiteral("</li>\n");
    html += QStringLiteral("</ul>\n");
    return html;
}

QString graphSection(const RecordingSnapshot& snapshot) {
    QString html = QStringLiteral("<h2>") + glossed(SummaryText::tr("Gセンサー"), "G-sensor") +
                   QStringLiteral("</h2>\n<div class=\"graph\">\n") + graphSvg(snapshot) +
                   QStringLiteral("\n</div>\n<p class=\"legend\">");
    // The colours come from the table that svgCurves uses too, so legend and curves stay in step.
    // The trigger has no entry there; its red is written out, as in svgSeconds.
    for (const GraphCurve curve : AllGraphCurves) {
        html += QStringLiteral("<span><i style=\"background:%1\"></i>%2</span>")
                    .arg(colourText(GraphCurveColours[curveIndex(curve)]), curveName(curve));
    }
    html += QStringLiteral("<span><i style=\"background:#ff0000\"></i>%1</span></p>\n")
                .arg(SummaryText::tr("トリガー"));
    return html;
}

QString settingsSection(const RecordingSnapshot& snapshot, const QDateTime& now) {
    // Without setup.dat the section is left out, so that default values are not shown as the
    // camera's own.
    if (!snapshot.setupDat)
        return {};
    const DecodedSettings decoded =
        decodeSettings(*snapshot.setupDat, defaultSettingsShown(now), now);
    const DeviceSettings& device = decoded.shown.device;
    QString html = QStringLiteral("<h2>") +
                   glossed(SummaryText::tr("カメラの設定"), "camera settings (setup.dat)") +
                   QStringLiteral("</h2>\n<table>\n");
    html += row(SummaryText::tr("前後衝撃検出レベル"),
                QString::number(device.shockLevelFrontBack) + QStringLiteral(" / 16"));
    html += row(SummaryText::tr("左右衝撃検出レベル"),
                QString::number(device.shockLevelLeftRight) + QStringLiteral(" / 16"));
    html += row(SummaryText::tr("ブザー音量"),
                QString::number(device.buzzerVolume) + QStringLiteral(" / 5"));
    html += row(SummaryText::tr("安全運転機能"), safeDrivingText(device.safeDriving));
    // A checksum that does not match is reported beside the values and does not hide them.
    html += row(SummaryText::tr("チェックサム"),
                decoded.checksumOk ? SummaryText::tr("正常") : SummaryText::tr("不一致"));
    html += QStringLiteral("</table>\n");
    return html;
}

QString checksumsSection(const QList<FileChecksum>& checksums) {
    QString html =
        QStringLiteral("<h2>") +
        glossed(SummaryText::tr("元のファイル"), "original files, SHA-256") +
        QStringLiteral("</h2>\n<table>\n<tr><th>%1</th><th>%2</th><th>SHA-256</th></tr>\n")
            .arg(SummaryText::tr("ファイル"), SummaryText::tr("バイト"));
    for (const FileChecksum& checksum : checksums) {
        // The three texts go in together, so a file name that holds "%3" stays as it is. The
        // digest needs no escaping as long as it is the hex that checksumsOf makes.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"hash\">%3</td></tr>\n")
                    .arg(escaped(checksum.name), QString::number(checksum.size), checksum.sha256);
    }
    html += QStringLiteral("</table>\n");
    return html;
}

} // namespace

QString graphSvg(const RecordingSnapshot& snapshot) {
    // The scale follows the recording's peakG, not the peaks of the facts table; a reading above
    // the chosen scale is held at the edge by yOf.
    const GraphPlot plot(graphFullScaleFor(snapshot.series.recording.peakG));
    // This is the stacking order: background, scale, seconds, and the curves over the grid.
    return svgOpening() + svgScale(plot) + svgSeconds(plot) +
           svgCurves(plot, traceReadingsOf(snapshot.series)) + QStringLiteral("</svg>");
}

QByteArray summaryPage(const RecordingSnapshot& snapshot, const QList<FileChecksum>& checksums,
                       const QDateTime& now) {
    QString html = pageHead(snapshot, now);
    html += QStringLiteral("<div class=\"figures\">\n") + factsTable(snapshot) +
            triggerFigure(snapshot) + QStringLiteral("</div>\n");
    // damageSection and settingsSection return an empty string when they have nothing to show, so
    // they are appended without a condition.
    html += damageSection(snapshot);
    html += graphSection(snapshot);
    html += settingsSection(snapshot, now);
    html += checksumsSection(checksums);
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace movra
