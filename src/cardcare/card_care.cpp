/*
 * Runs the card check and the card backup for the browser, and words their reports for the result
 * window. Both runs take the same path: the view is opened, checkFolder or backupCard works
 * through an observer that adds lines, steps the bar and lets events run, and the view is finished
 * with a summary. The box for a lost card comes from the outer method, after the inner one has
 * returned. A check that ran to its end also replaces the problem texts kept by recording path.
 * The free functions need no CardCare: they build the texts, pick the backup dialog's start folder
 * and find the card.
 */
#include "cardcare/card_care.h"

#include "platform/error_boxes.h"
#include "platform/file_system.h"
#include "recording/card_layout.h"
#include "rendering/picture_box.h"
#include "rendering/progress_box.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The texts of the result window.
class CardCareText {
    // Gives the free functions here a tr() too. The class name is the translation context, so
    // renaming it would detach the existing translations.
    Q_DECLARE_TR_FUNCTIONS(CardCareText)
};

// Clamps before narrowing: 40000 becomes 32767, where a bare cast to 16 bits would wrap it to
// -25536.
std::int16_t progressTotal(int total) {
    return static_cast<std::int16_t>(
        std::clamp(total, 0, int{std::numeric_limits<std::int16_t>::max()}));
}

// A card tool's progress (done of total, called first with none done) as steps of the bar.
std::function<void(int done, int total)> progressStepsOf(ProgressSteps& progress) {
    // Holds progress by reference, so the bar must outlive the observer; both run methods declare
    // it first. The opening call with done 0 only announces the total and must not move the bar.
    return [&progress](int done, int total) {
        if (done > 0)
            progress.step(progressTotal(total));
    };
}

} // namespace

// The view is kept by reference and the box by pointer, so both must outlive this object.
// progressBox may be null; the bar is then not cleared after a run.
CardCare::CardCare(const Platform& platform, CardCareView& view, PictureBox* progressBox,
                   const QColor& progressColour)
    : platform_(platform)
    , view_(view)
    , progressBox_(progressBox)
    , progressColour_(progressColour) {}

// Events run before the question is asked, so a click on the stop button that is still queued
// counts at once. Handlers of other events can run here too, in the middle of a check or backup.
bool CardCare::keepGoing() {
    platform_.events.processPending();
    return !view_.stopRequested();
}

// Tests folderError and not the outcome, so the box also appears when the card was already gone at
// the first listing, which reports Unreadable rather than CardLost.
CheckReport CardCare::check(const QString& folder) {
    CheckReport report = runCheck(folder);
    // A card that went away says so as the card search does, once the busy pointer is gone.
    if (isCardLost(report.folderError))
        platform_.messages.show(cardNotReadyBox());
    return report;
}

CheckReport CardCare::runCheck(const QString& folder) {
    const BusyPointer busy(platform_.pointer);
    view_.begin(CardCareText::tr("カードの点検"), CardCareText::tr("点検中…"), folder);
    platform_.events.processPending();
    ProgressSteps progress(progressBox_, platform_.events, progressColour_);
    QString recordFolder = folder;
    CheckObserver observer;
    observer.keepGoing = [this] { return keepGoing(); };
    observer.progress = progressStepsOf(progress);
    observer.problemFound = [this](const CheckProblem& problem) {
        view_.addLine(problem.subject + u": "_s + problemText(problem), true);
    };
    // The frames are inspected on worker threads, but the observer is called on this one, so its
    // callbacks may touch the view directly.
    CheckReport report = checkFolder(platform_.files, folder, observer);
    if (progressBox_ != nullptr)
        drawProgress(*progressBox_, 0, 0, progressColour_);

    // The tool tips of the thumbnails, after a check that went to its end: the recordings are
    // the sub-folders of the record folder. A check that was stopped leaves them as they were.
    if (report.outcome == CheckReport::Outcome::Done ||
        report.outcome == CheckReport::Outcome::NoRecordings) {
        QList<FolderEntry> entries;
        CardFolderKind kind = CardFolderKind::RecordFolder;
        // The report does not say what kind of folder was checked, so it is worked out again. If
        // that fails, the folder given is taken as the record folder.
        if (platform_.files.list(folder, entries) == FileError::None &&
            cardFolderKind(platform_.files, folder, entries, kind) == FileError::None) {
            // The subject of a recording is its folder's name alone. For a single recording the
            // join below needs the parent: "/a/REC1/" is first cut to "/a/REC1", and "/a" joined
            // with the subject "REC1" leads back to it.
            if (kind == CardFolderKind::CardRoot)
                recordFolder = cardRecordFolder(folder);
            else if (kind == CardFolderKind::Recording)
                recordFolder = folderOfPath(folder.endsWith(u'/') ? folder.chopped(1) : folder);
        }
        // The texts are replaced as a whole, so a recording that is now without problems loses its
        // old tool tip. Checking a single recording drops the texts of all others as well.
        problems_.clear();
        for (const CheckProblem& problem : report.problems) {
            if (problem.subject.contains(u'/'))
                continue; // a card file, not a recording
            // The first problem of a recording creates an empty entry; later ones find text there
            // and start a new line. The key must be cleaned the same way wherever it is looked up.
            QString& text = problems_[QDir::cleanPath(joinPath(recordFolder, problem.subject))];
            if (!text.isEmpty())
                text += u'\n';
            text += problemText(problem);
        }
    }
    view_.finish(checkSummaryText(report));
    return report;
}

