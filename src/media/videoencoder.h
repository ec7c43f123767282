#pragma once

#include "media/bandpool.h"
#include "media/boundedqueue.h"
#include "media/overlayblend.h"
#include "job/encodersettings.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <mutex>
#include <thread>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace velastra {

// Limits the instruction sets that FFmpeg's libraries use in this process to those VELASTRA_CPUFLAGS
// names, in the syntax of ffmpeg's -cpuflags; unset, they use what the processor has. The encoder
// passes VELASTRA_X264_ASM to x264 as its asm parameter in the same way. Both are there to check,
// on one machine, what a processor with fewer instruction sets makes.
void limit_instruction_sets();

// Why an output cannot be written with these settings (its container or encoder is missing); empty
// when it can. The container follows the file's extension (container_for).
QString encoder_problem(const QString &path, const EncoderSettings &settings);

// What finishing an output found.
struct EncoderReport {
    int handed_over = 0; // frames written since the encoder was opened
    QString error;       // why writing stopped early, if it did
};

// An encoder on FFmpeg's libraries: MPEG-4 Visual ('mp4v', the window's format) or H.264 (libx264,
// yuv420p, High profile, moov first), encoding on a fixed number of threads. It works on threads of
// its own, so that the caller only hands pictures over: one converts each picture into the
// encoder's format (with the band pool's helpers) while another encodes the frame before.
class VideoEncoder {
public:
    explicit VideoEncoder(EncoderSettings encoder_settings) : settings(std::move(encoder_settings)) {}
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder &) = delete;
    VideoEncoder &operator=(const VideoEncoder &) = delete;

    // False when path cannot be written (error() says why).
    bool open(const QString &path, QSize size, double fps);
    bool is_open() const { return format != nullptr; }
    // A picture of the size given at open, 32-bit, blue, green, red and a fourth byte in memory,
    // queued for converting (shared, not copied); false once the encoder has failed and takes no
    // more.
    bool write_picture(const QImage &picture);
    // A frame composed in 4:2:0, its video of the size given at open, queued likewise: the video
    // is copied into the encoder's frame and the overlays blended onto it there, in bands.
    bool write_frame(const ComposedFrame &frame);
    QString error() const;
    // Encodes what is left and closes the file; harmless when nothing is open.
    EncoderReport finish();

private:
    // The converting thread: each queued picture into a free frame, handed to the encoding thread.
    void convert_pictures();
    // A frame to convert into, once the encoder has let go of it; null once encoding failed.
    AVFrame *take_frame();
    // Gives the converted frame to the encoding thread.
    bool hand_over(AVFrame *frame);
    // Sends a frame (nullptr: the end) and writes the packets that come out.
    bool encode(AVFrame *frame);
    // Waits until every picture queued is converted and every frame handed over is encoded.
    void stop_threads();
    bool fail(const QString &why, int code = 0);
    void close();

    EncoderSettings settings;
    QString name; // what messages call the file; its extension picks the container
    QSize size;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    std::array<AVFrame *, 3> frames{};
    AVPacket *packet = nullptr;
    // The conversion is exact per row, so the bytes do not depend on the number of bands.
    BandPool bands{4};
    // Pictures waiting for the converting thread; frames free for it to convert into, and frames
    // converted and waiting for the encoding thread, which alone uses the encoder and the file until
    // it is stopped.
    // What is queued: a picture, or a frame composed in 4:2:0 where the picture is null.
    struct Input {
        QImage picture;
        ComposedFrame composed;
    };
    std::unique_ptr<BoundedQueue<Input>> pictures;
    std::unique_ptr<BoundedQueue<AVFrame *>> free_frames, to_encode;
    std::thread converting, encoding;
    long long next_pts = 0;
    int handed_over = 0;
    mutable std::mutex failure_mutex;
    QString failure;
};

} // namespace velastra
