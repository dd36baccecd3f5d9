#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace movra {

class PictureBox;
class ReadCache;

// True for an existing file; false for "", wildcards, folders and missing paths.
bool FileExists(const QString& path);
// The same answer, through the cache of a long operation when there is one.
bool FileExists(const QString& path, ReadCache* cache);

inline const QColor LoadingProgressColour(192, 0, 0);

// Adds one to done and draws "NN%" with a bar for done out of total into the progress box.
void ShowProgress(PictureBox& box, std::int16_t& done, std::int16_t total, const QColor& colour);

} // namespace movra
