#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

namespace movra::named {

// A label with an object name, by which tests find it.
inline QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent,
                         Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

// A frame without a border, with an object name.
inline QFrame* makeFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

} // namespace movra::named
