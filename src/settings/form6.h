#pragma once

#include "platform/platform.h"
#include "settings/settings_file.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace movra {

class OperationGate;

// The settings dialog "詳細設定": edits the camera's setup.dat on the memory card. It finds the
// card by itself when it opens, shows where it will save (Label11) and writes with 設定. While it
// is open both main windows are disabled; every way of closing it gives them back.
//
// The dialog is a window of its own, not a child of the main windows: a disabled window disables
// its children, and the dialog has to stay usable while they are disabled. It stays above the
// browser as its transient window.
class Form6 : public QDialog, public SettingsView {
    Q_OBJECT

public:
    // browser is Form5 and player is Form1; either may be null (a test, or a window not built
    // yet). They are only enabled, disabled, shown and looked into by name (ListView1, mTITLE).
    // Saving is an operation of the program: it waits for no other and is dropped while one runs.
    Form6(const Platform& platform, OperationGate& gate, QWidget* browser, QWidget* player);

    // Opens the dialog as the browser's t_TOOL does after a successful card search: the window's
    // load (busy pointer, the defaults, the first removable drive with VX350/setup supplies the
    // values, creating a missing setup.dat), then both main windows are disabled and the dialog
    // is shown centred on the browser, without modality. True when a card's settings file was
    // found; without one the dialog still opens, with the defaults and Label11 empty.
    bool openSettings();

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

    QLabel* Label4 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label5 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QTimeEdit* DTPicker2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* DEFAULT = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace movra
