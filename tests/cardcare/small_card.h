#pragma once

// A small card for the card check and backup tests: recordings of a few plain frames, ten a
// second, with a param.ini, a setup.dat and a firmware image as the camera leaves them.

#include "support/recording_builder.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <functional>

namespace movra::fixtures {

inline constexpr int SmallRecordingFrames = 12;

// The capture time of frame k: 100 ms apart from 2008-02-07 07:30:25 on.
inline QByteArray smallCaptureTime(int k, int shiftSeconds = 0) {
    const QDateTime start(QDate(2008, 2, 7), QTime(7, 30, 25), Qt::UTC);
    return start.addMSecs(100LL * (k - 1) + 1000LL * shiftSeconds)
        .toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
        .toLatin1();
}

inline RecordingSpec smallRecordingSpec() {
    RecordingSpec spec;
    spec.frameCount = SmallRecordingFrames;
    spec.paramIni = ParamIni{.triggerFrame = 6};
    spec.exifOfFrame = [](int k) {
        ExifOptions exif;
        exif.captureTime = smallCaptureTime(k);
        return exif;
    };
    return spec;
}

inline QByteArray goodSetupDat() {
    QByteArray bytes("\x07\x07\x00\x02\x00\x00\x00\x08\x05\x0a\x09\x00\x00", 13);
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    return bytes + char(sum % 256);
}

inline QByteArray goodFirmware() {
    return QByteArray("DriveRec") + QByteArray(8, '\0') + "1.00" + QByteArray(200, '\x5a');
}

inline QString recordFolderOf(const QString& root) {
    return QDir(root).filePath(QStringLiteral("VX350/record"));
}

// Writes a card of count clean recordings named 20080207_0730NN; returns the record folder.
inline QString writeSmallCard(const QString& root, int count = 3) {
    const QString record = recordFolderOf(root);
    for (int i = 0; i < count; ++i)
        writeRecording(QDir(record).filePath(
                           QStringLiteral("20080207_0730%1").arg(i, 2, 10, QLatin1Char('0'))),
                       smallRecordingSpec());
    writeFile(QDir(root).filePath(QStringLiteral("VX350/setup/setup.dat")), goodSetupDat());
    writeFile(QDir(root).filePath(QStringLiteral("VX350/Mainprg/MainBoot.bin")), goodFirmware());
    return record;
}

} // namespace movra::fixtures
