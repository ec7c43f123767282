#pragma once

#include "render/bandpool.h"
#include "video/framesink.h"

#include <QString>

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
// colour conversion into the encoder's format is one pass on the writing thread.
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
    QString error() const override { return failure; }
    SinkReport finish() override;

private:
    // Encodes the converted frame.
    bool encode_frame();
    // Sends a frame (nullptr: the end) and writes the packets that come out.
    bool encode(AVFrame *frame);
    bool fail(const QString &why, int code = 0);
    void close();

    EncoderSettings s;
    QString path;
    QSize size;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr; // for BGR frames only
    // The conversion is exact per row, so the bytes do not depend on the number of bands.
    BandPool bands{4};
    long long next_pts = 0;
    int handed_over = 0;
    QString failure;
};

} // namespace velastra
