/*
 * Writes pictures as a video file in two ways: MotionJpegWriter puts finished JPEGs into an AVI as
 * they are, and H264Writer converts and encodes images into an MP4. Both own a VideoFile, which
 * joins an FFmpeg muxer to the file-system service through the callbacks of FileCursor. A failed
 * callback leaves its FileError in the cursor, where VideoFile::failure and close pick it up. A
 * writer is used in the order start, addPicture with rising indexes, finish; H264Writer needs a
 * successful openEncoder before start.
 */
#include "export/video_files.h"

#include "platform/file_service.h"

#include <QCoreApplication>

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

using namespace Qt::StringLiterals;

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

// The muxers write straight into the file at their position, through the file-system service;
// the MP4 muxer moves its index to the front by reading back what it wrote through a second,
// reading cursor over the same file (see openReadBack). A failure of the service is kept, so
// that the caller hears the file's error and not only FFmpeg's.
struct FileCursor {
    // VideoFile::open and openReadBack fill this struct by position, so a change in the order of
    // the fields has to be made there too.
    FileSystem* files = nullptr;
    QString path;
    WritableFile* file = nullptr; // null for a reading cursor
    std::int64_t position = 0;
    // The furthest end written so far, which can lie beyond position after a seek back; seek
    // answers size queries from it.
    std::int64_t size = 0;
    // The last failure of the service. Later successes do not clear it, so it is still there when
    // the caller asks.
    FileError error = FileError::None;

    // FFmpeg's read callback. It may return fewer bytes than asked for, but the end of the file
    // has to be AVERROR_EOF and not 0.
    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<FileCursor*>(opaque);
        QByteArray bytes;
        std::int64_t fileSize = 0;
        if (const FileError error =
                self->files->read(self->path, self->position, size, bytes, fileSize);
            error != FileError::None) {
            self->error = error;
            return AVERROR(EIO);
        }
        if (bytes.isEmpty())
            return AVERROR_EOF;
        // The buffer has room for size bytes, so the service must not hand back more than it was
        // asked for.
        std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
        self->position += bytes.size();
        return static_cast<int>(bytes.size());
    }
    static int write(void* opaque, WrittenBytes* buffer, int size) {
        auto* self = static_cast<FileCursor*>(opaque);
        // A cursor made for reading back has no file to write to.
        if (self->file == nullptr)
            return AVERROR(EINVAL);
        if (const FileError error =
                self->file->writeAt(self->position, reinterpret_cast<const char*>(buffer), size);
            error != FileError::None) {
            self->error = error;
            return AVERROR(EIO);
        }
        self->position += size;
        // Muxers go back to fill in earlier fields. With 1000 bytes written, a seek to 40 and a
        // write of 4 leave position at 44 and size at 1000.
        self->size = std::max(self->size, self->position);
        return size;
    }
    // Moves a number and touches no file: read and write hand the position to the service with
    // each call.
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<FileCursor*>(opaque);
        // AVSEEK_SIZE asks for the size and must leave the position alone.
        if (whence & AVSEEK_SIZE)
            return self->size;
        std::int64_t base = 0;
        // AVSEEK_FORCE is a flag that may be added to whence, so it is masked out before the
        // comparison.
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            base = self->position;
            break;
        case SEEK_END:
            base = self->size;
            break;
        default:
            return AVERROR(EINVAL);
        }
        const std::int64_t target = base + offset;
        // A target before the start is refused with the position unchanged; one past the end is
        // accepted.
        if (target < 0)
            return AVERROR(EINVAL);
        self->position = target;
        return target;
    }
};

constexpr int IoBufferSize = 64 * 1024;

// Makes an FFmpeg I/O context over the cursor, writable when the cursor has a file, or null when
// memory runs out. The cursor stays the caller's and must outlive the context.
AVIOContext* cursorContext(FileCursor* cursor) {
    // The buffer has to come from av_malloc, because FFmpeg may free it and put another in its
    // place.
    auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferSize));
    if (buffer == nullptr)
        return nullptr;
    const bool writable = cursor->file != nullptr;
    AVIOContext* io =
        avio_alloc_context(buffer, IoBufferSize, writable ? 1 : 0, cursor, &FileCursor::read,
                           writable ? &FileCursor::write : nullptr, &FileCursor::seek);
    // The context did not take the buffer over, so it is freed here.
    if (io == nullptr)
        av_free(buffer);
    return io;
}

