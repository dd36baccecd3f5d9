/*
 * Carries a window's place between the window itself and the settings, where it is text under one
 * key. restore() checks the stored place against the available screen areas before applying it;
 * save() writes the current place back.
 */
#include "widgets/window_memory.h"

#include "platform/screens.h"
#include "platform/settings.h"
#include "state/window_place.h"

#include <QWidget>
#include <utility>

namespace movra {

namespace {

// Both flags can be set together, as a window may be maximised beneath its full-screen state.
Qt::WindowStates windowStatesOf(const WindowPlace& place) {
    Qt::WindowStates states = Qt::WindowNoState;
    if (place.maximised)
        states |= Qt::WindowMaximized;
    if (place.fullScreen)
        states |= Qt::WindowFullScreen;
    return states;
}

} // namespace

WindowMemory::WindowMemory(QWidget& window, Settings& settings, const Screens& screens, QString key)
    : window_(window)
    , settings_(settings)
    , screens_(screens)
    , key_(std::move(key)) {}

bool WindowMemory::restore() {
    const auto place =
        restoredWindowPlace(windowPlaceFromText(settings_.value(key_)), screens_.availableAreas());
    if (!place)
        return false;
    // The normal area first: it is what leaving the maximised or full-screen state comes back to.
    window_.setGeometry(place->normal);
    window_.setWindowState(windowStatesOf(*place));
    return true;
}

void WindowMemory::save() const {
    const WindowPlace place{window_.normalGeometry(), window_.isMaximized(),
                            window_.isFullScreen()};
    // An empty area isn't written, so the value stored before stays.
    if (!place.normal.isEmpty())
        settings_.setValue(key_, windowPlaceText(place));
}

} // namespace movra
