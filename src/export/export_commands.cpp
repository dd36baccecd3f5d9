/*
 * Exports the loaded recording into a folder the user picks, and saves the frame now shown as a
 * single picture file. Both commands take the same path: check that there is something to save,
 * ask for the destination, work under a busy pointer, and report problems in a message box.
 * Cancelling the dialog ends either command without a message. What to save comes from the viewer
 * state, the destination from the dialogs.
 */
#include "export/export_commands.h"

#include "export/export_package.h"
#include "export/recording_snapshot.h"
#include "export/staged_file.h"
#include "platform/file_dialogs.h"
#include "player/player_view.h"
#include "rendering/frame_display.h"
#include "rendering/picture_decoder.h"
#include "rendering/progress_box.h"
#include "state/viewer_state.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace movra {

namespace {

const QString LoadingCaption = QStringLiteral("読み込み中");
const QString ExportingCaption = QStringLiteral("書き出し中");

// True when path lies in the recording's folder or the card's folders.
bool insideCard(const QString& path, const QString& recordingFolder) {
    // The recording's own folder is tested first, so it is covered even when cardFolderOf finds no
    // card around it.
    if (pathIsInside(path, recordingFolder))
        return true;
    const std::optional<QString> card = cardFolderOf(recordingFolder);
    return card && pathIsInside(path, *card);
}

} // namespace

// dialogs is kept by address and has to outlive this object.
ExportCommands::ExportCommands(ViewerState& state, const Platform& platform, PlayerView& view,
                               FileDialogs& dialogs)
    : state_(state)
    , platform_(platform)
    , view_(view)
    , dialogs_(&dialogs) {}

void ExportCommands::exportLoadedRecording() {
    const QString recording = state_.player.recordingFolder;
    if (recording.isEmpty() || state_.player.currentFramePath.isEmpty()) {
        platform_.messages.show({QStringLiteral("書き出す記録がありません。"), ExportTitle,
                                 MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }
    const QString outDir =
        dialogs_->chooseFolder(QStringLiteral("事故記録の書き出し先のフォルダを選んでください"));
    if (outDir.isEmpty())
        return;

    // outcome stands outside the block because the messages below need it, while BusyPointer's
    // life ends with the block, before a message box waits for the user.
    ExportOutcome outcome;
    {
        BusyPointer busy(platform_.pointer);
        view_.disableControls();
        view_.setProgressCaption(ExportingCaption);
        view_.setProgressVisible(true);
        ProgressSteps progress(&view_.progressBox(), platform_.events, LoadingProgressColour);
        ExportHooks hooks;
        // The count of finished steps is ignored, as each call advances the box by one. The total
        // is capped at the largest std::int16_t: 40000 would turn into -25536 in the cast.
        hooks.progress = [&](int, int total) {
            progress.step(static_cast<std::int16_t>(std::min(total, 32767)));
        };
        outcome = exportRecording(recording, outDir, platform_.files, platform_.clock.now(), hooks);
        // A failed export comes back as a value, so these lines run then too and the view gets its
        // controls and its loading caption back.
        view_.setProgressVisible(false);
        view_.setProgressCaption(LoadingCaption);
        view_.enableControls();
    }
    if (!outcome.ok()) {
        platform_.messages.show({exportProblemBoxText(outcome, outDir), ExportTitle,
                                 MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }
    const MessageAnswer answer = platform_.messages.show(
        {QStringLiteral("事故記録を書き出しました。\n%1\n\n書き出したフォルダを開きますか？")
             .arg(QDir::toNativeSeparators(outDir)),
         ExportTitle, MessageIcon::Information, MessageButtons::OkCancel, false});
    if (answer == MessageAnswer::Ok)
        dialogs_->openFolder(outDir);
}

void ExportCommands::saveShownFrame() {
    const QString frame = state_.player.currentFramePath;
    if (frame.isEmpty()) {
        platform_.messages.show({QStringLiteral("保存する画像がありません。"), SaveFrameTitle,
                                 MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }
    // cleanPath drops a trailing slash, with which fileName() would be empty. Folder "x/0001/" and
    // frame "0007.jpg" suggest "0001_0007.jpg".
    const QString suggested = QFileInfo(QDir::cleanPath(state_.player.recordingFolder)).fileName() +
                              QLatin1Char('_') + QFileInfo(frame).completeBaseName() +
                              QStringLiteral(".jpg");
    const std::optional<FrameSaveChoice> choice =
        dialogs_->chooseFrameFile(SaveFrameTitle, suggested);
    if (!choice)
        return;
    // Tested before the frame is read, so a refused destination costs no work and nothing is
    // written.
    if (insideCard(choice->path, state_.player.recordingFolder)) {
        platform_.messages.show(
            {QStringLiteral("ＳＤカードのフォルダの中には保存できません。\n別のフォルダを選んで"
                            "ください。\n%1")
                 .arg(choice->path),
             SaveFrameTitle, MessageIcon::Warning, MessageButtons::Ok, false});
        return;
    }

    BusyPointer busy(platform_.pointer);
    QByteArray bytes;
    bool tooLarge = false;
    // error runs through the rest of the method: a later step is taken only while it is None, and
    // one message at the end serves reading, decoding, encoding and writing.
    FileError error = readWholeFile(platform_.files, frame, bytes, tooLarge);
    // Without png the bytes go out as they were read: no new compression and no brightness shift.
    if (error == FileError::None && choice->png) {
        // The frame as the frame view shows it: decoded at its own size, shifted by the
        // brightness.
        QImage picture = PictureDecoder().decode(bytes);
        if (picture.isNull()) {
            error = FileError::Other;
        } else {
            adjustBrightness(picture, state_.player.brightLevel);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            if (!picture.save(&buffer, "PNG"))
                error = FileError::Other;
            // From here bytes holds the PNG in place of the frame file. If encoding failed, error
            // keeps it from being written.
            bytes = buffer.data();
        }
    }
    if (error == FileError::None)
        error = writeStagedFile(platform_.files, choice->path, bytes);
    if (error != FileError::None) {
        platform_.messages.show(
            {QStringLiteral("画像を保存できませんでした。\n%1").arg(choice->path), SaveFrameTitle,
             MessageIcon::Warning, MessageButtons::Ok, false});
    }
}

} // namespace movra
