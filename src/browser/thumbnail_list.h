#pragma once

#include "browser/thumbnail_sizes.h"
#include "recording/recording.h"
#include "rendering/thumbnail_row.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace movra {

class FileSystem;

// A list shows at most this many thumbnails; its progress box counts to the same number.
inline constexpr int MaxThumbnails = ShownRecordingLimit;

// Where the parts of one thumbnail go, in twips of its canvas (15 to a pixel).
struct ThumbnailGeometry {
    double B = 0;  // canvas width
    double BH = 0; // canvas height
    double W = 0;  // the frame's own width
    double H = 0;  // the frame's own height
    // The frame's rectangle on the canvas, its proportions kept, centred.
    double w = 0;
    double h = 0;
    double offX = 0;
    double offY = 0;
    // Above 160 pixels the icon and the texts grow with the thumbnail (see thumbnailGeometry).
    QPointF iconAt;    // top-left corner of the 240 × 240 trigger icon
    QPointF gTextAt;   // top-left corner of the peak text
    QPointF outerEnd;  // far corner of the outline around the whole canvas
    QRect framePixels; // the frame's rectangle in pixels
};

// The layout of a thumbnail of thumbSize pixels for a frame of framePixels. Up to 160 pixels the
// icon and the texts keep their own size; a larger thumbnail draws them larger by thumbSize / 160,
// and their places with them.
ThumbnailGeometry thumbnailGeometry(int thumbSize, QSize framePixels);

// The peak as a thumbnail writes it: two decimals and "G" ("1.25G", "0.50G").
QString peakGText(double peakG);
// The peak a thumbnail shows: peakGText, or "-.--G" for a recording whose param.ini cannot be
// read.
QString shownPeakText(const Recording& recording);
// What a row says of a recording whose param.ini cannot be read (its tool tip and description).
QString missingSettingsNotice();
// The thumbnail's picture in words, for a screen reader: the trigger's kind and the peak.
QString thumbnailDescription(double peakG, TriggerKind kind);

// Runs once for every entry the build looks at, those without a first frame included, in order,
// on the calling thread: the caller advances its progress box (counting to MaxThumbnails) and
// may let pending events run there.
using ThumbnailProgress = std::function<void()>;

// The rows of a thumbnail list for the recordings, in their order, skipping entries without a
// first frame: each row with the folder's name and the first frame drawn with its running number,
// trigger icon and peak, and the index of its recording in the list; a frame that cannot be
// decoded gives a row without a picture and takes no number. Stops once MaxThumbnails pictures are
// made. nullopt when no recording has a first frame: the list is then left as it is. Frames are
// decoded on worker threads; the rows do not depend on their timing. The running numbers start at
// firstNumber: a later page of a long list goes on counting where the page before it ended.
std::optional<QList<ThumbnailRow>> buildThumbnailRows(FileSystem& files, Recordings recordings,
                                                      int thumbSize,
                                                      const ThumbnailProgress& progress = {},
                                                      int firstNumber = 1);

// The rows the browser's list shows now (its first rowsShown recordings), built again at
// thumbSize, so that the same rows come back at another size. nullopt when the list holds no
// recording.
std::optional<QList<ThumbnailRow>> rowsAtThumbnailSize(FileSystem& files, int thumbSize,
                                                       const Recordings& recordings, int rowsShown,
                                                       const ThumbnailProgress& progress = {},
                                                       int firstNumber = 1);

} // namespace movra
