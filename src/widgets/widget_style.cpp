/*
 * Builds design fonts and applies palette colours and a centred position to widgets.
 */
#include "widgets/widget_style.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace movra {

QFont designFont(qreal points, bool bold) {
    QFont font(designFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this, Qt doesn't paint the palette's Window colour behind an ordinary child widget.
    widget->setAutoFillBackground(true);
}

void centreOnScreen(QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the window stays where it is.
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // move() places a window by its frame's corner, so the frame is what gets centred.
    window.move(frame.topLeft());
}

} // namespace movra
