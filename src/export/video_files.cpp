#include "export/video_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace movra {

namespace {

QString avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// FFmpeg 7 hands the written bytes as const.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const std::uint8_t;
#else
using WrittenBytes = std::uint8_t;
#endif

// The muxers write into memory: a growing buffer with a position, which they may seek in and
// read back from. The MP4 muxer moves its index to the front through a second cursor over the
// same bytes that it opens for reading (see openReadBack).
struct MemoryCursor {
    QByteArray* bytes = nullptr;
    qsizetype position = 0;

    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryCursor*>(opaque);
        const qsizetype available = self->bytes->size() - self->position;
        if (available <= 0)
            return AVERROR_EOF;
        const int n = static_cast<int>(std::min<qsizetype>(size, available));
        std::memcpy(buffer, self->bytes->constData() + self->position, static_cast<size_t>(n));
        self->position += n;
        return n;
    }
    static int write(void* opaque, WrittenBytes* buffer, int size) {
        auto* self = static_cast<MemoryCursor*>(opaque);
        const qsizetype end = self->position + size;
        if (end > self->bytes->size())
            self->bytes->resize(end);
        std::memcpy(self->bytes->data() + self->position, buffer, static_cast<size_t>(size));
        self->position = end;
        return size;
    }
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<MemoryCursor*>(opaque);
        if (whence & AVSEEK_SIZE)
            return self->bytes->size();
        qsizetype base = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            base = self->position;
            break;
        case SEEK_END:
            base = self->bytes->size();
            break;
        default:
            return AVERROR(EINVAL);
        }
        const qsizetype target = base + offset;
        if (target < 0)
            return AVERROR(EINVAL);
        self->position = target;
        return target;
    }
};

constexpr int IoBufferSize = 64 * 1024;

AVIOContext* cursorContext(MemoryCursor* cursor, bool writable) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferSize));
    if (buffer == nullptr)
        return nullptr;
    AVIOContext* io =
        avio_alloc_context(buffer, IoBufferSize, writable ? 1 : 0, cursor, &MemoryCursor::read,
                           writable ? &MemoryCursor::write : nullptr, &MemoryCursor::seek);
    if (io == nullptr)
        av_free(buffer);
    return io;
}

