/*
 * Runs two jobs on the loaded recording, each led by a dialog: writing an incident package into a
 * new folder, and saving the shown frame as a file. Both first check that there is something to
 * hand on, then ask for a place, do the slow work inside a block that holds the busy pointer, and
 * end with a box that tells the result. Giving up a dialog ends the job silently. The frame save
 * keeps the bytes it read, so it can write them unchanged or replace them with a PNG.
 */
#include "player/export_commands.h"

#include "export/export_package.h"
#include "export/recording_snapshot.h"
#include "export/summary_page.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/replacement_file.h"
#include "player/player_view.h"
#include "rendering/frame_display.h"
#include "rendering/picture_decoder.h"
#include "rendering/progress_box.h"
#include "state/viewer_state.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

namespace movra {

namespace {

class ExportText {
    Q_DECLARE_TR_FUNCTIONS(ExportText)
};

// True when path lies in the recording's folder or on the card that holds it.
bool onTheCard(const Platform& platform, const QString& path, const QString& recordingFolder) {
    const ProtectedPlaces places =
        protectedPlacesOf(platform.files, platform.drives, recordingFolder);
    // The card's root is optional; without one, only the recording's own folder is out of bounds.
    return liesInside(platform.files, path, places.recording) ||
           (places.cardRoot && liesInside(platform.files, path, *places.cardRoot));
}

// cleanPath drops a trailing slash, which would otherwise leave an empty last section: "/a/0012/"
// gives "0012".
QString folderName(const QString& folder) {
    return QDir::cleanPath(folder).section(QLatin1Char('/'), -1);
}

// Cuts at the last dot, so "/x/a.b.jpg" gives "a.b". A name without a dot, or with its only dot in
// front like ".jpg", stays whole.
QString fileBaseName(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

QString exportTitle() {
    return ExportText::tr("事故記録の書き出し");
}

QString saveFrameTitle() {
    return ExportText::tr("この画像を保存");
}

// platform_ is a copy, while the state and the view are references that must outlive this object.
// The dialogs are held by pointer because setDialogs can exchange them.
ExportCommands::ExportCommands(ViewerState& state, const Platform& platform, PlayerView& view,
                               FileDialogs& dialogs)
    : state_(state)
    , platform_(platform)
    , view_(view)
    , dialogs_(&dialogs) {}

void ExportCommands::exportLoadedRecording() {
    const QString recording = state_.loaded.folder;
    // A loaded folder without a current frame counts as nothing to export.
    if (recording.isEmpty() || state_.player.currentFramePath.isEmpty()) {
        platform_.messages.show({ExportText::tr("書き出す記録がありません。"), exportTitle(),
                                 MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }
    // Any folder will do (the desktop, say): the package goes into a new folder inside it named
    // after the recording.
    const QString place =
        dialogs_->chooseFolder(ExportText::tr("事故記録を書き出す場所を選んでください"));
    if (place.isEmpty())
        return;
    // An empty result means that no folder could be made at the chosen place.
    const QString outDir = newPackageFolder(platform_.files, place, folderName(recording));
    if (outDir.isEmpty()) {
        platform_.messages.show(
            {ExportText::tr("書き出し先のフォルダを作れません。\n別の場所を選んでください。\n%1")
                 .arg(place),
             exportTitle(), MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }

    ExportOutcome outcome;
    {
        // The block bounds the life of busy and progress, so both are gone before a box below
        // waits for an answer.
        BusyPointer busy(platform_.pointer);
        view_.disableControls();
        view_.setProgressCaption(ExportText::tr("書き出し中"));
        view_.setProgressVisible(true);
        ProgressSteps progress(&view_.progressBox(), platform_.events, LoadingProgressColour);
        ExportHooks hooks;
        // The running number is not used. The total is capped before the narrowing: 40000 becomes
        // 32767, where a plain cast to 16 bits would make it negative.
        hooks.progress = [&](int, int total) {
            progress.step(static_cast<std::int16_t>(std::min(total, 32767)));
        };
        outcome = exportRecording(recording, outDir, platform_.files, platform_.drives,
                                  platform_.clock.now(), hooks);
        view_.setProgressVisible(false);
        // Put back here, or the next use of the progress box would still announce an export.
        view_.setProgressCaption(ExportText::tr("読み込み中"));
        view_.enableControls();
    }
    if (!outcome.ok()) {
        platform_.messages.show({exportProblemBoxText(outcome, outDir), exportTitle(),
                                 MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }
    const MessageAnswer answer = platform_.messages.show(
        {ExportText::tr("事故記録を書き出しました。\n%1\n%2\n\n書き出したフォルダを開きますか？")
             .arg(QDir::toNativeSeparators(outDir), damagedFramesText(outcome.damagedFrames)),
         exportTitle(), MessageIcon::Information, MessageButtons::OkCancel, false});
    // Declining the offer skips openFolder, so the failure box follows only a real attempt.
    if (answer == MessageAnswer::Ok && !dialogs_->openFolder(outDir))
        platform_.messages.show(
            {ExportText::tr("フォルダを開けませんでした。ファイルマネージャーが応答しません。\n%1")
                 .arg(QDir::toNativeSeparators(outDir)),
             exportTitle(), MessageIcon::Warning, MessageButtons::Ok, false});
}

void ExportCommands::saveShownFrame() {
    const QString frame = shownFrameFile(state_);
    // A frame that is missing, empty or cannot be decoded has no picture of its own to save.
    QByteArray bytes;
    bool tooLarge = false;
    // No shown frame is treated like a missing file: NotFound passes the next test and ends at the
    // null picture below, while other read errors get a box with their own text.
    const FileError readError =
        frame.isEmpty() ? FileError::NotFound
                        : readWholeFile(platform_.files, frame, MaxFrameFileBytes, bytes, tooLarge);
    if (readError != FileError::None && readError != FileError::NotFound) {
        showSaveProblem(frame, readError);
        return;
    }
    DecodedPicture decoded;
    if (readError == FileError::None)
        decoded = PictureDecoder().decodePicture(bytes);
    // A reference, so the brightness shift below works on decoded.image itself without a second
    // picture.
    QImage& picture = decoded.image;
    if (picture.isNull()) {
        platform_.messages.show({ExportText::tr("保存する画像がありません。"), saveFrameTitle(),
                                 MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }

    // Folder "0012" and frame "0007.jpg" give "0012_0007.jpg".
    const QString suggested = folderName(state_.loaded.folder) + QLatin1Char('_') +
                              fileBaseName(frame) + QStringLiteral(".jpg");
    // The pictures folder (the home folder without one), never the card.
    const std::optional<FrameSaveChoice> choice = dialogs_->chooseFrameFile(
        saveFrameTitle(), QDir(platform_.specialFolders.pictures()).filePath(suggested));
    if (!choice)
        return;
    // Checked on the path that came back, since the dialog's starting folder does not bind the
    // user's choice.
    if (onTheCard(platform_, choice->path, state_.loaded.folder)) {
        platform_.messages.show(
            {ExportText::tr("ＳＤカードのフォルダの中には保存できません。\n別のフォルダを選んで"
                            "ください。\n%1")
                 .arg(choice->path),
             saveFrameTitle(), MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }

    FileError error = FileError::None;
    {
        // The pointer is busy while the file is written, not while the box below is shown.
        BusyPointer busy(platform_.pointer);
        // Any other choice skips this block, and bytes still holds the file exactly as it was
        // read, whatever the brightness.
        if (choice->png) {
            // The frame as the frame view shows it: decoded at its own size, shifted by the
            // brightness.
            adjustBrightness(picture, state_.player.brightLevel);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            bytes = buffer.data();
        }
        error = writeReplacingFile(platform_.files, choice->path, bytes);
    }
    if (error != FileError::None) {
        showSaveProblem(choice->path, error);
        return;
    }
    // A picture whose data ends early is saved as the card holds it (or as shown), and the box
    // says it is not whole.
    if (decoded.incomplete) {
        platform_.messages.show(
            {ExportText::tr("画像を保存しました。\n%1\n\nこの画像は一部が欠けています（元の"
                            "データが途中で切れているか壊れています）。")
                 .arg(QDir::toNativeSeparators(choice->path)),
             saveFrameTitle(), MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }
    platform_.messages.show(
        {ExportText::tr("画像を保存しました。\n%1").arg(QDir::toNativeSeparators(choice->path)),
         saveFrameTitle(), MessageIcon::Information, MessageButtons::Ok, false});
}

void ExportCommands::showSaveProblem(const QString& path, FileError error) {
    // Both placeholders filled in one pass: a path holding "%2" stays as it is.
    platform_.messages.show(
        {ExportText::tr("画像を保存できませんでした。\n%1\n(%2)").arg(path, fileErrorText(error)),
         saveFrameTitle(), MessageIcon::Warning, MessageButtons::Ok, false});
}

} // namespace movra
