#pragma once

#include "platform/platform.h"
#include "settings/settings_file.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace movra {

class OperationGate;

// The settings dialog "詳細設定": edits the camera's setup.dat on the memory card. It finds the
// card by itself when it opens, shows where it will save (the path field) and writes with 設定.
// While it is open both main windows are disabled; every way of closing it gives them back.
//
// The dialog is a window of its own, not a child of the main windows: a disabled window disables
// its children, and the dialog has to stay usable while they are disabled. It stays above the
// browser as its transient window.
class SettingsDialog : public QDialog, public SettingsView {
    Q_OBJECT

public:
    // The main windows as the dialog holds them while it is open; any may be null (a test, or a
    // window not built yet). They are only enabled, disabled and shown; when the dialog gives
    // them back, focusAfterClose (the browser's thumbnail list) takes the focus and
    // refreshPlayer paints the player's title picture again.
    struct MainWindows {
        QWidget* browser = nullptr;
        QWidget* player = nullptr;
        QWidget* focusAfterClose = nullptr;
        std::function<void()> refreshPlayer;
    };

    // Saving is an operation of the program: it waits for no other and is dropped while one runs.
    SettingsDialog(const Platform& platform, OperationGate& gate, MainWindows windows);

    // Opens the dialog as the browser's settings button does after a successful card search: the
    // window's load (busy pointer, the defaults, the first removable drive with VX350/setup
    // supplies the values, creating a missing setup.dat), then both main windows are disabled
    // and the dialog is shown centred on the browser, without modality. True when a card's settings
    // file was found; without one the dialog still opens, with the defaults and the path field
    // empty. chosenCard: the root of a card the user chose, read when no removable drive has one.
    bool openSettings(const QString& chosenCard = QString());

    // 初期値: the default settings and the current time; the clock box keeps its tick.
    void applyDefaults();

    SettingsShown values() const override;
    void setValues(const SettingsShown& values) override;
    QString settingsPath() const override;
    void setSettingsPath(const QString& path) override;
    void closeAfterSave() override;

protected:
    // Every way of closing ends here: 取り消し, a successful 設定, the close box, Escape.
    void done(int result) override;
    // Every resize, the first showing included: the rounded shape on desktops without themes.
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildClockRow();
    void buildLevelRows();
    void buildButtons();
    void fillLists();
    void setPickersEnabled(bool enabled);
    void setMainWindowsEnabled(bool enabled);
    void giveMainWindowsBack();
    void showCentredOnBrowser();

    Platform platform_;
    OperationGate& gate_;
    QPointer<QWidget> browser_;
    QPointer<QWidget> player_;
    QPointer<QWidget> focusAfterClose_;
    std::function<void()> refreshPlayer_;

    QLabel* pathField_ = nullptr;
    QDateEdit* datePicker_ = nullptr;
    QTimeEdit* timePicker_ = nullptr;
    QCheckBox* setClockBox_ = nullptr;
    QComboBox* frontBackLevelBox_ = nullptr;
    QComboBox* leftRightLevelBox_ = nullptr;
    QComboBox* buzzerVolumeBox_ = nullptr;
    QComboBox* safeDrivingBox_ = nullptr;
    QPushButton* defaultsButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

} // namespace movra
