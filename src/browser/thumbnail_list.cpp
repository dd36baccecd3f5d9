#include "browser/thumbnail_list.h"

#include "ordering/recording_filter.h"
#include "platform/logging.h"
#include "recording/frame_info.h"
#include "recording/numbers.h"
#include "recording/read_cache.h"
#include "rendering/design_font.h"
#include "rendering/marks.h"
#include "rendering/picture_box.h"
#include "rendering/picture_decoder.h"
#include "rendering/twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <future>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>
#include <vector>

namespace movra {

namespace {

constexpr double IconTwips = 240;
constexpr double IconLeft = 20;
constexpr double IconLift = 260; // from the bottom of the frame's box to the icon's top
constexpr double GTextInsetX = 500;
constexpr double GTextLift = 180;
constexpr double OuterInset = 10;

// 9 points: 180 twips.
constexpr int CanvasFontPixels = 9 * 20 / TwipsPerPixel;
// Thumbnails up to this size draw the marks (number, icon, peak) at their own size; larger ones
// draw them larger in proportion, so that they keep their weight on a big picture.
constexpr int MarksGrowAbove = 160;
// Japanese Gothic UI fonts put the baseline about 0.88 em below the top of the text cell. Noto
// Sans CJK's own ascent (1.16 em) leaves room for accents that would push the peak off the bottom
// of a 64-pixel thumbnail, so the text is placed by the em box instead.
constexpr double CanvasFontAscentEm = 0.88;
// Narrows the font a little so that a peak such as "1.25G" ends inside the outline at 64 pixels.
constexpr int CanvasFontStretch = 90;

// The classic button-face grey behind the switch icon.
const QColor ButtonFaceColour(0xf0, 0xf0, 0xf0);

// How much larger than their own size the marks of a thumbnail of thumbSize are drawn.
double markScale(int thumbSize) {
    return std::max(1.0, static_cast<double>(thumbSize) / MarksGrowAbove);
}

QPoint pixelsOf(QPointF twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y())};
}

QRect pixelRectOf(double left, double top, double width, double height) {
    return twipsEdgesToPixels(TwipsBox{left, top, width, height}, 1);
}

// ---- decoding ------------------------------------------------------------------------------

struct DecodedFrame {
    bool ok = false;
    ThumbnailGeometry geometry;
    QImage picture; // already at the size of geometry.framePixels
};

