// movra-cli check FOLDER: the card check, one line per problem and a summary.

#include "cardcare/card_care.h"
#include "cardcare/card_check.h"
#include "cli/cli_commands.h"
#include "platform/error_boxes.h"

namespace movra::cli {

int runCheck(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    const QString folder = command.positionalArguments().value(0);
    LinuxFileSystem files;
    const CheckReport report = checkFolder(files, folder);
    if (report.outcome == CheckReport::Outcome::Unreadable) {
        // A card already gone when the check begins is the card's error as well.
        const QString reason =
            isCardLost(report.folderError) ? cardNotReadyText() : fileErrorText(report.folderError);
        return failWith(err, CliText::tr("%1 を読めません（%2）").arg(folder, reason), ExitUsage);
    }
    for (const CheckProblem& problem : report.problems)
        out << problem.subject << ": " << problemText(problem) << '\n';
    if (report.outcome == CheckReport::Outcome::CardLost) {
        out.flush();
        return failWith(err,
                        CliText::tr("カードを読めなくなりました（%1）。%2 で点検を止めました")
                            .arg(cardNotReadyText(), report.failedPath),
                        ExitUsage);
    }
    if (report.outcome == CheckReport::Outcome::NoRecordings) {
        out.flush();
        return failWith(err, CliText::tr("%1 に記録が見つかりません").arg(folder), ExitUsage);
    }
    out << checkSummaryText(report) << '\n';
    return report.problems.isEmpty() ? ExitOk : ExitFailure;
}

} // namespace movra::cli
