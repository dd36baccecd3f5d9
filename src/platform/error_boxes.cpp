#include "platform/error_boxes.h"

#include <QCoreApplication>

namespace movra {

namespace {

QString boxText(const char* text) {
    return QCoreApplication::translate("movra::ErrorBoxes", text);
}

} // namespace

MessageBoxSpec deviceUnavailableBox() {
    return {boxText("デバイスが準備されていません。"), QStringLiteral("Error 5"),
            MessageIcon::Error, MessageButtons::Ok, false};
}

MessageBoxSpec cardNotReadyBox() {
    return {boxText("デバイスが準備されていません"), QStringLiteral("Error 5"), MessageIcon::Stop,
            MessageButtons::Ok, false};
}

MessageBoxSpec cardUnreadableBox() {
    return {boxText("ＳＤカードを認識できません"), QStringLiteral("Error 4"), MessageIcon::Warning,
            MessageButtons::Ok, false};
}

MessageBoxSpec missingFileBox() {
    return {boxText("ファイルが見つかりませんでした"), QStringLiteral("Error 1"),
            MessageIcon::Warning, MessageButtons::Ok, false};
}

} // namespace movra
