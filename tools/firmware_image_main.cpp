// movra-firmware-image FILE VERSION: writes the firmware image that is delivered with the viewer
// (MainBoot.bin beside the program and in its installed data folder). The build runs it; the
// bytes are those of the sample card's delivered image of the same version.

#include "firmware_image.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 3 || std::strlen(argv[2]) != 4) {
        std::fputs("usage: movra-firmware-image FILE VERSION   (VERSION has four characters, "
                   "such as 1.05)\n",
                   stderr);
        return 2;
    }
    const QByteArray image = movra::samplecard::firmwareImageBytes(
        QByteArray(argv[2]), movra::samplecard::DeliveredImageSeed);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        std::fprintf(stderr, "movra-firmware-image: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
