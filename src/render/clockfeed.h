#pragma once

#include "render/boundedqueue.h"
#include "render/videodecoder.h"

#include <QImage>
#include <QString>

#include <optional>
#include <thread>

namespace velastra {

// The frames the renderer's clock shows, decoded and converted for the screen on threads of their
// own from the moment the feed is made, so that decoding overlaps whatever the caller still sets up.
class ClockFeed {
public:
    struct Frame {
        QImage picture;
        long long index = 0;   // in the source, from its first frame
        double video_time = 0; // seconds, as a player shows it
        long long read = 0;    // frames counted up to this one, itself included
    };
    struct Totals {
        long long in_range = 0;     // frames from start to end
        double last_time = 0;       // the video time of the last of them
        bool stamps_failed = false; // timed by index: the file gives no usable stamps
        QString error;              // why a frame could not be converted
    };

    // Every speed-th frame from start (seconds) until end, read from an open source; index_fps
    // times frames that have no stamps.
    ClockFeed(VideoDecoder &source, int speed, std::optional<double> start, std::optional<double> end,
              double index_fps);
    ~ClockFeed();
    ClockFeed(const ClockFeed &) = delete;
    ClockFeed &operator=(const ClockFeed &) = delete;

    // The next shown frame; false at the end.
    bool next(Frame &frame) { return converted.pop(frame); }
    // Stops the threads. What they counted is complete when next() had come to the end.
    Totals finish();

private:
    void decode();
    void decode_known_times(const std::vector<int64_t> &stamps);
    void decode_and_time();
    // Counts a frame in range and passes it on when it is shown; false once the feed was stopped.
    bool in_range_frame(long long index, double time, const DecodedFrame &frame);
    void convert();

    VideoDecoder &source;
    const int speed;
    const std::optional<double> start, end;
    const double index_fps;
    // A few in each queue keep every thread busy, and memory does not grow with the speed-up.
    BoundedQueue<std::pair<Frame, DecodedFrame>> decoded{4};
    BoundedQueue<Frame> converted{4};
    Totals totals; // the threads' until they are joined
    std::thread decoder, converter;
};

} // namespace velastra
