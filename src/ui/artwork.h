#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures of the player window, painted at run time so that they are crisp at any size
// and pixel ratio. One style throughout: dark navy, rounded faces with a soft gradient, white
// glyphs; a pressed face is darker and its glyph sits one pixel lower.
class QPainter;

namespace movra::artwork {

// The one font of the pictures, at a pixel size: crisp at every scale.
QFont uiFont(qreal pixelSize, int weight = QFont::Bold);
// Antialiased lines, text and scaled pictures.
void smooth(QPainter& painter);

// The information panel and the graph strip.
QColor panelNavy();
// The player window's colours: dark slate, light text.
QPalette playerPalette();

// The four traces of the G graph, in the order of their toggles.
enum class GraphTrace { Composite, UpDown, FrontBack, LeftRight };
QColor traceColour(GraphTrace trace);
// "合成", "上下", "前後", "左右".
QString traceName(GraphTrace trace);

QPixmap playFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap pauseFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap stopFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap backFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap forwardFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap replayFace(QSize size, bool pressed, qreal pixelRatio = 1);
QPixmap nextFace(QSize size, bool pressed, qreal pixelRatio = 1);

// The transport faces under the names the player's logic uses for them.
struct TransportFaces {
    QPixmap Image1;  // pause
    QPixmap Image2;  // play
    QPixmap Image3;  // stop
    QPixmap Image4;  // stop, pressed
    QPixmap Image5;  // play, pressed
    QPixmap Image6;  // pause, pressed
    QPixmap Image9;  // one frame forward
    QPixmap Image10; // one frame forward, pressed
    QPixmap Image11; // one frame back
    QPixmap Image12; // one frame back, pressed
    QPixmap Image13; // replay, pressed
    QPixmap Image14; // replay
    QPixmap Image15; // next recording, pressed
    QPixmap Image16; // next recording
};
TransportFaces transportFaces(QSize size, qreal pixelRatio = 1);

// A graph toggle: a pill with the trace's name, in the trace's colour when on, grey when off.
QPixmap toggleFace(GraphTrace trace, bool on, QSize size, qreal pixelRatio = 1);

// The toggle faces under their names: Image21 to Image24 off and Image25 to Image28 on, each
// group in the order composite, up-down, front-back, left-right.
struct ToggleFaces {
    QPixmap Image21, Image22, Image23, Image24, Image25, Image26, Image27, Image28;
};
ToggleFaces toggleFaces(QSize size, qreal pixelRatio = 1);

// The trigger marks under the time axis.
QPixmap shockMark(QSize size, qreal pixelRatio = 1);
QPixmap switchMark(QSize size, qreal pixelRatio = 1);

// Skins fill a picture box whole, so they come as opaque images at the box's pixel size.
QImage panelSkin(QSize size);
QImage trackSkin(QSize size);
QPixmap sliderKnob(QSize size, qreal pixelRatio = 1);

QPixmap folderButtonFace(QSize size, const QString& text, bool pressed, qreal pixelRatio = 1);

// What the frame view shows before the first frame: the wordmark over a camera and a G trace.
QPixmap titlePicture(QSize size, qreal pixelRatio = 1);

} // namespace movra::artwork

// The browser window's pictures, in the same style.
namespace movra::artwork {

// A toolbar button's picture (ImageList2), chosen by the button's key: t_SD, t_OPEN, t_ALL,
// t_DESK, t_TOOL, t_ZOOM, t_SORT, t_EXIT. Any other key gives a plain face.
QPixmap toolbarPicture(const QString& key, QSize size, qreal pixelRatio = 1);

// Drive1's entries: a fixed disk, or a removable card.
QPixmap driveIcon(bool removable, QSize size, qreal pixelRatio = 1);
// Dir1's entries: open for the folder shown and the folders above it, closed for its
// sub-folders.
QPixmap folderIcon(bool open, QSize size, qreal pixelRatio = 1);

// The splitter bar mSEP: grey while it is dragged; the grip drawn over its middle.
QColor splitterDragColour();
QPixmap splitterGrip(QSize size, qreal pixelRatio = 1);

} // namespace movra::artwork
