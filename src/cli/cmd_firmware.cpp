// movra-cli firmware FILE: the version of a firmware image, as the viewer reads it before it
// offers an update ("0.00" for a file that is not a camera image).

#include "card/firmware.h"
#include "cli/cli_commands.h"
#include "platform/file_service.h"
#include "recording/file_helpers.h"

namespace movra::cli {

int runFirmware(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    const QString path = command.positionalArguments().value(0);
    LinuxFileSystem files;
    if (!fileExists(files, path)) {
        return failWith(err, CliText::tr("ファームウェアのファイルがありません: %1").arg(path),
                        ExitUsage);
    }
    out << firmwareVersion(files, path) << '\n';
    return ExitOk;
}

} // namespace movra::cli
