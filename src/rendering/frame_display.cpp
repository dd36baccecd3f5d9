#include "rendering/frame_display.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/file_service.h"
#include "platform/logging.h"
#include "rendering/design_font.h"
#include "rendering/picture_box.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegion>

namespace movra {

namespace {

// The frame view when a frame has no picture: darker than any picture, but not black, which a
// frame at night can be.
const QColor NoPictureBackground(0x1c, 0x1f, 0x26);
const QColor NoPictureText(0xc4, 0xca, 0xd6);

// Writes n pixels of from to to with level added to their three colour bytes, saturating; the
// fourth byte stays. from and to may be the same pixels.
void shiftPixels(const std::uint32_t* from, std::uint32_t* to, qsizetype n, int level) {
    const auto magnitude = static_cast<std::uint32_t>(std::min(std::abs(level), 255));
    const bool brighten = level > 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const std::uint32_t lane = magnitude | (magnitude << 8) | (magnitude << 16);
    const __m128i shift = _mm_set1_epi32(static_cast<int>(lane));
    for (; i + 4 <= n; i += 4) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         brighten ? _mm_adds_epu8(value, shift) : _mm_subs_epu8(value, shift));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t pixel = from[i];
        std::uint32_t result = pixel & 0xff000000u;
        for (int channel = 0; channel < 3; ++channel) {
            const int value = static_cast<int>((pixel >> (8 * channel)) & 0xff);
            const int shifted = std::clamp(value + level, 0, 255);
            result |= static_cast<std::uint32_t>(shifted) << (8 * channel);
        }
        to[i] = result;
    }
}

// The view's area in its device-independent pixels, which its painter takes.
QRect viewArea(const QImage& view) {
    return {QPoint(0, 0), view.deviceIndependentSize().toSize()};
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
    shiftedCurrent_ = false;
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
    shifted_ = QImage();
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

const QImage& FrameDisplay::shiftedFrame() {
    if (brightLevel_ == 0)
        return lastFrame_;
    if (!shiftedCurrent_) {
        // Shifted on the way into the copy: one pass over the pixels.
        if (shifted_.size() != lastFrame_.size())
            shifted_ = QImage(lastFrame_.size(), QImage::Format_RGB32);
        for (int y = 0; y < lastFrame_.height(); ++y)
            shiftPixels(reinterpret_cast<const std::uint32_t*>(lastFrame_.constScanLine(y)),
                        reinterpret_cast<std::uint32_t*>(shifted_.scanLine(y)), lastFrame_.width(),
                        brightLevel_);
        shiftedCurrent_ = true;
    }
    return shifted_;
}

void FrameDisplay::drawPicture() {
    zoom_.setView(QSizeF(frameView_.widthPixels(), frameView_.heightPixels()));
    zoom_.setPixelRatio(frameView_.pixelRatio());
    zoom_.setPicture(QSizeF(lastFrame_.size()));
    const QImage& picture = shiftedFrame();
    // The picture is scaled straight to the view's device pixels. One frame pixel to a device
    // pixel, on whole pixels, needs no blending; any other scale is smoothed.
    QRectF target = zoom_.pictureRect();
    const bool oneToOne = zoom_.oneToOne();
    if (oneToOne) {
        const double ratio = frameView_.pixelRatio();
        target =
            QRectF(QPointF(std::round(target.x() * ratio), std::round(target.y() * ratio)) / ratio,
                   QSizeF(picture.size()) / ratio);
    }
    frameView_.paintPixels([&](QImage& view) {
        QPainter painter(&view);
        // Only the margins are filled: the picture covers the rest.
        QRegion margins(viewArea(view));
        margins -= target.toAlignedRect().adjusted(1, 1, -1, -1);
        for (const QRect& margin : margins)
            painter.fillRect(margin, Qt::black);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !oneToOne);
        painter.drawImage(target, picture);
        painter.end();
        if (incomplete_)
            drawIncompleteNote(view);
    });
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
