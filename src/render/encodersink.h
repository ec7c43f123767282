#pragma once

#include "media/videoencoder.h"
#include "video/framesink.h"

namespace velastra {

// The renderer's recording: its own encoder behind the window's sink, the finished file read back
// as the window's own is.
class EncoderSink : public FrameSink {
public:
    explicit EncoderSink(EncoderSettings settings) : encoder(std::move(settings)) {}

    bool open(const QString &path, QSize size, double fps) override;
    bool is_open() const override { return encoder.is_open(); }
    bool write_picture(const QImage &picture) override { return encoder.write_picture(picture); }
    bool write_frame(const ComposedFrame &frame) override { return encoder.write_frame(frame); }
    QString error() const override { return encoder.error(); }
    SinkReport finish() override;

private:
    VideoEncoder encoder;
    QString path;
};

} // namespace velastra
