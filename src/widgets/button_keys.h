#pragma once

class QKeyEvent;
class QWidget;

namespace movra {

// Return, or Enter on the keypad, without other modifiers.
bool isEnterKey(const QKeyEvent& key);

// Enter on the push or tool button of window that has the keyboard's focus presses it, as Space
// does (Qt's buttons take Enter only in a dialog). A window hands it the key presses its controls
// left alone; true when a button was pressed.
bool pressFocusedButton(const QWidget& window, const QKeyEvent& key);

} // namespace movra
