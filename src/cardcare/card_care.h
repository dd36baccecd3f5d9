#pragma once

#include "cardcare/card_backup.h"
#include "cardcare/card_check.h"
#include "platform/platform.h"

#include <QColor>
#include <QHash>
#include <QString>

namespace movra {

class PictureBox;

// The result window of a card check or backup as the logic sees it: it opens when the work
// starts, fills while it runs, and offers to stop it until it ends.
class CardCareView {
public:
    virtual ~CardCareView() = default;
    // Opens (or reopens) the window empty, with its stop button, for the work named by title;
    // running is the summary's text while the work runs ("点検中…").
    virtual void begin(const QString& title, const QString& running, const QString& folder) = 0;
    virtual void addLine(const QString& text, bool problem) = 0;
    // True once the user asked to stop (the stop button, Esc, closing the window).
    virtual bool stopRequested() const = 0;
    // The summary at the top of the list; the stop button becomes the close button.
    virtual void finish(const QString& summary) = 0;
};

// The two card tools of the browser: they run in the window's progress box with the busy
// pointer, let pending events run after every file so that the windows paint and a stop can be
// asked for, and list what they found or copied in the result window.
class CardCare {
public:
    CardCare(const Platform& platform, CardCareView& view, PictureBox* progressBox,
             const QColor& progressColour);

    // A card that goes away stops the check with the card search's Error 5 box.
    CheckReport check(const QString& folder);
    // Backs source up into destination; the window names both. A card that goes away stops it
    // with the same box.
    BackupReport backup(const BackupSource& source, const QString& destination);

    // The problems of the last check by recording folder path (QDir::cleanPath'd), as the
    // thumbnails' tool tips show them: one line per problem.
    const QHash<QString, QString>& problemsByRecording() const { return problems_; }

private:
    bool keepGoing();
    CheckReport runCheck(const QString& folder);
    BackupReport runBackup(const BackupSource& source, const QString& destination);

    Platform platform_;
    CardCareView& view_;
    PictureBox* progressBox_;
    QColor progressColour_;
    QHash<QString, QString> problems_;
};

// The summaries the result window shows.
QString checkSummaryText(const CheckReport& report);
QString backupSummaryText(const BackupReport& report, const BackupSource& source,
                          const QString& destination);
// The lines the result window shows above the list: what is backed up, and where to.
QString backupFoldersText(const BackupSource& source, const QString& destination);
// Why setup.dat is not among the lines of a card or record folder's backup; "" when it is (or
// when one recording was backed up).
QString settingsNoteText(const BackupReport& report);

// Where the backup's folder dialog starts: the folder chosen last time when it exists and does
// not lie on the card, else the home folder (never the card).
QString backupDialogStart(FileSystem& files, const BackupSource& source, const QString& remembered,
                          const QString& home);
// The box that says why a destination was refused.
MessageBoxSpec backupDestinationRefusalBox(const DestinationCheck& check);

// Where the camera's card is: the first removable drive that holds the camera's record folder,
// else the card whose record folder (or a folder in it) browsedFolder is; "" when neither.
QString findCardRoot(const Platform& platform, const QString& browsedFolder);

} // namespace movra
