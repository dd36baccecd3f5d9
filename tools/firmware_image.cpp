/*
 * Builds a firmware image whose filler comes from std::mt19937, a generator the C++ standard
 * fixes, so equal arguments give equal bytes everywhere.
 */
#include "firmware_image.h"

#include <random>

namespace movra::samplecard {

QByteArray firmwareImageBytes(const QByteArray& version, quint32 seed, int payloadBytes) {
    QByteArray image("DriveRec");
    image.append(8, '\0');
    // "1.1" becomes "1.10" and a longer text is cut, which keeps the header at 20 bytes.
    image.append(version.left(4).leftJustified(4, '0'));
    std::mt19937 engine(seed);
    for (int i = 0; i < payloadBytes; ++i)
        image.append(static_cast<char>(engine() >> 24));
    return image;
}

} // namespace movra::samplecard
