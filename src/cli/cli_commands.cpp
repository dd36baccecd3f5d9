#include "cli/cli_commands.h"

#include "browser/frame_file_name.h"
#include "platform/file_system.h"
#include "player/panel_text.h"
#include "recording/frame_reader.h"
#include "recording/frame_table.h"
#include "recording/g_series.h"
#include "recording/read_cache.h"

#include <QFileInfo>

namespace movra::cli {

namespace {

QString jsonString(const std::optional<QString>& text) {
    if (!text)
        return QStringLiteral("null");
    QString escaped;
    for (const QChar c : *text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString jsonNumber(const std::optional<std::int16_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

void usage(QTextStream& err) {
    err << "usage: movra-cli info FRAME_FILE\n"
           "       movra-cli series RECORDING_FOLDER\n"
           "       movra-cli list FOLDER [--sort A|B|C|D|E|F|G]\n"
           "       movra-cli settings CARD_ROOT [key=value ...]\n"
           "       movra-cli firmware FILE\n"
           "       movra-cli check FOLDER\n"
           "       movra-cli backup CARD_ROOT DEST_DIR\n";
}

// The frame a recording folder starts with: the first frame file in listing order, its name in
// any letter case as the folder scan takes it; else the first file.
QString firstFrameOf(const QString& folder) {
    const QList<FileEntry> files = listFiles(folder);
    for (const FileEntry& file : files) {
        if (isFrameFileName(file.name))
            return file.path;
    }
    return files.isEmpty() ? QString() : files.first().path;
}

QString withTrailingSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

int infoCommand(const QString& framePath, QTextStream& out, QTextStream& err) {
    if (!QFileInfo(framePath).isFile()) {
        err << "movra-cli: no such frame file: " << framePath << '\n';
        return ExitUsage;
    }
    FrameInfo info;
    RecordingParams params;
    readCaptureTime(framePath, info);
    const bool cameraFrame = readFrameInfo(framePath, info, params);
    out << "{\"capture_time\": " << jsonString(info.captureDateTime)
        << ", \"x\": " << jsonString(info.gTextX) << ", \"y\": " << jsonString(info.gTextY)
        << ", \"z\": " << jsonString(info.gTextZ)
        << ", \"camera_frame\": " << (cameraFrame ? "true" : "false")
        << ", \"trigger_offset\": " << jsonNumber(params.triggerOffset)
        << ", \"trigger_kind\": " << jsonString(params.triggerKindText) << "}\n";
    return ExitOk;
}

int seriesCommand(const QString& recordingFolder, QTextStream& out, QTextStream& err) {
    if (!QFileInfo(recordingFolder).isDir()) {
        err << "movra-cli: no such recording folder: " << recordingFolder << '\n';
        return ExitUsage;
    }
    const QString firstFrame = firstFrameOf(withTrailingSlash(recordingFolder));
    FrameTable table;
    FrameInfo info;
    RecordingParams params;
    ReadCache cache;
    const FrameTableResult loaded = buildFrameTable(firstFrame, table, info, params, cache);
    if (loaded.firstFrameMissing) {
        err << "movra-cli: no frame files in: " << recordingFolder << '\n';
        return ExitFailure;
    }
    std::int16_t frameCount = loaded.frameCount;
    table.loadedPeakG = computePeakG(frameCount, table, info, params, &cache);

    const int triggerOffset = params.triggerOffset.value_or(0);
    out << "# frames=" << frameCount << '\n';
    out << "# trigger_offset="
        << (params.triggerOffset ? QString::number(*params.triggerOffset) : QString()) << '\n';
    out << "# trigger_kind=" << params.triggerKindText.value_or(QString()) << '\n';
    out << "# peak_g=" << QString::number(table.loadedPeakG, 'f', 2) << '\n';
    out << "frame,elapsed,x,y,z,composite\n";
    for (int k = 1; k <= frameCount && table.hasIndex(k); ++k) {
        if (table.frameFiles[k].isEmpty())
            continue;
        out << k << ',' << elapsedSecondsText(triggerOffset + k) << ',' << table.gSeriesX[k] << ','
            << table.gSeriesY[k] << ',' << table.gSeriesZ[k] << ','
            << QString::number(table.gSeriesComposite[k], 'f', 2) << '\n';
    }
    return ExitOk;
}

namespace {

// One command of movra-cli: its name, how many arguments it takes, and its runner.
struct Command {
    const char* name;
    qsizetype minimumArguments;
    qsizetype maximumArguments;
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

int runInfo(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    return infoCommand(arguments[0], out, err);
}

int runSeries(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    return seriesCommand(arguments[0], out, err);
}

// More commands go into this table, each in a file of its own.
const Command Commands[] = {
    {"info", 1, 1, runInfo},         {"series", 1, 1, runSeries},      {"list", 1, 3, runList},
    {"firmware", 1, 1, runFirmware}, {"settings", 1, 64, runSettings}, {"check", 1, 1, runCheck},
    {"backup", 2, 2, runBackup},
};

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    for (const Command& command : Commands) {
        if (arguments.isEmpty() || arguments[0] != QLatin1String(command.name))
            continue;
        const QStringList rest = arguments.mid(1);
        if (rest.size() < command.minimumArguments || rest.size() > command.maximumArguments)
            break;
        return command.run(rest, out, err);
    }
    usage(err);
    return ExitUsage;
}

} // namespace movra::cli
