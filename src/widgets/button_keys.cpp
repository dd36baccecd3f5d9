/*
 * Turns an Enter press into a click on the focused push or tool button.
 */
#include "widgets/button_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace movra {

bool isEnterKey(const QKeyEvent& key) {
    // Qt flags the keypad's Enter with KeypadModifier, so that bit is masked out first; Ctrl+Enter
    // still fails.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool pressFocusedButton(const QWidget& window, const QKeyEvent& key) {
    if (!isEnterKey(key))
        return false;
    QWidget* focused = window.focusWidget();
    auto* button = qobject_cast<QAbstractButton*>(focused);
    const bool pushOrTool =
        qobject_cast<QPushButton*>(focused) != nullptr || qobject_cast<QToolButton*>(focused);
    // focusWidget() names a child even while the window is inactive, hence hasFocus().
    if (button == nullptr || !pushOrTool || !button->isEnabled() || !button->hasFocus())
        return false;
    button->click();
    return true;
}

} // namespace movra
