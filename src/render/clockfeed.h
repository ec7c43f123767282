#pragma once

#include "media/boundedqueue.h"
#include "media/videodecoder.h"

#include <QImage>
#include <QString>

#include <atomic>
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
    // times frames that have no stamps. The frames' stamps, once read, are taken up after at
    // least plan_after frames (for tests: the frames are the same from wherever they are).
    ClockFeed(VideoDecoder &source, int speed, std::optional<double> start, std::optional<double> end,
              double index_fps, size_t plan_after = 0);
    ~ClockFeed();
    ClockFeed(const ClockFeed &) = delete;
    ClockFeed &operator=(const ClockFeed &) = delete;

    // The frame rate that times frames without stamps.
    double index_frame_rate() const { return index_fps; }
    // The next shown frame; false at the end.
    bool next(Frame &frame) { return converted.pop(frame); }
    // Stops the threads. What they counted is complete when next() had come to the end.
    Totals finish();

private:
    // Times frames by their stamps as they come; from when the stamps of all frames are known
    // and agree with what came so far, leaves the frames nothing refers to undecoded.
    void decode();
    // The rest of the source once every frame's time is known: from is the number of frames
    // already counted.
    void decode_known_times(const std::vector<int64_t> &stamps, size_t from);
    // Counts a frame in range and passes it on when it is shown; false once the feed was stopped.
    bool in_range_frame(long long index, double time, const DecodedFrame &frame);
    void convert();

    VideoDecoder &source;
    const int speed;
    const std::optional<double> start, end;
    const double index_fps;
    const size_t plan_after;
    // A few in each queue keep every thread busy, and memory does not grow with the speed-up.
    BoundedQueue<std::pair<Frame, DecodedFrame>> decoded{4};
    BoundedQueue<Frame> converted{4};
    Totals totals; // the threads' until they are joined
    // The stamps of all frames, read beside the decoder; given to it once complete.
    std::optional<std::vector<int64_t>> plan;
    std::atomic<bool> plan_done{false}, stopping{false};
    std::thread planner, decoder, converter;
};

} // namespace velastra
