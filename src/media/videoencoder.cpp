#include "media/videoencoder.h"

#include "media/threadpriority.h"
#include "media/yuvconvert.h"

#include <QFileInfo>
#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <climits>
#include <mutex>

namespace velastra {

namespace {

// Steps of priority the encoder's threads stand behind a lone decoding thread: enough for it to win
// the cores whenever it can run, and still well ahead of what runs at the lowest.
constexpr int kBehindDecoding = 10;

const char *encoder_name(VideoCodec codec)
{
    return codec == VideoCodec::H264 ? "libx264" : "mpeg4";
}

QString av_text(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace

void limit_instruction_sets()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QByteArray wanted = qgetenv("VELASTRA_CPUFLAGS");
        if (wanted.isEmpty())
            return;
        unsigned flags = static_cast<unsigned>(av_get_cpu_flags());
        if (av_parse_cpu_caps(&flags, wanted.constData()) < 0) {
            qWarning("VELASTRA_CPUFLAGS: '%s' names no instruction sets; all are used", wanted.constData());
            return;
        }
        av_force_cpu_flags(static_cast<int>(flags));
    });
}

QString encoder_problem(const QString &path, const EncoderSettings &settings)
{
    if (const QString problem = container_problem(path); !problem.isEmpty())
        return problem;
    if (!avcodec_find_encoder_by_name(encoder_name(settings.codec)))
        return QCoreApplication::translate("Media", "cannot write %1: this FFmpeg has no %2 encoder")
            .arg(path, QString::fromLatin1(encoder_name(settings.codec)));
    return QString();
}

VideoEncoder::~VideoEncoder()
{
    finish();
}

bool VideoEncoder::fail(const QString &why, int code)
{
    const std::lock_guard<std::mutex> lock(failure_mutex);
    if (failure.isEmpty()) // the first reason is the one that counts
        failure = code ? QStringLiteral("%1: %2").arg(why, av_text(code)) : why;
    return false;
}

QString VideoEncoder::error() const
{
    const std::lock_guard<std::mutex> lock(failure_mutex);
    return failure;
}

