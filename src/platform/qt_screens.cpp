/*
 * Answers with the usable area of each screen, asking Qt afresh at every call.
 */
#include "platform/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace movra {

QList<QRect> QtScreens::availableAreas() const {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace movra