BackupReport CardCare::backup(const BackupSource& source, const QString& destination) {
    BackupReport report = runBackup(source, destination);
    if (report.outcome == BackupReport::Outcome::CardLost)
        platform_.messages.show(cardNotReadyBox());
    return report;
}

// Leaves problems_ alone, so the tool tips of the last check outlast a backup.
BackupReport CardCare::runBackup(const BackupSource& source, const QString& destination) {
    const BusyPointer busy(platform_.pointer);
    view_.begin(CardCareText::tr("カードのバックアップ"), CardCareText::tr("バックアップ中…"),
                backupFoldersText(source, destination));
    platform_.events.processPending();
    ProgressSteps progress(progressBox_, platform_.events, progressColour_);
    BackupObserver observer;
    observer.keepGoing = [this] { return keepGoing(); };
    observer.progress = progressStepsOf(progress);
    observer.lineDone = [this](const BackupLine& line) {
        view_.addLine(line.name + u": "_s + backupLineText(line), line.isProblem());
    };
    BackupReport report = backupCard(platform_.files, source, destination, observer);
    if (const QString note = settingsNoteText(report); !note.isEmpty())
        view_.addLine(note, false);
    if (progressBox_ != nullptr)
        drawProgress(*progressBox_, 0, 0, progressColour_);
    view_.finish(backupSummaryText(report, source, destination));
    return report;
}

// Only Unreadable and CardLost use the error text. The problem count is given for a stopped check
// too, since what was found before the stop stays in the list.
QString checkSummaryText(const CheckReport& report) {
    // A card that went away in the words the program uses for a missing card everywhere.
    const QString error =
        isCardLost(report.folderError) ? cardNotReadyText() : fileErrorText(report.folderError);
    switch (report.outcome) {
    case CheckReport::Outcome::Unreadable:
        return CardCareText::tr("フォルダを読めません（%1）").arg(error);
    case CheckReport::Outcome::Cancelled:
        return CardCareText::tr("点検を中止しました（%n 件の問題が見つかっています）", nullptr,
                                int(report.problems.size()));
    case CheckReport::Outcome::CardLost:
        return CardCareText::tr("点検を中止しました: %1（%n 件の問題が見つかっています）", nullptr,
                                int(report.problems.size()))
            .arg(error);
    case CheckReport::Outcome::NoRecordings:
        return CardCareText::tr("記録が見つかりません");
    case CheckReport::Outcome::Done:
        break;
    }
    // A tr() call takes one %n, so each count is worded on its own and then inserted: 3 recordings
    // and 540 files give "3 件の記録を点検しました（540 ファイル）。". The second argument is a hint for translators
    // and never shown.
    const QString checked = CardCareText::tr("%1を点検しました（%2）。", "recordings, files")
                                .arg(CardCareText::tr("%n 件の記録", nullptr, report.recordings),
                                     CardCareText::tr("%n ファイル", nullptr, report.filesRead));
    if (report.problems.isEmpty())
        return checked + CardCareText::tr("問題は見つかりませんでした。");
    return checked +
           CardCareText::tr("%n 件の問題が見つかりました。", nullptr, int(report.problems.size()));
}

QString backupFoldersText(const BackupSource& source, const QString& destination) {
    // Both values go in with one arg() call, so a folder name that contains "%2" is not mistaken
    // for a placeholder.
    QString text = CardCareText::tr("バックアップ元: %1（%2）")
                       .arg(source.folder, cardLevelText(source.level));
    if (!destination.isEmpty())
        text += u'\n' + CardCareText::tr("バックアップ先: %1").arg(destination);
    return text;
}

QString settingsNoteText(const BackupReport& report) {
    switch (report.settings) {
    case BackupReport::Settings::NoCard:
        return CardCareText::tr(
            "setup.dat: 含めていません（記録フォルダがカードの中にありません）");
    case BackupReport::Settings::CardHasNone:
        return CardCareText::tr("setup.dat: 含めていません（カードに setup.dat がありません）");
    case BackupReport::Settings::Included:
    case BackupReport::Settings::NotAsked:
        break;
    }
    return {};
}