bool VideoEncoder::open(const QString &output, QSize picture, double fps)
{
    close();
    name = settings.named_as.isEmpty() ? output : settings.named_as;
    size = picture;
    {
        const std::lock_guard<std::mutex> lock(failure_mutex);
        failure.clear();
    }
    handed_over = 0;
    next_pts = 0;
    const QString problem = encoder_problem(name, settings);
    if (!problem.isEmpty())
        return fail(problem);
    limit_instruction_sets();

    // Bit-exact: no random identifiers in the container, no machine-dependent DCT.
    int code =
        avformat_alloc_output_context2(&format, nullptr, container_for(name), output.toUtf8().constData());
    if (code < 0 || !format)
        return fail(QCoreApplication::translate("Media", "cannot set up the container"), code);
    format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec *encoder = avcodec_find_encoder_by_name(encoder_name(settings.codec));
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    bool frames_allocated = true;
    for (AVFrame *&frame : frames)
        frames_allocated = (frame = av_frame_alloc()) != nullptr && frames_allocated;
    packet = av_packet_alloc();
    if (!stream || !codec || !frames_allocated || !packet) {
        close();
        return fail(QCoreApplication::translate("Media", "out of memory"));
    }
    // The output rate as a fraction, exact for whole and for common fractional rates.
    const AVRational rate = av_d2q(fps, 100000);
    codec->width = picture.width();
    codec->height = picture.height();
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = av_inv_q(rate);
    codec->framerate = rate;
    codec->thread_count = settings.threads;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // Said in the stream, so that players need not guess how the colours were converted.
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_range = AVCOL_RANGE_MPEG;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    if (settings.codec == VideoCodec::Mpeg4) {
        // As the window's writer sets it up: one intra frame in twelve, a bit rate of a bit per pixel.
        codec->gop_size = 12;
        codec->bit_rate =
            static_cast<int64_t>(std::min(fps * picture.width() * picture.height(), double(INT_MAX) / 2));
        codec->thread_type = FF_THREAD_SLICE;
        codec->dct_algo = FF_DCT_INT;
        codec->idct_algo = FF_IDCT_INT;
        codec->codec_tag = MKTAG('m', 'p', '4', 'v');
        if (QFileInfo(name).suffix().toLower() == QLatin1String("mkv"))
            codec->codec_tag = 0;
    } else {
        // Lossless coding exists only in High 4:4:4 Predictive, which x264 refuses under "high".
        const bool lossless = settings.crf == 0;
        codec->profile = lossless ? FF_PROFILE_H264_HIGH_444_PREDICTIVE : FF_PROFILE_H264_HIGH;
        av_dict_set(&options, "preset", settings.preset.toUtf8().constData(), 0);
        av_dict_set(&options, "profile", lossless ? "high444" : "high", 0);
        av_dict_set_int(&options, "crf", settings.crf, 0);
        const QByteArray x264_asm = qgetenv("VELASTRA_X264_ASM");
        if (!x264_asm.isEmpty())
            av_dict_set(&options, "x264-params", ("asm=" + x264_asm).constData(), 0);
    }
    // libavcodec's threads are started by the thread that opens the encoder and take its priority.
    const int behind = settings.behind_decoding ? kBehindDecoding : 0;
    if (behind > 0) {
        std::thread opener([&] {
            lower_this_thread_priority(behind);
            code = avcodec_open2(codec, encoder, &options);
        });
        opener.join();
    } else {
        code = avcodec_open2(codec, encoder, &options);
    }
    av_dict_free(&options);
    if (code < 0) {
        close();
        return fail(QCoreApplication::translate("Media", "cannot open the %1 encoder")
                        .arg(QString::fromLatin1(encoder_name(settings.codec))),
                    code);
    }
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = rate;
    code = avcodec_parameters_from_context(stream->codecpar, codec);
    for (AVFrame *frame : frames) {
        frame->format = codec->pix_fmt;
        frame->width = codec->width;
        frame->height = codec->height;
        if (code >= 0)
            code = av_frame_get_buffer(frame, 0);
    }
    if (code >= 0)
        code = avio_open(&format->pb, output.toUtf8().constData(), AVIO_FLAG_WRITE);
    if (code < 0) {
        close();
        return fail(QCoreApplication::translate("Media", "cannot open %1").arg(name), code);
    }
    AVDictionary *muxing = nullptr;
    // The index in front, so that browsers start playing before the whole file has arrived.
    if (format->oformat == av_guess_format("mp4", nullptr, nullptr) ||
        format->oformat == av_guess_format("mov", nullptr, nullptr))
        av_dict_set(&muxing, "movflags", "+faststart", 0);
    code = avformat_write_header(format, &muxing);
    av_dict_free(&muxing);
    if (code < 0) {
        avio_closep(&format->pb);
        close();
        return fail(QCoreApplication::translate("Media", "cannot write the header of %1").arg(name), code);
    }
    // A few pictures waiting keep the converting thread busy while the caller composes the next;
    // one frame is converted while the one before is encoded, so that neither waits for the other.
    pictures = std::make_unique<BoundedQueue<Input>>(4);
    free_frames = std::make_unique<BoundedQueue<AVFrame *>>(frames.size());
    to_encode = std::make_unique<BoundedQueue<AVFrame *>>(frames.size());
    for (AVFrame *frame : frames)
        free_frames->push(frame);
    encoding = std::thread([this, behind] {
        lower_this_thread_priority(behind);
        AVFrame *frame = nullptr;
        while (to_encode->pop(frame)) {
            const bool encoded = encode(frame);
            free_frames->push(frame);
            if (!encoded) {
                // Nothing more is encoded; the writer learns of it at its next picture.
                to_encode->close();
                free_frames->close();
                return;
            }
        }
    });
    converting = std::thread([this, behind] {
        // The band pool's threads blend and convert beside this one: all of them behind.
        if (behind > 0)
            bands.run([behind](int) { lower_this_thread_priority(behind); });
        convert_pictures();
    });
    return true;
}

bool VideoEncoder::write_picture(const QImage &picture)
{
    if (picture.size() != size || picture.depth() != 32)
        return fail(QCoreApplication::translate("Media", "a picture of the wrong size or kind"));
    if (!format)
        return fail(QCoreApplication::translate("Media", "the output is not open"));
    return error().isEmpty() && pictures->push({picture, {}}) && error().isEmpty();
}

