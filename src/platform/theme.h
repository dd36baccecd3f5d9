#pragma once

namespace movra {

// Whether the desktop draws windows with visual themes. Without them, the program's windows get
// rounded corners of their own.
class Theme {
public:
    virtual ~Theme() = default;
    virtual bool isThemeActive() const = 0;
};

// Linux desktops always draw their own window frames: they count as themed.
class DesktopTheme final : public Theme {
public:
    bool isThemeActive() const override { return true; }
};

} // namespace movra
