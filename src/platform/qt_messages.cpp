#include "platform/qt_messages.h"

#include <QCursor>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <optional>

namespace movra {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box asks the user for something, so it shows the arrow even while an operation that shows
// the busy pointer waits for the answer; the operation's pointer comes back with the answer.
// The pointer that shows is changed in place rather than a new one pushed: whatever the box's
// events do to the pointers meanwhile stays right.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() {
        if (const QCursor* shown = QGuiApplication::overrideCursor();
            shown != nullptr && shown->shape() != Qt::ArrowCursor) {
            replaced_ = shown->shape();
            QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
        }
    }
    ~ArrowWhileAsking() {
        const QCursor* shown = QGuiApplication::overrideCursor();
        if (replaced_ && shown != nullptr && shown->shape() == Qt::ArrowCursor)
            QGuiApplication::changeOverrideCursor(QCursor(*replaced_));
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    std::optional<Qt::CursorShape> replaced_;
};

// The window manager draws a box's title in a bar that holds its buttons as well (an icon, and
// minimise, maximise and close on many desktops), in a bold font of its own. A message box sizes
// itself to its text and sets that size fixed, so a short text cut a longer title ("多…"): the
// box is kept at least as wide as its title in bold beside five buttons as wide as the bar is
// high. An empty row under the box's other rows asks for that width.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int buttons = 5 * (metrics.height() + 8);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + buttons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

MessageAnswer QtMessages::show(const MessageBoxSpec& box) {
    const ArrowWhileAsking arrow;
    QMessageBox dialog(toQtIcon(box.icon), box.title, box.text, QMessageBox::Ok, parent_);
    dialog.setWindowModality(Qt::ApplicationModal);
    keepTitleWhole(dialog);
    if (box.buttons == MessageButtons::OkCancel) {
        dialog.addButton(QMessageBox::Cancel);
        dialog.setEscapeButton(QMessageBox::Cancel);
    }
    dialog.setDefaultButton(QMessageBox::Ok);
    // A system-modal box must not disappear behind other programs' windows.
    if (box.systemModal)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.exec();
    if (box.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return dialog.clickedButton() == dialog.button(QMessageBox::Ok) ? MessageAnswer::Ok
                                                                    : MessageAnswer::Cancel;
}

} // namespace movra
