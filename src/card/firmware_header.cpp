/*
 * Recognises a camera image by the tag at its start and takes the version text from a fixed place
 * further on, with "0.00" for whatever does not qualify.
 */
#include "card/firmware_header.h"

namespace movra {

using namespace Qt::StringLiterals;

namespace {

// The tag "DriveRec" as four little-endian words written in hexadecimal and joined.
const QString TagWords = u"7244766952656365"_s;
constexpr qsizetype TagLength = 8;
constexpr qsizetype VersionOffset = 16;
constexpr qsizetype VersionLength = 4;

bool hasTag(const QByteArray& header) {
    if (header.size() < TagLength)
        return false;
    QString words;
    for (qsizetype i = 0; i < TagLength; i += 2) {
        const unsigned word = static_cast<unsigned char>(header[i]) |
                              (unsigned(static_cast<unsigned char>(header[i + 1])) << 8);
        // Words are not zero-padded, yet nothing else can match: the tag needs 16 digits and each
        // word gives at most four. "Dr" is 0x44, 0x72 and becomes 7244.
        words += QString::number(word, 16).toUpper();
    }
    return words == TagWords;
}

} // namespace

QString firmwareVersionOf(const QByteArray& header) {
    if (!hasTag(header) || header.size() < VersionOffset + VersionLength)
        return NoFirmwareVersion.toString();
    return QString::fromLatin1(header.mid(VersionOffset, VersionLength));
}

} // namespace movra
