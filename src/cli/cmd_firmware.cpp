// movra-cli firmware FILE: the version of a firmware image, as the viewer reads it before it
// offers an update ("0.00" for a file that is not a camera image).

#include "card/firmware.h"
#include "cli/cli_commands.h"
#include "platform/file_service.h"
#include "recording/file_helpers.h"

namespace movra::cli {

int runFirmware(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString& path = arguments[0];
    LinuxFileSystem files;
    if (!fileExists(files, path)) {
        err << "movra-cli: no such firmware image: " << path << '\n';
        return ExitUsage;
    }
    out << firmwareVersion(files, path) << '\n';
    return ExitOk;
}

} // namespace movra::cli
