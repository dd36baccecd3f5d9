/*
 * Writes recording folders to the real disk for tests: numbered frame files, an optional param.ini
 * and the files that other systems leave behind. writeRecording works out the frame numbers, gets
 * the bytes of each from frameBytes and names them with frameName, which paramIniBytes also uses,
 * so the trigger line matches a file name. addFilesOfOtherSystems works on what is already in the
 * folder and so comes after writeRecording.
 */
#include "support/recording_builder.h"

#include <QDir>

namespace movra::fixtures {

QByteArray paramIniBytes(const ParamIni& ini) {
    const QByteArray end = ini.lineEnd;
    QByteArray text;
    text += "[param]" + end;
    text += "trigger=" + frameName(ini.triggerFrame).toLatin1() + end;
    text += "event=" + ini.kind + end;
    // Two decimals whatever the value: 1.2 is written as "1.20".
    text += "g1=" + QByteArray::number(ini.g1, 'f', 2) + end;
    text += "g2=" + QByteArray::number(ini.g2, 'f', 2) + end;
    text += "g3=" + QByteArray::number(ini.g3, 'f', 2) + end;
    return text;
}

QString folderOfFrame(const QString& framePath) {
    // A path without '/' gives an empty string, as lastIndexOf returns -1 and left then takes 0
    // characters.
    return framePath.left(framePath.lastIndexOf(QLatin1Char('/')) + 1);
}

// Three digits are the minimum, not a limit: 7 gives djpeg007.jpg and 1000 gives djpeg1000.jpg.
QString frameName(int k) {
    return QStringLiteral("djpeg%1.jpg").arg(k, 3, 10, QLatin1Char('0'));
}

namespace {

QByteArray frameBytes(const RecordingSpec& spec, int k, const QByteArray& sharedJpeg) {
    const ExifOptions exif = spec.exifOfFrame ? spec.exifOfFrame(k) : ExifOptions{};
    if (spec.pictureOfFrame)
        return buildFrame(spec.pictureOfFrame(k), exif, spec.quality);
    return buildFrameFromJpeg(sharedJpeg, exif);
}

} // namespace

QString writeRecording(const QString& folder, const RecordingSpec& spec) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    // Without a picture per frame, the plain picture is encoded once and only the EXIF block
    // differs from frame to frame.
    const QByteArray sharedJpeg =
        spec.pictureOfFrame ? QByteArray() : encodeJpeg(testPicture(), spec.quality);

    QList<int> numbers;
    for (int k = 1; k <= spec.frameCount; ++k) {
        if (!spec.missing.contains(k))
            numbers.append(k);
    }
    // Added after the filter, so a number that is also in missing is still written.
    numbers.append(spec.extraNumbers);
    for (const int k : numbers) {
        const QByteArray bytes =
            spec.empty.contains(k) ? QByteArray() : frameBytes(spec, k, sharedJpeg);
        writeFile(dir.filePath(frameName(k)), bytes);
    }
    if (spec.thumbsDb)
        writeFile(dir.filePath(QStringLiteral("Thumbs.db")), QByteArray(64, '\x01'));
    // Raw bytes win over paramIni. As paramIni is set by default, a folder without param.ini needs
    // it reset.
    if (spec.rawParamIni)
        writeFile(dir.filePath(QStringLiteral("param.ini")), *spec.rawParamIni);
    else if (spec.paramIni)
        writeFile(dir.filePath(QStringLiteral("param.ini")), paramIniBytes(*spec.paramIni));
    return dir.filePath(frameName(1));
}

void addFilesOfOtherSystems(const QString& folder) {
    const QDir dir(folder);
    // The AppleDouble header ("Mac OS X" and its entry table) of a file's extended attributes.
    QByteArray appleDouble("\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        ", 24);
    appleDouble.append(QByteArray(4096 - appleDouble.size(), '\0'));
    // The names are listed once before the loop, so the "._" files made here get no companions of
    // their own, nor do the files written below.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        writeFile(dir.filePath(QStringLiteral("._") + name), appleDouble);
    QByteArray dsStore("\x00\x00\x00\x01Bud1", 8);
    dsStore.append(QByteArray(6144 - dsStore.size(), '\0'));
    writeFile(dir.filePath(QStringLiteral(".DS_Store")), dsStore);
    writeFile(dir.filePath(QStringLiteral("desktop.ini")),
              "[.ShellClassInfo]\r\nIconResource=C:\\Windows\\System32\\imageres.dll,-3\r\n");
    // The header of a compound file, as Thumbs.db starts.
    QByteArray thumbs("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);
    thumbs.append(QByteArray(512 - thumbs.size(), '\0'));
    writeFile(dir.filePath(QStringLiteral("Thumbs.db")), thumbs);
}

} // namespace movra::fixtures
