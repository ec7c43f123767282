/*
 * Opens the encoder on a path kept until the end, when the finished file's frames are counted from
 * it.
 */
#include "render/encodersink.h"

#include "video/videofile.h"

namespace velastra {

bool EncoderSink::open(const QString &output, QSize size, double fps)
{
    path = output;
    return encoder.open(output, size, fps);
}

SinkReport EncoderSink::finish()
{
    const EncoderReport encoded = encoder.finish();
    SinkReport report;
    report.handed_over = encoded.handed_over;
    report.error = encoded.error;
    // Read only after encoder.finish(); with nothing handed over, 0 without reading.
    report.readable = encoded.handed_over > 0 ? recorded_frame_count(path) : 0;
    return report;
}

} // namespace velastra
