#include "cardcare/card_care.h"

#include "card/card_search.h"
#include "platform/file_system.h"
#include "platform/picture_box.h"
#include "rendering/progress_box.h"

#include <QDir>
#include <algorithm>
#include <limits>
#include <memory>

namespace movra {

using namespace Qt::StringLiterals;

namespace {

std::int16_t progressTotal(int total) {
    return static_cast<std::int16_t>(
        std::clamp(total, 0, int{std::numeric_limits<std::int16_t>::max()}));
}

} // namespace

CardCare::CardCare(const Platform& platform, CardCareView& view, PictureBox* progressBox,
                   const QColor& progressColour)
    : platform_(platform)
    , view_(view)
    , progressBox_(progressBox)
    , progressColour_(progressColour) {}

bool CardCare::keepGoing() {
    platform_.events.processPending();
    return !view_.stopRequested();
}

CheckReport CardCare::check(const QString& folder) {
    const CheckReport report = runCheck(folder);
    // A card that went away says so as the card search does, once the busy pointer is gone.
    if (isCardLost(report.folderError))
        platform_.messages.show(cardSearchFailureBox(FileError::DeviceUnavailable));
    return report;
}

CheckReport CardCare::runCheck(const QString& folder) {
    const BusyPointer busy(platform_.pointer);
    view_.begin(u"カードの点検"_s, folder);
    platform_.events.processPending();
    ProgressSteps progress(progressBox_, platform_.events, progressColour_);
    QString recordFolder = folder;
    CheckObserver observer;
    observer.keepGoing = [this] { return keepGoing(); };
    observer.progress = [&progress](int done, int total) {
        if (done > 0)
            progress.step(progressTotal(total));
    };
    observer.problemFound = [this](const CheckProblem& problem) {
        view_.addLine(problem.subject + u": "_s + problemTextJapanese(problem), true);
    };
    const CheckReport report = checkFolder(platform_.files, folder, observer);
    if (progressBox_ != nullptr)
        drawProgress(*progressBox_, 0, 0, progressColour_);

    // The tool tips of the thumbnails, after a check that went to its end: the recordings are
    // the sub-folders of the record folder. A check that was stopped leaves them as they were.
    if (report.outcome == CheckReport::Outcome::Done ||
        report.outcome == CheckReport::Outcome::NoRecordings) {
        QList<FolderEntry> entries;
        CardFolderKind kind = CardFolderKind::RecordFolder;
        if (platform_.files.list(folder, entries) == FileError::None &&
            cardFolderKind(platform_.files, folder, entries, kind) == FileError::None) {
            if (kind == CardFolderKind::CardRoot)
                recordFolder = cardRecordFolder(folder);
            else if (kind == CardFolderKind::Recording)
                recordFolder = folderOfPath(folder.endsWith(u'/') ? folder.chopped(1) : folder);
        }
        problems_.clear();
        for (const CheckProblem& problem : report.problems) {
            if (problem.subject.contains(u'/'))
                continue; // a card file, not a recording
            QString& text = problems_[QDir::cleanPath(joinPath(recordFolder, problem.subject))];
            if (!text.isEmpty())
                text += u'\n';
            text += problemTextJapanese(problem);
        }
    }
    view_.finish(checkSummaryText(report));
    return report;
}

BackupReport CardCare::backup(const QString& cardRoot, const QString& destination) {
    const BusyPointer busy(platform_.pointer);
    view_.begin(u"カードのバックアップ"_s, destination);
    platform_.events.processPending();
    ProgressSteps progress(progressBox_, platform_.events, progressColour_);
    BackupObserver observer;
    observer.keepGoing = [this] { return keepGoing(); };
    observer.progress = [&progress](int done, int total) {
        if (done > 0)
            progress.step(progressTotal(total));
    };
    observer.lineDone = [this](const BackupLine& line) {
        view_.addLine(line.name + u": "_s + backupLineTextJapanese(line),
                      line.status == BackupLine::Status::Failed);
    };
    const BackupReport report = backupCard(platform_.files, cardRoot, destination, observer);
    if (progressBox_ != nullptr)
        drawProgress(*progressBox_, 0, 0, progressColour_);
    view_.finish(backupSummaryText(report, destination));
    return report;
}

QString checkSummaryText(const CheckReport& report) {
    // A card that went away in the words the program uses for a missing card everywhere.
    const QString error = isCardLost(report.folderError) ? u"デバイスが準備されていません"_s
                                                         : fileErrorText(report.folderError);
    switch (report.outcome) {
    case CheckReport::Outcome::Unreadable:
        return u"フォルダを読めません（%1）"_s.arg(error);
    case CheckReport::Outcome::Cancelled:
        return u"点検を中止しました（%1 件の問題が見つかっています）"_s.arg(report.problems.size());
    case CheckReport::Outcome::CardLost:
        return u"点検を中止しました: %1（%2 件の問題が見つかっています）"_s.arg(
            error, QString::number(report.problems.size()));
    case CheckReport::Outcome::NoRecordings:
        return u"記録が見つかりません"_s;
    case CheckReport::Outcome::Done:
        break;
    }
    const QString checked = u"%1 件の記録を点検しました（%2 ファイル）。"_s.arg(report.recordings)
                                .arg(report.filesRead);
    if (report.problems.isEmpty())
        return checked + u"問題は見つかりませんでした。"_s;
    return checked + u"%1 件の問題が見つかりました。"_s.arg(report.problems.size());
}

QString backupSummaryText(const BackupReport& report, const QString& destination) {
    switch (report.outcome) {
    case BackupReport::Outcome::CardUnreadable:
        return u"カードを読めません（%1）"_s.arg(fileErrorText(report.error));
    case BackupReport::Outcome::DestinationUnusable:
        return u"%1 にはバックアップできません"_s.arg(destination);
    case BackupReport::Outcome::Cancelled:
    case BackupReport::Outcome::Done:
        break;
    }
    const QString counts = u"コピー %1 件、コピー済み %2 件、失敗 %3 件"_s
                               .arg(report.count(BackupLine::Status::Copied))
                               .arg(report.count(BackupLine::Status::AlreadyThere))
                               .arg(report.count(BackupLine::Status::Failed));
    if (report.outcome == BackupReport::Outcome::Cancelled)
        return u"バックアップを中止しました: "_s + counts;
    return counts + u"（%1）"_s.arg(destination);
}

QString findCardRoot(const Platform& platform, const QString& browsedFolder) {
    for (const DriveInfo& drive : platform.drives.roots()) {
        FileStatus status;
        if (drive.removable &&
            platform.files.status(cardRecordFolder(drive.root), status) == FileError::None &&
            status.kind == EntryKind::Folder)
            return drive.root;
    }
    // The browser may show the card's record folder or a recording in it.
    const QString marker = cardRecordFolder(u"/"_s);
    QString path = browsedFolder;
    if (!path.endsWith(u'/'))
        path += u'/';
    const qsizetype at = path.lastIndexOf(marker + u'/');
    if (at < 0)
        return {};
    return at == 0 ? u"/"_s : path.left(at);
}

} // namespace movra
