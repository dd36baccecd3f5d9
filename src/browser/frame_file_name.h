#pragma once

#include <QLatin1StringView>
#include <QString>

namespace movra {

// The camera's frame files are named djpegNNN.jpg; the folder scan and movra-cli take any letter
// case.
inline bool isFrameFileName(const QString& name) {
    return name.left(5).toLower() == QLatin1StringView("djpeg") &&
           name.right(3).toLower() == QLatin1StringView("jpg");
}

} // namespace movra