void freeCursorContext(AVIOContext* io) {
    if (io == nullptr)
        return;
    // Frees the buffer the context holds now, which need not be the one it was made with;
    // avio_context_free leaves the buffer to its caller. Nothing is flushed, and the cursor is not
    // freed.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// A muxer that reopens its output (the MP4 muxer's second pass) gets a reading cursor over the
// file written so far.
int openReadBack(AVFormatContext* context, AVIOContext** pb, const char*, int flags,
                 AVDictionary**) {
    // This hook can only serve reading; a muxer that wants to open a further file for writing is
    // refused.
    if (flags & AVIO_FLAG_WRITE)
        return AVERROR(EINVAL);
    // VideoFile::open put the output's cursor into opaque.
    const auto* output = static_cast<FileCursor*>(context->opaque);
    // The new cursor reads from the start and knows the size written so far. Its context holds it
    // as opaque, and closeReadBack deletes it.
    auto* cursor = new FileCursor{output->files, output->path, nullptr, 0, output->size};
    *pb = cursorContext(cursor);
    if (*pb == nullptr) {
        // Without a context closeReadBack has nothing to work on, so the cursor is deleted here.
        delete cursor;
        return AVERROR(ENOMEM);
    }
    return 0;
}

int closeReadBack(AVFormatContext* context, AVIOContext* pb) {
    auto* cursor = static_cast<FileCursor*>(pb->opaque);
    // VideoFile looks at the output's cursor alone, so a read error is handed over before the
    // reading cursor goes away.
    if (cursor->error != FileError::None)
        static_cast<FileCursor*>(context->opaque)->error = cursor->error;
    delete cursor;
    freeCursorContext(pb);
    return 0;
}

// FFmpeg's libraries report every file they write on the standard error; only errors are of
// interest, and those come back to the caller anyway.
void quietLibraries() {
    // The level holds for the whole process, not just for the file being written.
    av_log_set_level(AV_LOG_ERROR);
}

struct FormatDeleter {
    void operator()(AVFormatContext* context) const {
        // avformat_free_context does not free a custom I/O context, so that goes first. pb is null
        // when making it failed, which freeCursorContext accepts.
        freeCursorContext(context->pb);
        context->pb = nullptr;
        avformat_free_context(context);
    }
};
using FormatContext = std::unique_ptr<AVFormatContext, FormatDeleter>;

// FFmpeg's free functions for codec contexts, frames and packets take the address of the pointer
// and set it to null; here that is the deleter's own copy. sws_freeContext takes the pointer
// itself.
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

} // namespace

// A video file being written: the new file, the cursor over it and the muxer.
class VideoFile {
public:
    // Creates the file at path and a muxer of format over it.
    VideoError open(FileSystem& files, const QString& path, const char* format) {
        if (const FileError error = files.createFile(path, std::nullopt, file_);
            error != FileError::None)
            return {error, {}};
        // The muxer keeps the address of cursor_, so a VideoFile must not be moved once open; the
        // writers hold it through a unique_ptr.
        cursor_ = FileCursor{&files, path, file_.get(), 0, 0, FileError::None};
        AVFormatContext* raw = nullptr;
        // The muxer is chosen by its short name. No file name is passed, as the bytes go through
        // pb.
        if (const int code = avformat_alloc_output_context2(&raw, nullptr, format, nullptr);
            code < 0 || raw == nullptr)
            return {FileError::Other,
                    u"no "_s + QLatin1String(format) + u" muxer: "_s + avErrorText(code)};
        // Owned from here on, so the early returns below free it.
        context_.reset(raw);
        context_->pb = cursorContext(&cursor_);
        if (context_->pb == nullptr)
            return {FileError::Other,
                    QCoreApplication::translate("movra::VideoFiles", "メモリが足りません")};
        // Tells libavformat that pb belongs to the caller and is not to be closed by the library.
        context_->flags |= AVFMT_FLAG_CUSTOM_IO;
        // openReadBack and closeReadBack find the output's cursor through this; the two hooks
        // replace FFmpeg's own opening of files.
        context_->opaque = &cursor_;
        context_->io_open = &openReadBack;
        context_->io_close2 = &closeReadBack;
        return {};
    }

    AVFormatContext* context() const { return context_.get(); }

