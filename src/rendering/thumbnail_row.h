#pragma once

#include <QImage>
#include <QString>

namespace movra {

// One row of a thumbnail list: the picture as the list shows it (frame, number, trigger icon,
// peak all drawn in), the row's caption, and the index of its entry in the recording tables.
// A null picture means the frame could not be decoded: the row is shown without a picture.
// The description says in words what the picture shows (the trigger and the peak), for a screen
// reader.
struct ThumbnailRow {
    QImage picture;
    QString text;
    int tableIndex = 0;
    QString description;
    // What the row's tool tip says of the recording itself (a param.ini that cannot be read);
    // "" for most.
    QString notice;
};

} // namespace movra