QImage fitTo(QImage image, QSize size) {
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Decodes a frame at no more than the size its thumbnail needs.
class ScaledDecoder {
public:
    explicit ScaledDecoder(FileSystem& files)
        : files_(files) {}

    DecodedFrame decode(const QString& path, int thumbSize) const {
        const auto bytes = readFileStart(files_, path, MaxPictureFileBytes);
        const auto header = bytes ? decoder_.readHeader(*bytes) : std::optional<PictureHeader>();
        if (!header) {
            qCDebug(lcCard) << "thumbnail without picture: no picture header in" << path;
            return {};
        }
        const ThumbnailGeometry geometry = thumbnailGeometry(thumbSize, header->size);
        const QSize target = geometry.framePixels.size();
        QImage image = decoder_.decode(*bytes, target);
        if (image.isNull()) {
            qCDebug(lcCard) << "thumbnail without picture: cannot decode" << path;
            return {};
        }
        return DecodedFrame{true, geometry, fitTo(std::move(image), target)};
    }

private:
    FileSystem& files_;
    PictureDecoder decoder_;
};

// Decodes the frames of a list ahead of the row loop: worker threads take the frames in order,
// and the calling thread joins in whenever it has to wait, so a row never waits on a frame that
// nobody has started. Each frame is decoded once; the rows only ever read them in order.
class FrameQueue {
public:
    FrameQueue(FileSystem& files, QList<QString> paths, int thumbSize)
        : files_(files)
        , ownDecoder_(files)
        , paths_(std::move(paths))
        , thumbSize_(thumbSize)
        , promises_(static_cast<size_t>(paths_.size())) {
        futures_.reserve(promises_.size());
        for (auto& promise : promises_)
            futures_.push_back(promise.get_future());
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const auto helpers = std::min<qsizetype>(cores - 1, paths_.size() - 1);
        try {
            for (qsizetype i = 0; i < helpers; ++i)
                workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // No more threads: the calling thread decodes what the others do not.
        }
    }
    ~FrameQueue() {
        stop_ = true;
        for (std::thread& worker : workers_)
            worker.join();
    }
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    DecodedFrame take(qsizetype k) {
        while (next_.load() <= k && decodeNext(ownDecoder_)) {
        }
        return futures_[static_cast<size_t>(k)].get();
    }

private:
    void work() {
        ScaledDecoder decoder(files_);
        while (!stop_ && decodeNext(decoder)) {
        }
    }

    bool decodeNext(ScaledDecoder& decoder) {
        const qsizetype k = next_++;
        if (k >= paths_.size())
            return false;
        std::promise<DecodedFrame>& promise = promises_[static_cast<size_t>(k)];
        try {
            promise.set_value(decoder.decode(paths_[k], thumbSize_));
        } catch (const std::exception& failure) {
            // Out of memory, or a thread that could not finish: the row goes without a picture,
            // and the failure leaves a trace for whoever diagnoses the card.
            qCDebug(lcCard) << "thumbnail worker failed on" << paths_[k] << ":" << failure.what();
            promise.set_value(DecodedFrame{});
        }
        return true;
    }

    FileSystem& files_; // read from every thread: the file system's reads keep no state
    ScaledDecoder ownDecoder_;
    const QList<QString> paths_;
    const int thumbSize_;
    std::vector<std::promise<DecodedFrame>> promises_;
    std::vector<std::future<DecodedFrame>> futures_;
    std::atomic<qsizetype> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_; // joined by the destructor before anything else goes
};

// ---- drawing -------------------------------------------------------------------------------

QImage blankIcon(int side) {
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    return icon;
}

void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// One of the player's marks (paintShockMark, paintSwitchMark) at the icon's size.
QImage markIcon(int side, void (*paintMark)(QPainter&, const QRectF&)) {
    QImage icon = blankIcon(side);
    QPainter painter(&icon);
    smooth(painter);
    paintMark(painter, QRectF(0, 0, side, side));
    return icon;
}

QFont canvasFont(int pixels) {
    QFont font(designFontFamily());
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setStretch(CanvasFontStretch);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Draws the thumbnails of one list: the icons and the font are made once per list.
class ThumbnailPainter {
public:
    explicit ThumbnailPainter(int thumbSize)
        : thumbSize_(thumbSize)
        , fontPixels_(static_cast<int>(std::lround(CanvasFontPixels * markScale(thumbSize))))
        , shock_(markIcon(twipsToPixels(IconTwips * markScale(thumbSize)), paintShockMark))
        , switch_(markIcon(twipsToPixels(IconTwips * markScale(thumbSize)), paintSwitchMark))
        , missingSettings_(
              markIcon(twipsToPixels(IconTwips * markScale(thumbSize)), paintMissingSettingsMark))
        , font_(canvasFont(fontPixels_)) {}

    QImage paint(const DecodedFrame& frame, int number, const Recording& recording) const {
        QImage canvas(thumbSize_, thumbSize_, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        const ThumbnailGeometry& g = frame.geometry;
        QPainter painter(&canvas);
        painter.drawImage(g.framePixels.topLeft(), frame.picture);

        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        outline(painter, {g.offX, g.offY}, {g.offX + g.w, g.offY + g.h});
        outline(painter, {0, 0}, g.outerEnd);

        // A recording whose kind param.ini did not name shows the switch icon; one without a
        // readable param.ini shows that instead of a kind.
        const bool shock = shownKind(recording) == TriggerKind::Shock;
        const QImage& icon = recording.settingsMissing ? missingSettings_
                             : shock                   ? shock_
                                                       : switch_;
        const QRect iconArea(pixelsOf(g.iconAt), icon.size());
        painter.fillRect(iconArea, shock ? QColor(Qt::white) : ButtonFaceColour);
        painter.drawImage(iconArea.topLeft(), icon);

        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font_);
        painter.setPen(Qt::red);
        write(painter, g.gTextAt, shownPeakText(recording));
        write(painter, {0, 0}, QString::number(number));
        return canvas;
    }

private:
    // A box outline through both corners, as a line drawn from one to the other with its ends.
    static void outline(QPainter& painter, QPointF from, QPointF to) {
        const QPoint a = pixelsOf(from);
        const QPoint b = pixelsOf(to);
        painter.drawRect(QRect(a, QSize(b.x() - a.x(), b.y() - a.y())));
    }

    void write(QPainter& painter, QPointF topLeft, const QString& text) const {
        const QPoint at = pixelsOf(topLeft);
        painter.drawText(QPointF(at.x(), at.y() + CanvasFontAscentEm * fontPixels_), text);
    }

    int thumbSize_;
    int fontPixels_;
    QImage shock_;
    QImage switch_;
    QImage missingSettings_;
    QFont font_;
};

// ---- the rows ------------------------------------------------------------------------------

// The name of the folder that holds the frame; nullopt for a path without a folder part.
std::optional<QString> folderNameOf(const QString& framePath) {
    const QList<QString> parts = framePath.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return std::nullopt;
    return parts[parts.size() - 2];
}

bool makesRow(const Recording& recording) {
    return hasFirstFrame(recording) && folderNameOf(recording.firstFramePath).has_value();
}

} // namespace

ThumbnailGeometry thumbnailGeometry(int thumbSize, QSize framePixels) {
    ThumbnailGeometry g;
    g.B = thumbSize * TwipsPerPixel;
    g.BH = thumbSize * TwipsPerPixel;
    g.W = framePixels.width() * TwipsPerPixel;
    g.H = framePixels.height() * TwipsPerPixel;
    // The frame ends above the line of the peak, so that the figure never covers the picture.
    const double scale = markScale(thumbSize);
    const double frameRoom = g.BH - GTextLift * scale;
    if (g.B >= g.W && frameRoom >= g.H) {
        g.w = g.W;
        g.h = g.H;
    } else if (g.W * frameRoom >= g.H * g.B) { // the width limits
        g.w = g.B;
        g.h = g.B * g.H / g.W;
    } else {
        g.h = frameRoom;
        g.w = frameRoom * g.W / g.H;
    }
    g.offX = (g.B - g.w) / 2;
    const double centredY = (g.BH - g.h) / 2;
    g.offY = std::min(centredY, frameRoom - g.h);
    g.w = std::max<double>(g.w, TwipsPerPixel);
    g.h = std::max<double>(g.h, TwipsPerPixel);
    // The icon stays its lift above the bottom of the box the frame was centred in.
    g.iconAt = QPointF(IconLeft * scale, 2 * centredY + g.h - IconLift * scale);
    g.gTextAt = QPointF(g.B - g.offX - GTextInsetX * scale, g.BH - GTextLift * scale);
    g.outerEnd = QPointF(g.B - OuterInset, g.BH - OuterInset);
    g.framePixels = pixelRectOf(g.offX, g.offY, g.w, g.h);
    return g;
}

QString peakGText(double peakG) {
    const double rounded = roundHalfAwayFromZero(peakG, 2);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2) + QLatin1Char('G');
}

