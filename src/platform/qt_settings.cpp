/*
 * Reads and writes remembered values through a QSettings object built anew for each call, so no
 * settings stay open in between.
 */
#include "platform/qt_settings.h"

#include <QSettings>

namespace movra {

namespace {

QSettings programSettings() {
    return QSettings(QStringLiteral("movra"), QStringLiteral("movra"));
}

} // namespace

QString QtSettings::value(const QString& key) const {
    return programSettings().value(key).toString();
}

void QtSettings::setValue(const QString& key, const QString& value) {
    programSettings().setValue(key, value);
}

} // namespace movra
