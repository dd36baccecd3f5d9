/*
 * Pure formatting of a capture date, a timeline slot and a frame index as display text, with no
 * state kept between calls.
 */
#include "recording/recording_texts.h"

#include <QCoreApplication>
#include <cmath>

namespace movra {

QString captureDateText(const QString& captureDateTime) {
    const QString& d = captureDateTime;
    return d.mid(0, 4) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.mid(8, 2) +
           d.mid(10);
}

QString elapsedSecondsText(int slot) {
    // 192 slots span 200 tenths of a second; the trigger lies at 12.0 seconds.
    const double t = slot * 200.0 / 192.0;
    // Rounds to the nearest tenth, halves upward: slot 12 is 12.5 tenths and becomes 13, which
    // reads "-10.7".
    const long long tenths = static_cast<long long>(std::floor(t + 0.5001));
    const long long fromTrigger = tenths - 120;
    // The sign is kept apart because -5 / 10 is 0 and would lose it; -5 tenths must read "-0.5".
    const QString sign = fromTrigger < 0 ? QStringLiteral("-") : QString();
    const long long magnitude = std::llabs(fromTrigger);
    return sign + QString::number(magnitude / 10) + QLatin1Char('.') +
           QString::number(magnitude % 10);
}

QString elapsedTimeText(int slot) {
    return elapsedSecondsText(slot) + QCoreApplication::translate("movra::PanelText", "秒");
}

QString frameNumberText(int frameIndex) {
    // Widened before abs, as the smallest int has no positive int counterpart.
    const QString digits = QString::number(std::abs(static_cast<long long>(frameIndex)));
    const QString padded = digits.rightJustified(3, QLatin1Char('0'));
    return frameIndex < 0 ? QLatin1Char('-') + padded : padded;
}

} // namespace movra
