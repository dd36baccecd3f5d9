#pragma once

#include "state/graph_curves.h"
#include "widgets/toolbar_command.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>

// The pictures of the player window, painted at run time so that they are crisp at any size
// and pixel ratio. One style throughout: dark navy, rounded faces with a soft gradient, white
// glyphs; a pressed face is darker and its glyph sits one pixel lower.
class QPainter;

namespace movra::artwork {

// How a drawn G trace looks: calm waves (two sines of the given heights and frequencies) and a
// jolt at 60 % of the band, joltWidth wide, ringing at the given frequency.
struct TraceShape {
    int steps;
    qreal calmA, waveA, calmB, waveB;
    qreal joltWidth, ringing;
};
// A G trace across band, as the graph strip shows one, for the windows' pictures.
QPainterPath calmTraceWithJolt(const QRectF& band, qreal phase, qreal jolt,
                               const TraceShape& shape);

// The window font's family at a pixel size, for the pictures: crisp at every scale.
QFont uiFont(qreal pixelSize, int weight = QFont::Bold);
// Antialiased lines, text and scaled pictures.
void smooth(QPainter& painter);
// A fill that runs from top at area's top edge to bottom at its bottom edge.
QLinearGradient downward(const QRectF& area, const QColor& top, const QColor& bottom);
// The same, through middle halfway down.
QLinearGradient downward(const QRectF& area, const QColor& top, const QColor& middle,
                         const QColor& bottom);
// A picture of size (in device-independent pixels) at the pixel ratio, filled with fill.
QPixmap blankPicture(QSize size, qreal pixelRatio, const QColor& fill = Qt::transparent);

// The information panel and the graph strip.
QColor panelNavy();
// The player window's colours: dark slate, light text.
QPalette playerPalette();

QPixmap playFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap pauseFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap stopFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap backFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap forwardFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap replayFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap nextFace(QSize size, bool pressed, qreal pixelRatio = 1);

// A button's two faces: at rest and held down.
struct ButtonFaces {
    QPixmap normal;
    QPixmap pressed;
};

// The faces of the transport buttons; the play button shows play or pause.
struct TransportFaces {
    ButtonFaces play;
    ButtonFaces pause;
    ButtonFaces stop;
    ButtonFaces stepBack;
    ButtonFaces stepForward;
    ButtonFaces nextRecording;
    ButtonFaces replay;
};
TransportFaces transportFaces(QSize size, qreal pixelRatio = 1);

// A curve toggle: a pill with the curve's name. Lit, it is filled with the curve's own colour
// (curveColour), a gloss over its upper half and the colour unmixed below; dark, it is grey.
QPixmap toggleFace(GraphCurve curve, bool on, QSize size, qreal pixelRatio = 1);

// Every curve's toggle faces, lit and dark.
struct ToggleFaces {
    std::array<QPixmap, GraphCurveCount> lit;
    std::array<QPixmap, GraphCurveCount> dark;

    const QPixmap& face(GraphCurve curve, bool on) const {
        return (on ? lit : dark)[curveIndex(curve)];
    }
};
ToggleFaces toggleFaces(QSize size, qreal pixelRatio = 1);

// The trigger marks under the time axis (see rendering/marks.h).
QPixmap shockMark(QSize size, qreal pixelRatio = 1);
QPixmap switchMark(QSize size, qreal pixelRatio = 1);

// Skins fill a picture box whole, so they come as opaque images at the box's size and pixel
// ratio.
QImage panelSkin(QSize size, qreal pixelRatio = 1);
QImage trackSkin(QSize size, qreal pixelRatio = 1);
QPixmap sliderKnob(QSize size, qreal pixelRatio = 1);

QPixmap folderButtonFace(QSize size, const QString& text, bool pressed, qreal pixelRatio = 1);

// What the frame view shows before the first frame: the wordmark over a camera and a G trace.
QPixmap titlePicture(QSize size, qreal pixelRatio = 1);

} // namespace movra::artwork

// The browser window's pictures, in the same style.
namespace movra::artwork {

// The picture of the toolbar button that gives command.
QPixmap toolbarPicture(ToolbarCommand command, QSize size, qreal pixelRatio = 1);

// The drive list's entries: a fixed disk, or a removable card.
QPixmap driveIcon(bool removable, QSize size, qreal pixelRatio = 1);
// The folder list's entries: open for the folder shown and the folders above it, closed for its
// sub-folders.
QPixmap folderIcon(bool open, QSize size, qreal pixelRatio = 1);

// The splitter bar between the browser's lists: grey while it is dragged; the grip drawn over its
// middle.
QColor splitterDragColour();
QPixmap splitterGrip(QSize size, qreal pixelRatio = 1);

} // namespace movra::artwork
