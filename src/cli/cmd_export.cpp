/*
 * Exports one recording into a folder through exportRecording and reports the outcome. A missing
 * recording folder is refused before anything is exported; after that the outcome alone decides
 * between one error line and a listing on out of the frame count, the damaged frames and the
 * parts.
 */
#include "cli/cli_commands.h"
#include "export/export_package.h"
#include "export/summary_page.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "platform/linux_drives.h"

#include <QDateTime>

namespace movra::cli {

int runExport(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    const QString recordingFolder = command.positionalArguments().value(0);
    const QString outDir = command.positionalArguments().value(1);
    LinuxFileSystem files;
    if (!folderExists(files, recordingFolder)) {
        return failWith(err, CliText::tr("記録のフォルダがありません: %1").arg(recordingFolder),
                        ExitUsage);
    }
    const LinuxDrives drives;
    const ExportOutcome outcome =
        exportRecording(recordingFolder, outDir, files, drives, QDateTime::currentDateTime());
    // A lost card gives ExitUsage and other failures ExitFailure, so a script can tell them apart.
    if (!outcome.ok()) {
        // The box's lines on one line.
        return failWith(err, exportProblemBoxText(outcome, outDir).replace(u'\n', u' '),
                        outcome.cardLost ? ExitUsage : ExitFailure);
    }
    // tr() fills %n with the frame count, and arg() then puts the folder into %1.
    out << CliText::tr("%n フレームを %1 に書き出しました", nullptr, outcome.frames).arg(outDir)
        << '\n';
    // Damaged frames are only reported; the exit status stays ExitOk.
    out << damagedFramesText(outcome.damagedFrames) << '\n';
    for (const ExportPart part :
         {ExportPart::Original, ExportPart::Checksums, ExportPart::MotionJpeg,
          ExportPart::AnnotatedVideo, ExportPart::SeriesCsv, ExportPart::Summary})
        out << "  " << exportPartName(part) << '\n';
    return ExitOk;
}

} // namespace movra::cli
