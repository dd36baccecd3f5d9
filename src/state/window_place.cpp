/*
 * Turns a window's place into one line of settings text and back, and decides whether a saved
 * place still suits the present screens. Reading is all or nothing: one bad field rejects the
 * whole text. Parsing does not judge the geometry, so a place read from text may be empty or off
 * screen until restoredWindowPlace has checked it.
 */
#include "state/window_place.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace movra {

namespace {

constexpr qsizetype PlaceFields = 6;

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<bool> flagOf(int number) {
    if (number != 0 && number != 1)
        return std::nullopt;
    return number == 1;
}

} // namespace

QString windowPlaceText(const WindowPlace& place) {
    const QRect& r = place.normal;
    return QStringList{QString::number(r.x()),     QString::number(r.y()),
                       QString::number(r.width()), QString::number(r.height()),
                       flag(place.maximised),      flag(place.fullScreen)}
        .join(QLatin1Char(','));
}

std::optional<WindowPlace> windowPlaceFromText(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != PlaceFields)
        return std::nullopt;
    std::array<int, PlaceFields> numbers{};
    for (qsizetype i = 0; i < PlaceFields; ++i) {
        bool ok = false;
        // Blanks around a number are accepted; an empty field, a fraction or a number too large
        // for int clears ok.
        numbers[static_cast<std::size_t>(i)] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const auto maximised = flagOf(numbers[4]);
    const auto fullScreen = flagOf(numbers[5]);
    if (!maximised || !fullScreen)
        return std::nullopt;
    return WindowPlace{QRect(numbers[0], numbers[1], numbers[2], numbers[3]), *maximised,
                       *fullScreen};
}

std::optional<WindowPlace> restoredWindowPlace(const std::optional<WindowPlace>& saved,
                                               const QList<QRect>& screenAreas) {
    // A width or height of 0 or less counts as empty.
    if (!saved || saved->normal.isEmpty())
        return std::nullopt;
    // With two 1920-pixel-wide screens side by side, x 1800 and width 400 spans both and fits
    // neither. An empty screen list also fits nothing.
    const bool fits = std::any_of(screenAreas.cbegin(), screenAreas.cend(),
                                  [&](const QRect& area) { return area.contains(saved->normal); });
    if (!fits)
        return std::nullopt;
    return saved;
}

} // namespace movra