void freeCursorContext(AVIOContext* io) {
    if (io == nullptr)
        return;
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// A muxer that reopens its output (the MP4 muxer's second pass) gets a reading cursor over the
// bytes written so far.
int openReadBack(AVFormatContext* context, AVIOContext** pb, const char*, int flags,
                 AVDictionary**) {
    if (flags & AVIO_FLAG_WRITE)
        return AVERROR(EINVAL);
    auto* output = static_cast<MemoryCursor*>(context->opaque);
    auto* cursor = new MemoryCursor{output->bytes, 0};
    *pb = cursorContext(cursor, false);
    if (*pb == nullptr) {
        delete cursor;
        return AVERROR(ENOMEM);
    }
    return 0;
}

int closeReadBack(AVFormatContext*, AVIOContext* pb) {
    delete static_cast<MemoryCursor*>(pb->opaque);
    freeCursorContext(pb);
    return 0;
}

// FFmpeg's libraries report every file they write on the standard error; only errors are of
// interest, and those come back to the caller anyway.
void quietLibraries() {
    av_log_set_level(AV_LOG_ERROR);
}

struct FormatDeleter {
    void operator()(AVFormatContext* context) const {
        freeCursorContext(context->pb);
        context->pb = nullptr;
        avformat_free_context(context);
    }
};
using FormatContext = std::unique_ptr<AVFormatContext, FormatDeleter>;

struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleDeleter {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// An output context of the named format writing into output; null (error set) on failure.
FormatContext openOutput(const char* format, MemoryCursor& output, QString& error) {
    AVFormatContext* raw = nullptr;
    if (const int code = avformat_alloc_output_context2(&raw, nullptr, format, nullptr);
        code < 0 || raw == nullptr) {
        error = QStringLiteral("no %1 muxer: %2").arg(QLatin1String(format), avErrorText(code));
        return nullptr;
    }
    FormatContext context(raw);
    context->pb = cursorContext(&output, true);
    if (context->pb == nullptr) {
        error = QStringLiteral("out of memory");
        return nullptr;
    }
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->opaque = &output;
    context->io_open = &openReadBack;
    context->io_close2 = &closeReadBack;
    return context;
}

} // namespace

VideoResult motionJpegAvi(const QList<QByteArray>& jpegs, QSize size) {
    quietLibraries();
    VideoResult result;
    QByteArray bytes;
    MemoryCursor output{&bytes, 0};
    FormatContext context = openOutput("avi", output, result.error);
    if (!context)
        return result;
    AVStream* stream = avformat_new_stream(context.get(), nullptr);
    if (stream == nullptr) {
        result.error = QStringLiteral("no stream");
        return result;
    }
    stream->time_base = AVRational{1, ExportFrameRate};
    stream->avg_frame_rate = AVRational{ExportFrameRate, 1};
    stream->r_frame_rate = AVRational{ExportFrameRate, 1};
    AVCodecParameters* parameters = stream->codecpar;
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_MJPEG;
    parameters->width = size.width();
    parameters->height = size.height();
    parameters->format = AV_PIX_FMT_YUVJ420P;
    if (const int code = avformat_write_header(context.get(), nullptr); code < 0) {
        result.error = QStringLiteral("AVI header: ") + avErrorText(code);
        return result;
    }
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    for (qsizetype i = 0; i < jpegs.size(); ++i) {
        const QByteArray& jpeg = jpegs[i];
        if (av_new_packet(packet.get(), static_cast<int>(jpeg.size())) < 0) {
            result.error = QStringLiteral("out of memory");
            return result;
        }
        std::memcpy(packet->data, jpeg.constData(), static_cast<size_t>(jpeg.size()));
        packet->stream_index = stream->index;
        packet->pts = packet->dts = i;
        packet->duration = 1;
        packet->flags |= AV_PKT_FLAG_KEY;
        av_packet_rescale_ts(packet.get(), AVRational{1, ExportFrameRate}, stream->time_base);
        const int code = av_write_frame(context.get(), packet.get());
        av_packet_unref(packet.get());
        if (code < 0) {
            result.error = QStringLiteral("AVI frame %1: %2").arg(i + 1).arg(avErrorText(code));
            return result;
        }
    }
    if (const int code = av_write_trailer(context.get()); code < 0) {
        result.error = QStringLiteral("AVI index: ") + avErrorText(code);
        return result;
    }
    avio_flush(context->pb);
    result.bytes = std::move(bytes);
    return result;
}

namespace {

const AVCodec* h264Encoder() {
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264"))
        return x264;
    return avcodec_find_encoder(AV_CODEC_ID_H264);
}

// Sends frame (null to drain) to the encoder and writes every packet it gives.
int encodeAndWrite(AVCodecContext* encoder, AVFrame* frame, AVFormatContext* context,
                   AVStream* stream, AVPacket* packet) {
    int code = avcodec_send_frame(encoder, frame);
    if (code < 0)
        return code;
    while (true) {
        code = avcodec_receive_packet(encoder, packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return 0;
        if (code < 0)
            return code;
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        code = av_interleaved_write_frame(context, packet);
        if (code < 0)
            return code;
    }
}

} // namespace

QString h264EncoderName() {
    const AVCodec* codec = h264Encoder();
    return codec ? QString::fromLatin1(codec->name) : QString();
}

VideoResult h264Mp4(int frameCount, QSize size, const std::function<QImage(int)>& picture,
                    const std::function<void()>& afterFrame) {
    quietLibraries();
    VideoResult result;
    const int width = std::max(2, size.width() & ~1);
    const int height = std::max(2, size.height() & ~1);
    const AVCodec* codec = h264Encoder();
    if (codec == nullptr) {
        result.error = QStringLiteral("no H.264 encoder");
        return result;
    }
    QByteArray bytes;
    MemoryCursor output{&bytes, 0};
    FormatContext context = openOutput("mp4", output, result.error);
    if (!context)
        return result;

    std::unique_ptr<AVCodecContext, CodecDeleter> encoder(avcodec_alloc_context3(codec));
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational{1, ExportFrameRate};
    encoder->framerate = AVRational{ExportFrameRate, 1};
    encoder->gop_size = ExportFrameRate;
    encoder->max_b_frames = 2;
    if (context->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(encoder->priv_data, "preset", "fast", 0);
    av_opt_set(encoder->priv_data, "crf", "20", 0);
    av_opt_set(encoder->priv_data, "profile", "high", 0);
    if (const int code = avcodec_open2(encoder.get(), codec, nullptr); code < 0) {
        result.error = QStringLiteral("H.264 encoder: ") + avErrorText(code);
        return result;
    }
    AVStream* stream = avformat_new_stream(context.get(), nullptr);
    if (stream == nullptr) {
        result.error = QStringLiteral("no stream");
        return result;
    }
    stream->time_base = encoder->time_base;
    stream->avg_frame_rate = encoder->framerate;
    avcodec_parameters_from_context(stream->codecpar, encoder.get());
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int headerCode = avformat_write_header(context.get(), &options);
    av_dict_free(&options);
    if (headerCode < 0) {
        result.error = QStringLiteral("MP4 header: ") + avErrorText(headerCode);
        return result;
    }

    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    std::unique_ptr<SwsContext, ScaleDeleter> scaler(
        sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P,
                       SWS_BILINEAR, nullptr, nullptr, nullptr));
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (!scaler || !packet) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    for (int i = 0; i < frameCount; ++i) {
        QImage image = picture(i);
        if (image.size() != QSize(width, height) || image.format() != QImage::Format_RGB32) {
            QImage fitted(width, height, QImage::Format_RGB32);
            fitted.fill(Qt::black);
            if (!image.isNull())
                fitted =
                    image.convertToFormat(QImage::Format_RGB32)
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            image = fitted;
        }
        if (av_frame_make_writable(frame.get()) < 0) {
            result.error = QStringLiteral("out of memory");
            return result;
        }
        const std::uint8_t* source[] = {image.constBits()};
        const int sourceStride[] = {static_cast<int>(image.bytesPerLine())};
        sws_scale(scaler.get(), source, sourceStride, 0, height, frame->data, frame->linesize);
        frame->pts = i;
        if (const int code =
                encodeAndWrite(encoder.get(), frame.get(), context.get(), stream, packet.get());
            code < 0) {
            result.error = QStringLiteral("H.264 frame %1: %2").arg(i + 1).arg(avErrorText(code));
            return result;
        }
        if (afterFrame)
            afterFrame();
    }
    if (const int code =
            encodeAndWrite(encoder.get(), nullptr, context.get(), stream, packet.get());
        code < 0) {
        result.error = QStringLiteral("H.264 end: ") + avErrorText(code);
        return result;
    }
    if (const int code = av_write_trailer(context.get()); code < 0) {
        result.error = QStringLiteral("MP4 index: ") + avErrorText(code);
        return result;
    }
    avio_flush(context->pb);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace movra
