#include "export/series_csv.h"

#include "browser/frame_file_name.h"
#include "platform/file_system.h"
#include "player/panel_text.h"
#include "recording/g_series.h"
#include "recording/read_cache.h"

namespace movra {

QString firstFrameOfFolder(FileSystem& fileSystem, const QString& folder) {
    const QList<FileEntry> files = listFiles(fileSystem, folder);
    for (const FileEntry& file : files) {
        if (isFrameFileName(file.name))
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
    const FrameTableResult loaded =
        buildFrameTable(firstFrame, series.table, info, series.params, cache);
    if (loaded.firstFrameMissing)
        return std::nullopt;
    series.frameCount = loaded.frameCount;
    series.table.loadedPeakG =
        computePeakG(series.frameCount, series.table, info, series.params, cache);
    return series;
}

QString seriesCsvText(const RecordingSeries& series) {
    const FrameTable& table = series.table;
    const RecordingParams& params = series.params;
    const int triggerOffset = params.triggerOffset.value_or(0);
    QString out;
    out += QStringLiteral("# frames=") + QString::number(series.frameCount) + QLatin1Char('\n');
    out += QStringLiteral("# trigger_offset=") +
           (params.triggerOffset ? QString::number(*params.triggerOffset) : QString()) +
           QLatin1Char('\n');
    out += QStringLiteral("# trigger_kind=") + params.triggerKindText.value_or(QString()) +
           QLatin1Char('\n');
    out += QStringLiteral("# peak_g=") + QString::number(table.loadedPeakG, 'f', 2) +
           QLatin1Char('\n');
    out += QStringLiteral("frame,elapsed,x,y,z,composite\n");
    for (int k = 1; k <= series.frameCount && table.hasIndex(k); ++k) {
        if (table.frameFiles[k].isEmpty())
            continue;
        out += QString::number(k) + QLatin1Char(',') + elapsedSecondsText(triggerOffset + k) +
               QLatin1Char(',') + table.gSeriesX[k] + QLatin1Char(',') + table.gSeriesY[k] +
               QLatin1Char(',') + table.gSeriesZ[k] + QLatin1Char(',') +
               QString::number(table.gSeriesComposite[k], 'f', 2) + QLatin1Char('\n');
    }
    return out;
}

} // namespace movra
