#include "cli/cli_commands.h"
#include "export/export_package.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "platform/linux_drives.h"

#include <QDateTime>

namespace movra::cli {

int runExport(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString& recordingFolder = arguments[0];
    const QString& outDir = arguments[1];
    LinuxFileSystem files;
    if (!folderExists(files, recordingFolder)) {
        err << "movra-cli: no such recording folder: " << recordingFolder << '\n';
        return ExitUsage;
    }
    const LinuxDrives drives;
    const ExportOutcome outcome =
        exportRecording(recordingFolder, outDir, files, drives, QDateTime::currentDateTime());
    if (!outcome.ok()) {
        err << "movra-cli: " << exportProblemText(outcome, outDir) << '\n';
        return ExitFailure;
    }
    out << "exported " << outcome.frames << " frames to " << outDir << '\n';
    for (const ExportPart part :
         {ExportPart::Original, ExportPart::Checksums, ExportPart::MotionJpeg,
          ExportPart::AnnotatedVideo, ExportPart::SeriesCsv, ExportPart::Summary})
        out << "  " << exportPartName(part) << '\n';
    return ExitOk;
}

} // namespace movra::cli
