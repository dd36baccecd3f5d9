/*
 * Loads the G series of a recording and turns it into CSV text. loadRecordingSeries fills the
 * frames and parameters, and findOwnReadings then marks the frames that carry readings themselves.
 * hasReadings relies on those marks, and seriesCsvText asks it, for an export, whether to fill or
 * blank a row. Frame numbers start at 1 throughout and index the frames and the marks alike.
 */
#include "export/series_csv.h"

#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "recording/frame_reader.h"
#include "recording/frame_table.h"
#include "recording/read_cache.h"
#include "recording/recording_texts.h"

namespace movra {

// Falls back to the first listed file when no name looks like a frame, and to an empty path when
// the folder has no files.
QString firstFrameOfFolder(FileSystem& fileSystem, const QString& folder) {
    const QList<FileEntry> files = listFiles(fileSystem, folder);
    for (const FileEntry& file : files) {
        if (isScannedFrameFileName(file.name))
            return file.path;
    }
    return files.isEmpty() ? QString() : files.first().path;
}

std::optional<RecordingSeries> loadRecordingSeries(FileSystem& files, const QString& folder) {
    const QString withSlash =
        folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QString firstFrame = firstFrameOfFolder(files, withSlash);
    RecordingSeries series;
    FrameInfo info;
    ReadCache cache(files);
    if (loadRecordingAt(firstFrame, series.recording, info, series.params, cache).firstFrameMissing)
        return std::nullopt;
    return series;
}

bool hasReadings(const RecordingSeries& series, int k) {
    const LoadedRecording& recording = series.recording;
    if (!recording.hasIndex(k))
        return false;
    // Marks, once made, take precedence over the loaded characters. value(k) yields false for an
    // index beyond the list.
    if (!series.ownReadings.isEmpty())
        return series.ownReadings.value(k);
    return recording.frames[k].characters.has_value();
}

void findOwnReadings(FileSystem& files, RecordingSeries& series) {
    const LoadedRecording& recording = series.recording;
    // Sized like the frames so that k indexes both; a frame that is skipped or unreadable below
    // keeps false.
    series.ownReadings = QList<bool>(recording.frames.size(), false);
    for (int k = 1; k <= recording.lastIndex(); ++k) {
        const QString& path = recording.frames[k].path;
        if (path.isEmpty())
            continue;
        const std::optional<QByteArray> head = readFileStart(files, path, HeadBytes);
        if (!head || head->isEmpty())
            continue;
        // Lets the parser fetch bytes beyond the head it was given. It captures path by reference,
        // so it must not outlive this iteration.
        const FetchBytes more = [&](std::int64_t offset, std::int64_t length) {
            return readFileRange(files, path, offset, length);
        };
        series.ownReadings[k] =
            parseFrameComment(*head, more).outcome == FrameComment::Outcome::Found;
    }
}

namespace {

// A field as RFC 4180 writes it: quoted, its quotes doubled, when it holds a comma, a quote or a
// line break.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, so a"b becomes "a""b"; the other
    // order would double the outer quotes too.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString seriesCsvText(const RecordingSeries& series, SeriesCsvUse use) {
    const LoadedRecording& recording = series.recording;
    const RecordingParams& params = series.params;
    // A missing offset counts as 0 for the elapsed times, while the trigger_offset line below
    // stays blank, so a reader can tell it from a real 0.
    const int triggerOffset = params.triggerOffset.value_or(0);
    const bool forExport = use == SeriesCsvUse::Export;
    QString out;
    out += QStringLiteral("# frames=") + QString::number(recording.frameCount) + QLatin1Char('\n');
    out += QStringLiteral("# trigger_offset=") +
           (params.triggerOffset ? QString::number(*params.triggerOffset) : QString()) +
           QLatin1Char('\n');
    out += QStringLiteral("# trigger_kind=") + params.triggerKindText.value_or(QString()) +
           QLatin1Char('\n');
    out +=
        QStringLiteral("# peak_g=") + QString::number(recording.peakG, 'f', 2) + QLatin1Char('\n');
    out += QStringLiteral("frame,elapsed,x,y,z,composite\n");
    const int lastFrame = forExport ? recording.lastIndex() : recording.frameCount;
    for (int k = 1; k <= lastFrame && recording.hasIndex(k); ++k) {
        const RecordedFrame& frame = recording.frames[k];
        // A frame without a file gets no row and the numbering keeps the gap: with frame 2
        // missing, row 1 is followed by row 3.
        if (frame.path.isEmpty())
            continue;
        out += QString::number(k) + QLatin1Char(',') + elapsedSecondsText(triggerOffset + k);
        if (forExport && !hasReadings(series, k)) {
            // Four commas after frame and elapsed leave x, y, z and composite empty, so the row
            // still has the six columns of the heading.
            out += QStringLiteral(",,,,\n");
            continue;
        }
        for (const QString& text : {frame.textX(), frame.textY(), frame.textZ()})
            out += QLatin1Char(',') + csvField(text);
        // QString::number ignores the locale and writes a decimal point, so the composite needs no
        // quoting, unlike the axis texts.
        out += QLatin1Char(',') + QString::number(frame.g.composite, 'f', 2) + QLatin1Char('\n');
    }
    return out;
}

} // namespace movra
