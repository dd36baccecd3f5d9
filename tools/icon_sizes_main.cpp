// movra-icon-sizes PICTURE OUT_DIR SIZE...: writes PICTURE scaled to SIZE x SIZE pixels as
// OUT_DIR/SIZExSIZE/movra.png for each size, for the icon theme's folders.

#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fputs("usage: movra-icon-sizes PICTURE OUT_DIR SIZE...\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "movra-icon-sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QImage scaled =
            picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (size <= 0 || !out.mkpath(folder) ||
            !scaled.save(out.filePath(folder + QStringLiteral("/movra.png")))) {
            std::fprintf(stderr, "movra-icon-sizes: cannot write the %s icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
