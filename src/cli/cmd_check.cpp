// movra-cli check FOLDER: the card check, one line per problem and a summary.

#include "cardcare/card_backup.h"
#include "cardcare/card_check.h"
#include "cli/cli_commands.h"

namespace movra::cli {

int runCheck(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString& folder = arguments[0];
    LinuxFileSystem files;
    const CheckReport report = checkFolder(files, folder);
    if (report.outcome == CheckReport::Outcome::Unreadable) {
        err << "movra-cli: cannot read " << folder << " (" << fileErrorText(report.folderError)
            << ")\n";
        return ExitUsage;
    }
    for (const CheckProblem& problem : report.problems)
        out << problem.subject << ": " << problemText(problem) << '\n';
    if (report.outcome == CheckReport::Outcome::CardLost) {
        out.flush();
        err << "movra-cli: the card cannot be read any more (" << fileErrorText(report.folderError)
            << ") at " << report.failedPath << "; the check stopped there\n";
        return ExitUsage;
    }
    if (report.outcome == CheckReport::Outcome::NoRecordings) {
        out.flush();
        err << "movra-cli: no recordings found in " << folder << '\n';
        return ExitUsage;
    }
    out << report.recordings << (report.recordings == 1 ? " recording" : " recordings")
        << " checked, " << report.filesRead << " files read: "
        << (report.problems.isEmpty()
                ? QStringLiteral("no problems found")
                : QStringLiteral("%1 %2 found")
                      .arg(report.problems.size())
                      .arg(report.problems.size() == 1 ? QStringLiteral("problem")
                                                       : QStringLiteral("problems")))
        << '\n';
    return report.problems.isEmpty() ? ExitOk : ExitFailure;
}

} // namespace movra::cli
