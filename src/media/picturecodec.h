#pragma once

#include "media/picturefit.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace velastra {

// What a decoder needs to read what a PictureEncoder wrote: the codec and its global header.
struct PictureFormat {
    int codec = 0; // FFmpeg's codec id; 0 before the encoder is open
    std::vector<uint8_t> header;
};

// One compressed picture as the encoder gives it, valid only while it is handed over.
struct PicturePacket {
    const uint8_t *data = nullptr;
    int size = 0;
    int64_t index = 0; // the number the picture was sent with
    bool key = false;  // decodes without the pictures before it
};

// Pictures compressed in memory, one packet each: H.264 where libavcodec has it, else its own MPEG-4
// Visual; either decodes a small picture in well under a millisecond. A picture in is a packet
// out, without B-frames, so that its packet can be decoded alone from the key frame before it.
class PictureEncoder {
public:
    PictureEncoder() = default;
    ~PictureEncoder();
    PictureEncoder(const PictureEncoder &) = delete;
    PictureEncoder &operator=(const PictureEncoder &) = delete;

    // Pictures of size, at fps, with a key frame every group pictures, on one thread.
    bool open(QSize size, int fps, int group);
    PictureFormat format() const;
    // A picture of the size given at open (32-bit, blue, green, red and a fourth byte in memory),
    // numbered index.
    bool send(const QImage &picture, int64_t index);
    // No more pictures: the packets still held come out.
    bool send_end();
    // Hands take every packet ready, until it returns false; false then, or when the encoder fails.
    bool receive(const std::function<bool(const PicturePacket &)> &take);

private:
    AVCodecContext *encoder = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
};

// The way back: the packets of a PictureEncoder, from a key frame on, into pictures.
class PictureDecoder {
public:
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder &) = delete;
    PictureDecoder &operator=(const PictureDecoder &) = delete;

    bool open(const PictureFormat &format);
    bool is_open() const { return decoder != nullptr; }
    // Forgets the packets sent so far: the next one must be a key frame.
    void flush();
    // Decodes a packet of size bytes numbered index, whose bytes read writes into the buffer it is
    // given; false where it cannot read them or the decoder refuses them. Where pictures come out,
    // *gave receives the number of the last.
    bool send(int size, int64_t index, bool key, const std::function<bool(uint8_t *)> &read, int64_t *gave);
    // The last picture that came out, scaled to size (bilinear), 32-bit with a fourth byte of 0xFF;
    // null where there is none or it cannot be converted.
    QImage picture(QSize size);

private:
    AVCodecContext *decoder = nullptr;
    AVFrame *decoded = nullptr, *incoming = nullptr;
    AVPacket *packet = nullptr;
    Scaler scaler;
};

} // namespace velastra