QString shownPeakText(const Recording& recording) {
    return recording.settingsMissing ? QStringLiteral("-.--G") : peakGText(recording.peakG);
}

QString missingSettingsNotice() {
    return QCoreApplication::translate("movra::Thumbnails",
                                       "設定ファイル (param.ini) がないか読めないため、"
                                       "最大Gと種類はわかりません");
}

QString thumbnailDescription(double peakG, TriggerKind kind) {
    // As the picture shows it: a kind param.ini did not name is shown as a switch.
    const QString kindWord = kind == TriggerKind::Shock
                                 ? QCoreApplication::translate("movra::Thumbnails", "衝撃")
                                 : QCoreApplication::translate("movra::Thumbnails", "スイッチ");
    return QCoreApplication::translate("movra::Thumbnails", "%1、最大 %2")
        .arg(kindWord, peakGText(peakG));
}

std::optional<QList<ThumbnailRow>> buildThumbnailRows(FileSystem& files, Recordings recordings,
                                                      int thumbSize,
                                                      const ThumbnailProgress& progress,
                                                      int firstNumber) {
    if (!hasAnyFirstFrame(recordings))
        return std::nullopt;

    // recordings is this build's own copy: a progress step may let other events run.
    QList<QString> framePaths;
    for (const Recording& recording : recordings) {
        if (makesRow(recording))
            framePaths.append(recording.firstFramePath);
    }
    FrameQueue frames(files, framePaths, thumbSize);
    const ThumbnailPainter painter(thumbSize);

    QList<ThumbnailRow> rows;
    int made = 0;
    qsizetype nextFrame = 0;
    for (qsizetype index = 0; index < recordings.size(); ++index) {
        if (made >= MaxThumbnails)
            break;
        if (progress)
            progress();
        const Recording& recording = recordings[index];
        if (!makesRow(recording))
            continue;
        ThumbnailRow row{{},
                         *folderNameOf(recording.firstFramePath),
                         static_cast<int>(index),
                         recording.settingsMissing
                             ? missingSettingsNotice()
                             : thumbnailDescription(recording.peakG, recording.triggerKind),
                         recording.settingsMissing ? missingSettingsNotice() : QString()};
        const DecodedFrame frame = frames.take(nextFrame++);
        if (frame.ok)
            row.picture = painter.paint(frame, firstNumber + made++, recording);
        rows.append(std::move(row));
    }
    return rows;
}

std::optional<QList<ThumbnailRow>> rowsAtThumbnailSize(FileSystem& files, int thumbSize,
                                                       const Recordings& recordings, int rowsShown,
                                                       const ThumbnailProgress& progress,
                                                       int firstNumber) {
    if (!hasAnyFirstFrame(recordings))
        return std::nullopt;
    const qsizetype rows = std::clamp<qsizetype>(rowsShown, 0, recordings.size());
    return buildThumbnailRows(files, recordings.first(rows), thumbSize, progress, firstNumber)
        .value_or(QList<ThumbnailRow>{});
}

} // namespace movra
