#pragma once

#include "platform/messages.h"

namespace movra {

// The boxes by which the program reports that a file or a card cannot be reached, one definition
// each, for every window and tool that shows them.
//
// Two boxes say "Error 5" and differ on purpose, as the camera's owners know them from the
// Windows program: the folder scan and the drive list report a drive without its medium with a
// closing full stop and the error icon (deviceUnavailableBox); the card search, the firmware copy
// and the player, which were reached through the card, without the full stop and with the stop
// icon (cardNotReadyBox).
MessageBoxSpec deviceUnavailableBox();
MessageBoxSpec cardNotReadyBox();
// The text of cardNotReadyBox: a card gone, in the words of every window and command that
// reports one (the card tools' result window, movra-cli).
QString cardNotReadyText();
// "Error 4": a folder or a card that cannot be read as one (the scan, the card search).
MessageBoxSpec cardUnreadableBox();
// "Error 1": a recording's frame file that is gone.
MessageBoxSpec missingFileBox();

} // namespace movra
