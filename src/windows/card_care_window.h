#pragma once

#include "cardcare/card_care.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace movra {

// The result window of the card tools: a caption, a summary, the list of what was found or
// copied (lines can be selected and copied, Ctrl+C or the copy button), and a button that stops
// the work while it runs and closes the window afterwards. Esc and the window's close button
// do the same.
class CardCareWindow : public QDialog, public CardCareView {
    Q_OBJECT

public:
    explicit CardCareWindow(QWidget* parent = nullptr);

    void begin(const QString& title, const QString& running, const QString& folder) override;
    void addLine(const QString& text, bool problem) override;
    bool stopRequested() const override { return stopRequested_; }
    void finish(const QString& summary) override;

    bool running() const { return running_; }
    QListWidget* lines() const { return lines_; }
    QString summary() const;
    // Every line of the list, one per line, as the copy button puts it on the clipboard.
    QString linesText() const;

    // After a backup of a card on a removable drive: the button that releases it.
    void offerEject(const QString& root);
    // The release is under way: the button waits for its outcome.
    void showEjectRunning();
    // What became of the release; the button goes once the card may be pulled.
    void showEjectOutcome(const QString& text, bool released);
    QString ejectText() const;

Q_SIGNALS:
    void ejectRequested(const QString& root);

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copyLines(bool selectedOnly);

    QLabel* folder_ = nullptr;
    QLabel* summary_ = nullptr;
    QListWidget* lines_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* ejectButton_ = nullptr;
    QLabel* ejectText_ = nullptr;
    QString ejectRoot_;
    bool running_ = false;
    bool stopRequested_ = false;
};

} // namespace movra