    // What a failed FFmpeg call means: the file's own error when the service failed, else the
    // codec's or the muxer's.
    VideoError failure(const QString& what, int code) const {
        // The detail is FFmpeg's text in either case. A service error reaches FFmpeg as a plain
        // EIO, so the precise reason has to come from the cursor.
        const QString detail = what + u": "_s + avErrorText(code);
        return {cursor_.error != FileError::None ? cursor_.error : FileError::Other, detail};
    }

    // Writes out what the muxer still holds, makes the file durable and closes it.
    VideoError close() {
        // avio_flush returns nothing, so a failed write shows up in the cursor's error alone.
        avio_flush(context_->pb);
        if (cursor_.error != FileError::None)
            return {cursor_.error, {}};
        // The data must be on the disk before the file is closed, as sync needs it open.
        if (const FileError error = file_->sync(); error != FileError::None)
            return {error, {}};
        const FileError error = file_->close();
        // cursor_ still holds the old pointer, so nothing may be written after this. Freeing the
        // context does not flush.
        file_.reset();
        return {error, {}};
    }

private:
    // Members are destroyed from the last to the first: the muxer goes before the file and the
    // cursor it refers to. Keep this order.
    FileCursor cursor_;
    std::unique_ptr<WritableFile> file_;
    FormatContext context_;
};

namespace {

// Opens a new video file of the format at path with one stream in it, to be described by the
// caller.
VideoError openWithStream(std::unique_ptr<VideoFile>& file, FileSystem& files, const QString& path,
                          const char* format, AVStream*& stream) {
    file = std::make_unique<VideoFile>();
    if (VideoError error = file->open(files, path, format); error.failed())
        return error;
    // The stream belongs to the muxer's context and goes with it.
    stream = avformat_new_stream(file->context(), nullptr);
    if (stream == nullptr)
        return {FileError::Other,
                QCoreApplication::translate("movra::VideoFiles", "動画のストリームを作れません")};
    return {};
}

} // namespace

// Defined here because VideoFile is complete only in this source, and destroying a unique_ptr
// needs the complete type.
MotionJpegWriter::MotionJpegWriter() = default;
MotionJpegWriter::~MotionJpegWriter() = default;

VideoError MotionJpegWriter::start(FileSystem& files, const QString& path, QSize size) {
    quietLibraries();
    AVStream* stream = nullptr;
    if (VideoError error = openWithStream(file_, files, path, "avi", stream); error.failed())
        return error;
    AVFormatContext* context = file_->context();
    // One tick is one picture, so a picture's index serves as its time stamp.
    stream->time_base = AVRational{1, ExportFrameRate};
    stream->avg_frame_rate = AVRational{ExportFrameRate, 1};
    stream->r_frame_rate = AVRational{ExportFrameRate, 1};
    // No encoder is involved, so the stream is described by hand. The JPEGs are not checked
    // against this size or pixel format; they have to match them.
    AVCodecParameters* parameters = stream->codecpar;
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_MJPEG;
    parameters->width = size.width();
    parameters->height = size.height();
    parameters->format = AV_PIX_FMT_YUVJ420P;
    if (const int code = avformat_write_header(context, nullptr); code < 0)
        return file_->failure(u"AVI header"_s, code);
    return {};
}

// Fills the places up to index first: with next_ at 3 and an index of 5, places 3 and 4 get empty
// packets, 5 gets the picture, and next_ ends at 6. An index below next_ writes nothing and still
// returns success.
VideoError MotionJpegWriter::addPicture(const QByteArray& jpeg, std::int64_t index) {
    AVFormatContext* context = file_->context();
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (!packet)
        return {FileError::Other,
                QCoreApplication::translate("movra::VideoFiles", "メモリが足りません")};
    // An AVI has no time stamps: a place left empty is an empty packet.
    for (; next_ <= index; ++next_) {
        const bool picture = next_ == index;
        if (av_new_packet(packet.get(), picture ? static_cast<int>(jpeg.size()) : 0) < 0)
            return {FileError::Other,
                    QCoreApplication::translate("movra::VideoFiles", "メモリが足りません")};
        if (picture)
            std::memcpy(packet->data, jpeg.constData(), static_cast<size_t>(jpeg.size()));
        packet->stream_index = 0;
        packet->pts = packet->dts = next_;
        packet->duration = 1;
        // Each JPEG can be decoded without its neighbours, so it counts as a key frame.
        if (picture)
            packet->flags |= AV_PKT_FLAG_KEY;
        // avformat_write_header may have changed the stream's time base, so the stamps are
        // converted to the one in force.
        av_packet_rescale_ts(packet.get(), AVRational{1, ExportFrameRate},
                             context->streams[0]->time_base);
        // av_write_frame leaves the packet with the caller, so it is released before the result is
        // looked at, on success and failure alike.
        const int code = av_write_frame(context, packet.get());
        av_packet_unref(packet.get());
        if (code < 0)
            return file_->failure(u"AVI frame "_s + QString::number(next_ + 1), code);
    }
    return {};
}

