#pragma once

#include <QColor>

namespace movra {

// How the desktop draws: whether it draws windows with visual themes (without them, the
// program's windows get rounded corners of their own), and its colours.
class Theme {
public:
    virtual ~Theme() = default;
    virtual bool isThemeActive() const = 0;
    // The desktop's highlight colour, which the progress boxes fill with.
    virtual QColor highlightColour() const = 0;
};

// Linux desktops always draw their own window frames: they count as themed. The colours are the
// application's palette, or a plain blue where there is no GUI application (movra-cli).
class DesktopTheme final : public Theme {
public:
    bool isThemeActive() const override { return true; }
    QColor highlightColour() const override;
};

} // namespace movra
