/*
 * Tests the type of the running application object before asking for its palette; without any
 * application the fixed colour answers too.
 */
#include "platform/theme.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace movra {

QColor DesktopTheme::highlightColour() const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return QColor(0, 120, 215);
}

} // namespace movra
