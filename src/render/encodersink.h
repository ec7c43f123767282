#pragma once

#include "render/bandpool.h"
#include "render/boundedqueue.h"
#include "video/framesink.h"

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
struct SwsContext;

namespace velastra {

enum class VideoCodec { Mpeg4, H264 };

struct EncoderSettings {
    VideoCodec codec = VideoCodec::Mpeg4;
    int crf = 20;                                // h264 only
    QString preset = QStringLiteral("veryfast"); // h264 only
    // Fixed, not taken from the machine, so that the same inputs give the same bytes everywhere.
    int threads = 8;
};

// Why an output cannot be written with these settings (its container or encoder is missing); empty
// when it can. The container follows the file's extension: .mp4, .mkv or .mov.
QString encoder_problem(const QString &path, const EncoderSettings &settings);

// The renderer's own encoder on FFmpeg's libraries: MPEG-4 Visual ('mp4v', the window's format) or
// H.264 (libx264, yuv420p, High profile, moov first), encoding on a fixed number of threads. The
// colour conversion into the encoder's format runs on the writing thread (and helpers), while the
// frame before is encoded on a thread of the sink's own.
class EncoderSink : public FrameSink {
public:
    explicit EncoderSink(EncoderSettings settings) : s(std::move(settings)) {}
    ~EncoderSink() override;
    EncoderSink(const EncoderSink &) = delete;
    EncoderSink &operator=(const EncoderSink &) = delete;

    bool open(const QString &path, QSize size, double fps) override;
    bool is_open() const override { return format != nullptr; }
    bool write(const cv::Mat &frame) override;
    bool write_picture(const QImage &picture) override;
    QString error() const override;
    SinkReport finish() override;

private:
    // A frame to convert into, once the encoder has let go of it; null once encoding failed.
    AVFrame *take_frame();
    // Gives the converted frame to the encoding thread.
    bool hand_over(AVFrame *frame);
    // Sends a frame (nullptr: the end) and writes the packets that come out.
    bool encode(AVFrame *frame);
    // Waits until every frame handed over is encoded.
    void stop_encoding();
    bool fail(const QString &why, int code = 0);
    void close();

    EncoderSettings s;
    QString path;
    QSize size;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    std::array<AVFrame *, 3> frames{};
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr; // for BGR frames only
    // The conversion is exact per row, so the bytes do not depend on the number of bands.
    BandPool bands{4};
    // Frames free for converting, and frames converted and waiting for the encoding thread, which
    // alone uses the encoder and the file until it is stopped.
    std::unique_ptr<BoundedQueue<AVFrame *>> free_frames, to_encode;
    std::thread encoding;
    long long next_pts = 0;
    int handed_over = 0;
    mutable std::mutex failure_mutex;
    QString failure;
};

} // namespace velastra
