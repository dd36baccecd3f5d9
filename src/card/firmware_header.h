#pragma once

#include <QByteArray>
#include <QString>

namespace movra {

// The version of an image that is missing, unreadable or not a camera image.
inline constexpr QLatin1StringView NoFirmwareVersion{"0.00"};

// The bytes of an image's header: the "DriveRec" tag, eight bytes, the four version characters.
inline constexpr int FirmwareHeaderSize = 20;

// The four version characters of an image whose first bytes are header (bytes 16 to 19 after
// the "DriveRec" tag), or "0.00" when it does not start with the tag or is too short to hold a
// version. Bytes past the header do not count.
QString firmwareVersionOf(const QByteArray& header);

} // namespace movra
