#pragma once

#include <QByteArray>
#include <QtGlobal>

// The firmware images the program is delivered with and the sample card carries. Written by the
// build's movra-firmware-image and by the sample card; needs nothing but Qt Core.
namespace movra::samplecard {

// The seed of the sample card; the delivered image is made from the next one.
inline constexpr quint32 DefaultSeed = 2008;
inline constexpr quint32 DeliveredImageSeed = DefaultSeed + 1;

// A firmware image: "DriveRec", eight zero bytes, the four-character version, then payloadBytes
// of seeded filler.
QByteArray firmwareImageBytes(const QByteArray& version, quint32 seed, int payloadBytes = 24576);

} // namespace movra::samplecard
