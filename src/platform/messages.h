/*
 * Describes a message box as plain data and leaves showing it to an implementation; a spec left at
 * its defaults has no icon and one OK button.
 */
#pragma once

#include <QString>

namespace movra {

enum class MessageIcon { None, Warning, Stop, Error, Information };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

struct MessageBoxSpec {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool systemModal = false;
};

class Messages {
public:
    virtual ~Messages() = default;
    virtual MessageAnswer show(const MessageBoxSpec& box) = 0;
};

} // namespace movra
