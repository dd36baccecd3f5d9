#pragma once

// Pictures of the windows for people to look at: saved only when MOVRA_TEST_SHOTS names a
// folder.

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace movra::fixtures {

// Whether the run asks for pictures; a test that only makes one skips itself without.
inline bool shotsWanted() {
    return !qEnvironmentVariable("MOVRA_TEST_SHOTS").isEmpty();
}

// The file a picture of that name goes to, its folder made; empty when none are wanted.
inline QString shotPath(const QString& name) {
    const QString folder = qEnvironmentVariable("MOVRA_TEST_SHOTS");
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Saves the picture (a widget's grab(), say) under that name; true when it is saved or none are
// wanted.
inline bool saveShot(const QImage& shot, const QString& name) {
    const QString path = shotPath(name);
    return path.isEmpty() || shot.save(path);
}
inline bool saveShot(const QPixmap& shot, const QString& name) {
    const QString path = shotPath(name);
    return path.isEmpty() || shot.save(path);
}

} // namespace movra::fixtures
