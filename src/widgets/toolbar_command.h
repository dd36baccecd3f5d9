#pragma once

namespace movra {

// What a button of the browser's toolbar asks for, one value per button.
enum class ToolbarCommand {
    SearchCard,    // look for the camera's card and list its recordings
    OpenSelected,  // hand the selected recordings to the player
    OpenAll,       // hand every recording of the list to the player
    ShowDesktop,   // go back to the desktop folder and scan it
    OpenSettings,  // find the card and open its settings dialog
    NextThumbSize, // the next thumbnail size, after the largest the smallest
    Sort,          // sort again in the order chosen last
    Exit,          // close the browser, which ends the program
};

} // namespace movra
