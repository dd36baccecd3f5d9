#include "platform/qt_messages.h"

#include <QMessageBox>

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

} // namespace

MessageAnswer QtMessages::show(const MessageBoxSpec& box) {
    QMessageBox dialog(toQtIcon(box.icon), box.title, box.text, QMessageBox::Ok, parent_);
    dialog.setWindowModality(Qt::ApplicationModal);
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
