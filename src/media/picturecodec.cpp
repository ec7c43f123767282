/*
 * Compresses pictures into packets in memory and decodes them again, through libavcodec.
 * PictureEncoder's open comes first; send converts a picture into one reused frame and hands it
 * over, receive drains the packets that are ready, and after the last picture send_end lets
 * receive fetch the rest. format carries the codec and header over to PictureDecoder's open.
 * There, send decodes a packet and keeps the newest frame, which picture scales to the size asked
 * for, as often as wanted.
 */
#include "media/picturecodec.h"

#include "media/yuvconvert.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstring>

namespace velastra {

// The free functions accept pointers that are still null, so an encoder whose open stopped half
// way is released here too.
PictureEncoder::~PictureEncoder()
{
    avcodec_free_context(&encoder);
    av_frame_free(&frame);
    av_packet_free(&packet);
}

bool PictureEncoder::open(QSize size, int fps, int group)
{
    // Asked for by name because the options set below for H.264 are libx264's own.
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!encoder || !frame || !packet)
        return false;
    encoder->width = size.width();
    encoder->height = size.height();
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so the index given to send serves directly as its timestamp.
    encoder->time_base = AVRational{1, fps};
    encoder->gop_size = group;
    encoder->keyint_min = group;
    encoder->max_b_frames = 0; // a frame in is a frame out, in both directions
    encoder->thread_count = 1;
    // Puts the codec's header into extradata, where format reads it, instead of into the packets.
    // It has to be set before avcodec_open2.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    if (codec->id == AV_CODEC_ID_H264) {
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "crf", "26", 0);
    } else {
        // Constant quality instead of a bit rate: a fixed quantiser of 5, in the lambda units
        // FFmpeg expects.
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 5;
    }
    const int code = avcodec_open2(encoder, codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&options);
    if (code < 0) {
        // Freeing also sets encoder to null, which makes send, send_end and receive return false
        // from then on.
        avcodec_free_context(&encoder);
        return false;
    }
    frame->format = encoder->pix_fmt;
    frame->width = encoder->width;
    frame->height = encoder->height;
    if (av_frame_get_buffer(frame, 0) < 0) {
        avcodec_free_context(&encoder);
        return false;
    }
    return true;
}

PictureFormat PictureEncoder::format() const
{
    PictureFormat format;
    if (encoder) {
        format.codec = encoder->codec_id;
        format.header.assign(encoder->extradata, encoder->extradata + std::max(encoder->extradata_size, 0));
    }
    return format;
}

bool PictureEncoder::send(const QImage &picture, int64_t index)
{
    // The encoder may still hold a reference to the last picture's buffer; av_frame_make_writable
    // then gives frame a new one, so that picture is not overwritten.
    if (!encoder || picture.width() != encoder->width || picture.height() != encoder->height ||
        picture.depth() != 32 || av_frame_make_writable(frame) < 0)
        return false;
    bgrx_to_yuv420(picture.constBits(), static_cast<int>(picture.bytesPerLine()), frame->width, frame->height,
                   0, frame->height,
                   {frame->data[0], frame->data[1], frame->data[2], frame->linesize[0], frame->linesize[1],
                    frame->linesize[2]});
    frame->pts = index;
    // Also false while the encoder is full, so receive should be called between pictures.
    return avcodec_send_frame(encoder, frame) >= 0;
}

bool PictureEncoder::send_end()
{
    // A null frame tells the encoder to drain; it takes no more pictures afterwards.
    return encoder && avcodec_send_frame(encoder, nullptr) >= 0;
}

bool PictureEncoder::receive(const std::function<bool(const PicturePacket &)> &take)
{
    if (!encoder)
        return false;
    int code = 0;
    while ((code = avcodec_receive_packet(encoder, packet)) >= 0) {
        // take must copy what it wants to keep, since the packet is released right after it,
        // whatever it returned.
        const bool ok =
            take({packet->data, packet->size, packet->pts, (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet);
        if (!ok)
            return false;
    }
    // EAGAIN means that the encoder waits for another picture, end of file that it is drained
    // after send_end: both are normal ends.
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
}

PictureDecoder::~PictureDecoder()
{
    avcodec_free_context(&decoder);
    av_frame_free(&decoded);
    av_frame_free(&incoming);
    av_packet_free(&packet);
}

bool PictureDecoder::open(const PictureFormat &format)
{
    // A decoder already open stays as it is and format is not looked at.
    if (decoder)
        return true;
    const AVCodec *codec = avcodec_find_decoder(static_cast<AVCodecID>(format.codec));
    decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    decoded = decoded ? decoded : av_frame_alloc();
    incoming = incoming ? incoming : av_frame_alloc();
    packet = packet ? packet : av_packet_alloc();
    bool ok = decoder && decoded && incoming && packet;
    if (ok) {
        // So that each packet gives its frame at once.
        decoder->thread_count = 1;
        decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
        if (!format.header.empty()) {
            // Allocated with FFmpeg's allocator because avcodec_free_context frees it, and with
            // zeroed padding because the bitstream readers may read past the end.
            decoder->extradata =
                static_cast<uint8_t *>(av_mallocz(format.header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            ok = decoder->extradata != nullptr;
            if (ok) {
                std::memcpy(decoder->extradata, format.header.data(), format.header.size());
                decoder->extradata_size = static_cast<int>(format.header.size());
            }
        }
    }
    if (!ok || avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
        return false;
    }
    return true;
}

void PictureDecoder::flush()
{
    // decoded is left alone, so picture still gives the last picture from before the flush.
    if (decoder)
        avcodec_flush_buffers(decoder);
}

bool PictureDecoder::send(int size, int64_t index, bool key, const std::function<bool(uint8_t *)> &read,
                          int64_t *gave)
{
    if (!decoder || av_new_packet(packet, size) < 0)
        return false;
    const bool got = read(packet->data);
    packet->pts = index;
    if (key)
        packet->flags |= AV_PKT_FLAG_KEY;
    // A packet whose bytes could not be read is not sent, but is released like the others.
    const int sent = got ? avcodec_send_packet(decoder, packet) : -1;
    av_packet_unref(packet);
    if (sent < 0)
        return false;
    // A call that gives nothing empties the frame it is handed: each one comes into its own.
    while (avcodec_receive_frame(decoder, incoming) >= 0) {
        if (gave)
            *gave = incoming->pts;
        // av_frame_move_ref overwrites its target without releasing it, so the previous picture is
        // let go first. When several frames come out, the last stays.
        av_frame_unref(decoded);
        av_frame_move_ref(decoded, incoming);
    }
    return true;
}

QImage PictureDecoder::picture(QSize size)
{
    // Before the first picture has come out, the frame is missing or has no size.
    if (!decoded || decoded->width <= 0 || decoded->height <= 0)
        return QImage();
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull() || !scaler.scale(*decoded, size, picture.bits(),
                                          static_cast<int>(picture.bytesPerLine()), Scaler::Filter::Bilinear))
        return QImage();
    return picture;
}

} // namespace velastra
