#include "recording/file_helpers.h"

#include "platform/picture_box.h"
#include "recording/read_cache.h"

#include <QFile>
#include <cmath>
#include <sys/stat.h>

namespace movra {

namespace {

bool isPlainPath(const QString& path) {
    return !path.isEmpty() && !path.contains(QLatin1Char('*')) && !path.contains(QLatin1Char('?'));
}

} // namespace

bool FileExists(const QString& path, ReadCache* cache) {
    if (cache == nullptr)
        return FileExists(path);
    return isPlainPath(path) && cache->probe(path).exists;
}

bool FileExists(const QString& path) {
    if (!isPlainPath(path))
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return !S_ISDIR(st.st_mode);
}

void ShowProgress(PictureBox& box, std::int16_t& done, std::int16_t total, const QColor& colour) {
    done = static_cast<std::int16_t>(done + 1);
    // With nothing to count there is no percentage: the box is only cleared.
    const bool hasTotal = total != 0;
    const double percent =
        hasTotal ? std::floor(static_cast<double>(done) / total * 100 + 0.5001) : 0;
    if (percent > 100)
        return;
    const QString text =
        hasTotal ? QString::number(static_cast<long long>(percent)) + QLatin1Char('%') : QString();

    box.cls();
    box.setCurrentPosition(box.scaleWidth() / 2 - (box.textWidth(text) - 200) / 2,
                           box.scaleHeight() / 2 - box.textHeight(text) / 2);
    box.setDrawMode(PictureBox::DrawMode::Copy);
    if (!text.isEmpty())
        box.print(text);
    box.setDrawMode(PictureBox::DrawMode::MergeNot);
    if (percent > 0)
        box.fillBox({0, 0}, {percent * box.scaleWidth() / 100, box.scaleHeight()}, colour);
    box.setDrawMode(PictureBox::DrawMode::Copy);
}

} // namespace movra