VideoError MotionJpegWriter::finish() {
    // The trailer still goes through the I/O buffer, so it has to come before close, which flushes
    // it.
    if (const int code = av_write_trailer(file_->context()); code < 0)
        return file_->failure(u"AVI index"_s, code);
    return file_->close();
}

namespace {

const AVCodec* h264Encoder(const QString& name) {
    // A name that was asked for has no fallback: an unknown one gives null. Without a name libx264
    // is preferred, then FFmpeg's default H.264 encoder.
    if (!name.isEmpty())
        return avcodec_find_encoder_by_name(name.toUtf8().constData());
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264"))
        return x264;
    return avcodec_find_encoder(AV_CODEC_ID_H264);
}

// Sends frame (null to drain) to the encoder and writes every packet it gives.
int encodeAndWrite(AVCodecContext* encoder, AVFrame* frame, AVFormatContext* context,
                   AVPacket* packet) {
    // The loop below takes packets until the encoder has none left, so it has room for the next
    // frame.
    int code = avcodec_send_frame(encoder, frame);
    if (code < 0)
        return code;
    while (true) {
        code = avcodec_receive_packet(encoder, packet);
        // Both are normal ends: EAGAIN means that the encoder wants another frame first, EOF that
        // it has been drained.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return 0;
        if (code < 0)
            return code;
        av_packet_rescale_ts(packet, encoder->time_base, context->streams[0]->time_base);
        packet->stream_index = 0;
        // This call takes over the packet's data and leaves the packet blank, so it can be used
        // again without an unref.
        code = av_interleaved_write_frame(context, packet);
        if (code < 0)
            return code;
    }
}

} // namespace

QString h264EncoderName() {
    const AVCodec* codec = h264Encoder({});
    return codec ? QString::fromLatin1(codec->name) : QString();
}

// What lives as long as the encoder. The frame and the packet are used again for each picture, and
// size is the even size that was really opened.
struct H264Writer::Encoder {
    std::unique_ptr<AVCodecContext, CodecDeleter> context;
    std::unique_ptr<AVFrame, FrameDeleter> frame;
    std::unique_ptr<SwsContext, ScaleDeleter> scaler;
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    QSize size;
};

H264Writer::H264Writer() = default;
H264Writer::~H264Writer() = default;

// The size after rounding, which can differ from the one asked for; an invalid QSize before
// openEncoder has succeeded.
QSize H264Writer::size() const {
    return encoder_ ? encoder_->size : QSize();
}