bool VideoEncoder::write_frame(const ComposedFrame &composed)
{
    if (!composed.video || composed.video->width != size.width() || composed.video->height != size.height())
        return fail(QCoreApplication::translate("Media", "a frame of the wrong size"));
    if (!format)
        return fail(QCoreApplication::translate("Media", "the output is not open"));
    return error().isEmpty() && pictures->push({QImage(), composed}) && error().isEmpty();
}

void VideoEncoder::convert_pictures()
{
    Input input;
    while (pictures->pop(input)) {
        const QImage &picture = input.picture;
        AVFrame *frame = take_frame();
        if (!frame)
            break;
        // 32-bit pictures lie in memory as blue, green, red, alpha; the composed area is opaque.
        // Bands of an even number of rows, each with whole rows of the halved chroma, converted
        // side by side.
        const int rows = ((size.height() + bands.bands() - 1) / bands.bands() + 1) & ~1;
        const Yuv420Planes planes{frame->data[0],     frame->data[1],     frame->data[2],
                                  frame->linesize[0], frame->linesize[1], frame->linesize[2]};
        bands.run([&](int band) {
            if (picture.isNull())
                compose_rows(input.composed, planes, band * rows, (band + 1) * rows);
            else
                bgrx_to_yuv420(picture.constBits(), static_cast<int>(picture.bytesPerLine()), size.width(),
                               size.height(), band * rows, (band + 1) * rows, planes);
        });
        input = Input();
        if (!hand_over(frame))
            break;
    }
    // So that a picture waiting for room is refused once nothing more is converted.
    pictures->close();
}

AVFrame *VideoEncoder::take_frame()
{
    AVFrame *frame = nullptr;
    if (!free_frames->pop(frame))
        return nullptr; // the encoding failed: error() says why
    // The encoder may still refer to a frame it was given; then this one is a copy.
    if (const int code = av_frame_make_writable(frame); code < 0) {
        free_frames->push(frame);
        fail(QCoreApplication::translate("Media", "out of memory"), code);
        return nullptr;
    }
    return frame;
}

bool VideoEncoder::hand_over(AVFrame *frame)
{
    frame->pts = next_pts++;
    if (!to_encode->push(frame))
        return false;
    ++handed_over;
    return error().isEmpty();
}

bool VideoEncoder::encode(AVFrame *input)
{
    int code = avcodec_send_frame(codec, input);
    if (code < 0)
        return fail(QCoreApplication::translate("Media", "the encoder refused a frame"), code);
    while ((code = avcodec_receive_packet(codec, packet)) >= 0) {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        code = av_interleaved_write_frame(format, packet);
        if (code < 0)
            return fail(QCoreApplication::translate("Media", "cannot write %1").arg(name), code);
    }
    if (code != AVERROR(EAGAIN) && code != AVERROR_EOF)
        return fail(QCoreApplication::translate("Media", "the encoder failed"), code);
    return true;
}

EncoderReport VideoEncoder::finish()
{
    EncoderReport report;
    if (!format)
        return report;
    stop_threads();
    report.handed_over = handed_over;
    bool ok = error().isEmpty() && encode(nullptr);
    // With +faststart the muxer moves the index to the front here, rewriting the file.
    const int code = av_write_trailer(format);
    if (ok && code < 0)
        ok = fail(QCoreApplication::translate("Media", "cannot finish %1").arg(name), code);
    avio_closep(&format->pb);
    close();
    report.error = error();
    handed_over = 0;
    return report;
}

void VideoEncoder::stop_threads()
{
    if (pictures)
        pictures->close(); // what was queued is converted first
    if (converting.joinable())
        converting.join();
    if (to_encode)
        to_encode->close(); // and what was handed over is encoded
    if (encoding.joinable())
        encoding.join();
}

void VideoEncoder::close()
{
    stop_threads();
    pictures.reset();
    to_encode.reset();
    free_frames.reset();
    av_packet_free(&packet);
    for (AVFrame *&frame : frames)
        av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) {
        if (format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
        format = nullptr;
    }
    stream = nullptr;
}

} // namespace velastra
