/*
 * Builds the fixed box descriptions for unreachable media and files, translating the texts at each
 * call, so they follow the translators installed at that moment.
 */
#include "platform/error_boxes.h"

#include <QCoreApplication>

namespace movra {

MessageBoxSpec deviceUnavailableBox() {
    return {QCoreApplication::translate("movra::ErrorBoxes", "デバイスが準備されていません。"),
            QCoreApplication::translate("movra::ErrorBoxes", "Error 5"), MessageIcon::Error,
            MessageButtons::Ok, false};
}

QString cardNotReadyText() {
    // Without the full stop this is a different lookup key from the text in deviceUnavailableBox,
    // so a translation needs both entries.
    return QCoreApplication::translate("movra::ErrorBoxes", "デバイスが準備されていません");
}

MessageBoxSpec cardNotReadyBox() {
    return {cardNotReadyText(), QCoreApplication::translate("movra::ErrorBoxes", "Error 5"),
            MessageIcon::Stop, MessageButtons::Ok, false};
}

MessageBoxSpec cardUnreadableBox() {
    // The full-width letters are part of the lookup key: typed as ASCII, they would no longer
    // match an existing translation.
    return {QCoreApplication::translate("movra::ErrorBoxes", "ＳＤカードを認識できません"),
            QCoreApplication::translate("movra::ErrorBoxes", "Error 4"), MessageIcon::Warning,
            MessageButtons::Ok, false};
}

MessageBoxSpec missingFileBox() {
    return {QCoreApplication::translate("movra::ErrorBoxes", "ファイルが見つかりませんでした"),
            QCoreApplication::translate("movra::ErrorBoxes", "Error 1"), MessageIcon::Warning,
            MessageButtons::Ok, false};
}

} // namespace movra
