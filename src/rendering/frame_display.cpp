#include "rendering/frame_display.h"

#include "platform/file_service.h"
#include "platform/logging.h"
#include "rendering/design_font.h"
#include "rendering/frame_scaler.h"
#include "rendering/picture_box.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace movra {

namespace {

// The frame view when a frame has no picture: darker than any picture, but not black, which a
// frame at night can be.
const QColor NoPictureBackground(0x1c, 0x1f, 0x26);
const QColor NoPictureText(0xc4, 0xca, 0xd6);

// The view's area in its device-independent pixels, which its painter takes.
QRect viewArea(const QImage& view) {
    return {QPoint(0, 0), view.deviceIndependentSize().toSize()};
}

// Fills every pixel of image outside keep (which lies inside it) with colour.
void fillOutside(QImage& image, const QRect& keep, QRgb colour) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        if (keep.isEmpty() || y < keep.top() || y > keep.bottom()) {
            fillPixels(row, width, colour);
            continue;
        }
        fillPixels(row, keep.left(), colour);
        fillPixels(row + keep.right() + 1, width - keep.right() - 1, colour);
    }
}

// A small note in the frame view's lower left corner, on a dark plate that any picture shows.
void drawIncompleteNote(QImage& view) {
    QPainter painter(&view);
    const int height = viewArea(view).height();
    QFont font(designFontFamily());
    font.setPixelSize(std::max(height / 28, 8));
    painter.setFont(font);
    const QString note = FrameDisplay::incompleteNote();
    const QFontMetrics metrics(font);
    const int margin = metrics.height() / 3;
    const QRect plate(margin, height - metrics.height() - 3 * margin,
                      metrics.horizontalAdvance(note) + 2 * margin, metrics.height() + 2 * margin);
    painter.fillRect(plate, NoPictureBackground);
    painter.setPen(NoPictureText);
    painter.drawText(plate, Qt::AlignCenter, note);
}

} // namespace

void adjustBrightness(QImage& image, int level) {
    if (level == 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        shiftPixels(row, row, image.width(), level);
    }
}

FrameDisplay::FrameDisplay(PictureBox& frameView, FileSystem& files)
    : frameView_(frameView)
    , files_(files) {}

ShownFrame FrameDisplay::show(const QString& path, int brightLevel) {
    if (path.isEmpty())
        return {false, FileError::NotFound};
    QByteArray bytes;
    std::int64_t size = 0;
    if (const FileError error = files_.read(path, 0, MaxPictureFileBytes, bytes, size);
        error != FileError::None) {
        qCDebug(lcCard) << "cannot read frame" << path << "error" << static_cast<int>(error);
        return {false, error};
    }
    DecodedPicture decoded = decoder_.decodePicture(bytes);
    if (decoded.image.isNull()) {
        qCDebug(lcCard) << "cannot decode frame" << path << "of" << bytes.size() << "bytes";
        return {false, FileError::None};
    }
    lastFrame_ = std::move(decoded.image);
    if (lastFrame_.format() != QImage::Format_RGB32)
        lastFrame_ = lastFrame_.convertToFormat(QImage::Format_RGB32);
    brightLevel_ = brightLevel;
    incomplete_ = decoded.incomplete;
    showing_ = Showing::Picture;
    drawPicture();
    return {true, FileError::None, decoded.incomplete};
}

QString FrameDisplay::incompleteNote() {
    return QCoreApplication::translate("movra::FrameDisplay", "画像の一部が欠けています");
}

void FrameDisplay::showNoPicture(const QString& frameNumber) {
    lastFrame_ = QImage();
    noPictureNumber_ = frameNumber;
    showing_ = Showing::NoPicture;
    drawNoPicture();
}

void FrameDisplay::redraw() {
    switch (showing_) {
    case Showing::Picture:
        drawPicture();
        break;
    case Showing::NoPicture:
        drawNoPicture();
        break;
    case Showing::Nothing:
        break;
    }
}

void FrameDisplay::zoom(const FrameZoomRequest& request) {
    zoom_.apply(request);
    if (showing_ == Showing::Picture)
        drawPicture();
}

void FrameDisplay::drawPicture() {
    const double ratio = frameView_.pixelRatio();
    zoom_.setView(QSizeF(frameView_.widthPixels(), frameView_.heightPixels()));
    zoom_.setPixelRatio(ratio);
    zoom_.setPicture(QSizeF(lastFrame_.size()));
    // The picture is scaled straight to the view's device pixels. At one frame pixel to a device
    // pixel it lies on whole pixels, so that every pixel is the frame's own.
    const QRectF picture = zoom_.pictureRect();
    QRectF target(picture.topLeft() * ratio, picture.size() * ratio);
    if (zoom_.oneToOne())
        target = QRectF(QPointF(std::round(target.x()), std::round(target.y())),
                        QSizeF(lastFrame_.size()));
    frameView_.paintPixels([&](QImage& view) {
        // The view pixels whose middles the picture covers.
        const QRect covered = QRect(QPoint(static_cast<int>(std::lround(target.left())),
                                           static_cast<int>(std::lround(target.top()))),
                                    QPoint(static_cast<int>(std::lround(target.right())) - 1,
                                           static_cast<int>(std::lround(target.bottom())) - 1))
                                  .intersected(view.rect());
        // The margins are black still when the last picture covered the same pixels and
        // nothing drew on the view since.
        if (frameView_.revision() != blackMargins_.revision || covered != blackMargins_.around)
            fillOutside(view, covered, qRgb(0, 0, 0));
        blackMargins_.around = covered;
        if (!covered.isEmpty()) {
            // The part of the frame those pixels show, in frame pixels.
            const double perPixelX = lastFrame_.width() / target.width();
            const double perPixelY = lastFrame_.height() / target.height();
            const QRectF from((covered.x() - target.x()) * perPixelX,
                              (covered.y() - target.y()) * perPixelY, covered.width() * perPixelX,
                              covered.height() * perPixelY);
            scaleBilinear(lastFrame_, from, view, covered, brightLevel_);
        }
        if (incomplete_)
            drawIncompleteNote(view);
    });
    // The note lies over the margin on a narrow view.
    blackMargins_.revision = incomplete_ ? NoRevision : frameView_.revision();
}

void FrameDisplay::drawNoPicture() {
    frameView_.paintPixels([&](QImage& view) {
        QPainter painter(&view);
        const QRect area = viewArea(view);
        painter.fillRect(area, NoPictureBackground);
        painter.setPen(NoPictureText);
        QFont font(designFontFamily());
        font.setBold(true);
        font.setPixelSize(std::max(area.height() / 14, 8));
        painter.setFont(font);
        const int middle = area.height() / 2;
        painter.drawText(QRect(0, 0, area.width(), middle), Qt::AlignHCenter | Qt::AlignBottom,
                         QCoreApplication::translate("movra::FrameDisplay", "画像がありません"));
        font.setBold(false);
        font.setPixelSize(std::max(area.height() / 20, 8));
        painter.setFont(font);
        painter.drawText(QRect(0, middle + area.height() / 40, area.width(), middle),
                         Qt::AlignHCenter | Qt::AlignTop,
                         QCoreApplication::translate("movra::FrameDisplay", "画像番号 %1")
                             .arg(noPictureNumber_));
    });
}

} // namespace movra
