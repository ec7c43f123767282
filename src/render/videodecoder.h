#pragma once

#include <QImage>
#include <QString>

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace velastra {

// A decoded frame, shared between threads by reference counting.
using DecodedFrame = std::shared_ptr<AVFrame>;

// Reads a video's frames in presentation order with libavcodec, on all its threads, and with the
// time stamps the file gives: the renderer's clock needs both, and no colour conversion of frames
// it does not show.
class VideoDecoder {
public:
    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder &) = delete;
    VideoDecoder &operator=(const VideoDecoder &) = delete;

    // Why the file cannot be decoded; empty when it can.
    QString open(const QString &path);
    // The next frame and its presentation time in seconds from the stream's start (NaN where the
    // file gives none); nothing at the end.
    DecodedFrame next(double *seconds);
    // What the file states: its frame rate (0 where it gives none) and its number of frames (from
    // its index, else its duration; 0 where it gives neither).
    double stated_fps() const { return fps; }
    long long stated_frames() const { return frames; }

private:
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    int stream = -1;
    double time_base = 0;
    long long start = 0;
    bool draining = false;
    double fps = 0;
    long long frames = 0;
};

// A frame scaled to fit a picture of target's size, aspect kept, centred on black, in one pass of
// libswscale. scaler is the caller's, kept between calls; null image when it cannot be converted.
QImage fitted_picture(const AVFrame &frame, QSize target, SwsContext *&scaler);

} // namespace velastra
