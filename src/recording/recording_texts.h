#pragma once

#include <QString>

namespace movra {

// "2008:02:07 07:30:25" → "2008/02/07 07:30:25".
QString captureDateText(const QString& captureDateTime);
// Seconds from the trigger for a timeline slot, "0.0秒" style.
QString elapsedTimeText(int slot);
// Seconds from the trigger without the unit: "-11.9".
QString elapsedSecondsText(int slot);
// "007".
QString frameNumberText(int frameIndex);

} // namespace movra
