#pragma once

#include <QString>

namespace movra {

// The one font family of the windows, the thumbnails and the drawn pictures: Japanese Gothic,
// as the camera's owners know it from its own screens.
inline QString designFontFamily() {
    return QStringLiteral("Noto Sans CJK JP");
}

} // namespace movra