namespace {

// Gives "" when nothing was refused, so callers ask only after a refusal. Only Unusable carries an
// error worth showing.
QString destinationRefusalText(const DestinationCheck& check) {
    switch (check.refusal) {
    case DestinationCheck::Refusal::OnTheCard:
        return CardCareText::tr("カードの中には保存できません");
    case DestinationCheck::Refusal::NotAFolder:
        return CardCareText::tr("フォルダではないので保存できません");
    case DestinationCheck::Refusal::Unusable:
        return CardCareText::tr("このフォルダには保存できません（%1）")
            .arg(fileErrorText(check.error));
    case DestinationCheck::Refusal::None:
        break;
    }
    return {};
}

} // namespace

// Outcomes that stop before any copying return their own sentence. The other three share the
// counts, which cover setup.dat as well: four recordings and setup.dat, two of the five already
// there, give 3, 2 and 0. After a lost card the recording under way has no line and is not
// counted.
QString backupSummaryText(const BackupReport& report, const BackupSource& source,
                          const QString& destination) {
    switch (report.outcome) {
    case BackupReport::Outcome::CardUnreadable:
        return CardCareText::tr("%1 を読めません（%2）")
            .arg(source.folder, fileErrorText(report.error));
    case BackupReport::Outcome::NotACard:
        return CardCareText::tr("%1 はカード、記録フォルダ、記録のどれでもありません。"
                                "VX350 を含むフォルダ、その VX350/record、"
                                "または記録のフォルダを選んでください。")
            .arg(source.folder);
    case BackupReport::Outcome::NoRecordings:
        return CardCareText::tr("%1 に記録が見つかりません").arg(source.folder);
    case BackupReport::Outcome::DestinationUnusable:
        return destinationRefusalText(report.destination) + u": "_s + destination;
    case BackupReport::Outcome::Cancelled:
    case BackupReport::Outcome::CardLost:
    case BackupReport::Outcome::Done:
        break;
    }
    QString counts = CardCareText::tr("コピー %1 件、コピー済み %2 件、失敗 %3 件")
                         .arg(report.count(BackupLine::Status::Copied))
                         .arg(report.count(BackupLine::Status::AlreadyThere))
                         .arg(report.count(BackupLine::Status::Failed));
    if (report.outcome == BackupReport::Outcome::Cancelled)
        return CardCareText::tr("バックアップを中止しました: ") + counts;
    // The counts are appended after arg() has run, so they stay outside the placeholder
    // replacement.
    if (report.outcome == BackupReport::Outcome::CardLost)
        return CardCareText::tr("カードを読めなくなりました（%1）。%2 でバックアップを止めました: ")
                   .arg(cardNotReadyText(), report.failedPath) +
               counts;
    return counts;
}

QString backupDialogStart(FileSystem& files, const BackupSource& source, const QString& remembered,
                          const QString& home) {
    // Only a place on the card rules a folder out here; other refusals are left to the check of
    // the folder finally chosen.
    const auto onTheCard = [&](const QString& folder) {
        return checkBackupDestination(files, source, folder).refusal ==
               DestinationCheck::Refusal::OnTheCard;
    };
    if (!remembered.isEmpty() && folderExists(files, remembered) && !onTheCard(remembered))
        return remembered;
    // Unlike the remembered folder, home is not tested for existence. "/" is the last resort when
    // home is empty or lies on the card.
    if (!home.isEmpty() && !onTheCard(home))
        return home;
    return u"/"_s;
}

MessageBoxSpec backupDestinationRefusalBox(const DestinationCheck& check) {
    MessageBoxSpec box;
    box.text = destinationRefusalText(check);
    box.title = CardCareText::tr("カードのバックアップ");
    box.icon = MessageIcon::Warning;
    return box;
}

// Fixed drives are skipped before their files are touched. A removable drive whose record folder
// cannot be looked at is passed over, and the search goes on.
QString findCardRoot(const Platform& platform, const QString& browsedFolder) {
    for (const DriveInfo& drive : platform.drives.roots()) {
        FileStatus status;
        if (drive.removable &&
            platform.files.status(cardRecordFolder(drive.root), status) == FileError::None &&
            status.kind == EntryKind::Folder)
            return drive.root;
    }
    // The browser may show the card's record folder or a recording in it.
    const QString root = cardRootOfFolder(platform.files, browsedFolder);
    // Drops the closing slash, so "/media/cam/" becomes "/media/cam", while "/" and "" stay as
    // they are. The last character is cut without a look, so the root must end in a slash.
    return root.size() > 1 ? root.chopped(1) : root;
}

} // namespace movra