VideoError H264Writer::openEncoder(QSize size, const QString& encoderName) {
    quietLibraries();
    // 4:2:0 colour needs even sides: clearing the lowest bit turns 641 into 640, and the lower
    // limit turns 1, which becomes 0, into 2.
    const int width = std::max(2, size.width() & ~1);
    const int height = std::max(2, size.height() & ~1);
    const AVCodec* codec = h264Encoder(encoderName);
    if (codec == nullptr)
        return {FileError::Other, u"no H.264 encoder"_s};
    auto encoder = std::make_unique<Encoder>();
    encoder->size = QSize(width, height);
    encoder->context.reset(avcodec_alloc_context3(codec));
    encoder->frame.reset(av_frame_alloc());
    encoder->packet.reset(av_packet_alloc());
    // Source and target have the same size, so this converts the colours; fitting the picture is
    // done in addPicture.
    encoder->scaler.reset(sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height,
                                         AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr));
    if (!encoder->context || !encoder->frame || !encoder->packet || !encoder->scaler)
        return {FileError::Other,
                QCoreApplication::translate("movra::VideoFiles", "メモリが足りません")};
    AVCodecContext* context = encoder->context.get();
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational{1, ExportFrameRate};
    context->framerate = AVRational{ExportFrameRate, 1};
    // At most one second lies between key frames, which keeps seeking quick.
    context->gop_size = ExportFrameRate;
    // With B-frames, packets come later than their pictures, so finish has to drain the encoder.
    context->max_b_frames = 2;
    // The MP4 muxer keeps the stream's headers in its index.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The results are ignored on purpose of choice: an encoder that lacks one of these options
    // keeps its own setting.
    av_opt_set(context->priv_data, "preset", "fast", 0);
    av_opt_set(context->priv_data, "crf", "20", 0);
    av_opt_set(context->priv_data, "profile", "high", 0);
    if (const int code = avcodec_open2(context, codec, nullptr); code < 0)
        return {FileError::Other, u"H.264 encoder: "_s + avErrorText(code)};
    AVFrame* frame = encoder->frame.get();
    // av_frame_get_buffer works out the planes from these three fields, so they come first.
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame, 0) < 0)
        return {FileError::Other,
                QCoreApplication::translate("movra::VideoFiles", "メモリが足りません")};
    // Stored only when everything worked; after a failure encoder_ is what it was before.
    encoder_ = std::move(encoder);
    return {};
}

VideoError H264Writer::start(FileSystem& files, const QString& path) {
    AVStream* stream = nullptr;
    if (VideoError error = openWithStream(file_, files, path, "mp4", stream); error.failed())
        return error;
    AVFormatContext* context = file_->context();
    stream->time_base = encoder_->context->time_base;
    stream->avg_frame_rate = encoder_->context->framerate;
    // Copies the opened encoder's parameters with the headers that AV_CODEC_FLAG_GLOBAL_HEADER
    // placed there, so it needs openEncoder to have run.
    avcodec_parameters_from_context(stream->codecpar, encoder_->context.get());
    AVDictionary* options = nullptr;
    // Puts the index at the front of the file. The muxer does this while writing the trailer, by
    // reading the file through openReadBack.
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int code = avformat_write_header(context, &options);
    // The dictionary now holds the options that were not used, so it is freed before the result is
    // checked.
    av_dict_free(&options);
    if (code < 0)
        return file_->failure(u"MP4 header"_s, code);
    return {};
}

VideoError H264Writer::addPicture(const QImage& picture, std::int64_t index) {
    const QSize size = encoder_->size;
    QImage image = picture;
    if (image.size() != size || image.format() != QImage::Format_RGB32) {
        // A null picture becomes a black frame; one of another size is stretched to fit, without
        // regard to its proportions.
        QImage fitted(size, QImage::Format_RGB32);
        fitted.fill(Qt::black);
        if (!image.isNull())
            fitted = image.convertToFormat(QImage::Format_RGB32)
                         .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image = fitted;
    }
    AVFrame* frame = encoder_->frame.get();
    // The encoder may still hold the last picture's buffer; in that case the frame gets a new one,
    // so that waiting pictures are not overwritten.
    if (av_frame_make_writable(frame) < 0)
        return {FileError::Other,
                QCoreApplication::translate("movra::VideoFiles", "メモリが足りません")};
    const std::uint8_t* source[] = {image.constBits()};
    const int sourceStride[] = {static_cast<int>(image.bytesPerLine())};
    sws_scale(encoder_->scaler.get(), source, sourceStride, 0, size.height(), frame->data,
              frame->linesize);
    // A skipped index leaves a gap in the time stamps; no filler frame is sent, unlike in the AVI.
    // Indexes have to rise from call to call.
    frame->pts = index;
    if (const int code = encodeAndWrite(encoder_->context.get(), frame, file_->context(),
                                        encoder_->packet.get());
        code < 0)
        return file_->failure(u"H.264 frame "_s + QString::number(index + 1), code);
    return {};
}

VideoError H264Writer::finish() {
    // The null frame drains the pictures the encoder still holds. Without it the last ones would
    // be missing, and the trailer must come after them.
    if (const int code = encodeAndWrite(encoder_->context.get(), nullptr, file_->context(),
                                        encoder_->packet.get());
        code < 0)
        return file_->failure(u"H.264 end"_s, code);
    if (const int code = av_write_trailer(file_->context()); code < 0)
        return file_->failure(u"MP4 index"_s, code);
    return file_->close();
}

} // namespace movra
