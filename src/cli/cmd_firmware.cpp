// movra-cli firmware FILE: the version of a firmware image, as the viewer reads it before it
// offers an update ("0.00" for a file that is not a camera image).

#include "card/firmware.h"
#include "cli/cli_commands.h"

#include <QFileInfo>

namespace movra::cli {

int runFirmware(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString& path = arguments[0];
    if (!QFileInfo(path).isFile()) {
        err << "movra-cli: no such firmware image: " << path << '\n';
        return ExitUsage;
    }
    out << firmwareVersion(path) << '\n';
    return ExitOk;
}

} // namespace movra::cli
