#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace movra {

// Where a main window stood and how it was shown, as the program remembers it between runs.
struct WindowPlace {
    // The window's own area (without the desktop's frame) when it is neither maximised nor full
    // screen, in the desktop's coordinates.
    QRect normal;
    bool maximised = false;
    bool fullScreen = false;

    bool operator==(const WindowPlace&) const = default;
};

// The place as settings text: "x,y,width,height,maximised,fullScreen" with 0 or 1 for the states
// ("120,80,1024,700,1,0").
QString windowPlaceText(const WindowPlace& place);
// The place that text names; nullopt for text that is not six whole numbers in that form.
std::optional<WindowPlace> windowPlaceFromText(const QString& text);

// The place to give a window at start-up: the saved one when its normal area lies whole inside
// the available area of one present screen, so that the window comes back where it can be seen
// and moved; nullopt, the window's first place, otherwise (nothing saved, a screen that is gone,
// a place hanging off a screen or wider than any screen). A maximised or full-screen window is
// restored so only with a normal area that fits: it is then shown on that area's screen.
std::optional<WindowPlace> restoredWindowPlace(const std::optional<WindowPlace>& saved,
                                               const QList<QRect>& screenAreas);

} // namespace movra
