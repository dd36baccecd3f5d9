#include "cli/cli_commands.h"

#include "export/series_csv.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "recording/frame_reader.h"
#include "recording/read_cache.h"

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
           "       movra-cli export RECORDING_FOLDER OUT_DIR\n"
           "       movra-cli check FOLDER\n"
           "       movra-cli backup CARD_ROOT DEST_DIR\n";
}

} // namespace

int infoCommand(const QString& framePath, QTextStream& out, QTextStream& err) {
    LinuxFileSystem files;
    if (!fileSize(files, framePath)) {
        err << "movra-cli: no such frame file: " << framePath << '\n';
        return ExitUsage;
    }
    FrameInfo info;
    RecordingParams params;
    ReadCache reads(files);
    readCaptureTime(framePath, info, reads);
    const bool cameraFrame = readFrameInfo(framePath, info, params, reads);
    out << "{\"capture_time\": " << jsonString(info.captureDateTime)
        << ", \"x\": " << jsonString(info.gTextX()) << ", \"y\": " << jsonString(info.gTextY())
        << ", \"z\": " << jsonString(info.gTextZ())
        << ", \"camera_frame\": " << (cameraFrame ? "true" : "false")
        << ", \"trigger_offset\": " << jsonNumber(params.triggerOffset)
        << ", \"trigger_kind\": " << jsonString(params.triggerKindText) << "}\n";
    return ExitOk;
}

int seriesCommand(const QString& recordingFolder, QTextStream& out, QTextStream& err) {
    LinuxFileSystem files;
    if (!folderExists(files, recordingFolder)) {
        err << "movra-cli: no such recording folder: " << recordingFolder << '\n';
        return ExitUsage;
    }
    const std::optional<RecordingSeries> series = loadRecordingSeries(files, recordingFolder);
    if (!series) {
        err << "movra-cli: no frame files in: " << recordingFolder << '\n';
        return ExitFailure;
    }
    out << seriesCsvText(*series);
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
    {"firmware", 1, 1, runFirmware}, {"settings", 1, 64, runSettings}, {"export", 2, 2, runExport},
    {"check", 1, 1, runCheck},       {"backup", 2, 2, runBackup},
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
