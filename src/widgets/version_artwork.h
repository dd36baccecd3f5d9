#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The pictures of the version box, in the player window's style: a night-blue panel with a dash
// camera and a G trace beside a white card that carries the program's name.
namespace movra::artwork {

// The box's picture, drawn for its 440 × 294 pixels; the texts that slide in sit on its white part.
QPixmap versionBoxPicture(QSize size, qreal pixelRatio = 1);
// The white band that takes a dropped firmware image, with a quiet hint.
QPixmap dropBandPicture(QSize size, qreal pixelRatio = 1);

// The colours of the texts on the white card.
QColor versionBoxInk();
QColor versionBoxMutedInk();

} // namespace movra::artwork
