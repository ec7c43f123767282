#pragma once

#include "media/boundedqueue.h"
#include "media/videodecoder.h"
#include "render/clock.h"
#include "render/pipeline.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>

namespace velastra {

// The source frames a render on the test's clock shows, decoded and fitted to the output on
// threads of their own from the moment the feed is made, so that decoding overlaps whatever the
// caller still sets up.
class SourceFeed {
public:
    struct Frame {
        DecodedFrame video;    // at the output's size in 4:2:0 (fitted_frame)
        long long index = 0;   // in the source, from its first frame
        double video_time = 0; // seconds, as a player shows it
        long long read = 0;    // frames counted up to this one, itself included
    };
    struct Totals {
        long long in_range = 0; // frames from start to end
        double last_time = 0;   // the video time of the last of them
        QString error;          // why a frame could not be converted
    };

    // The frames from start (seconds) until end that an output at output_fps, speed times faster
    // than real time, shows (see TestClock::FramePicker; a frame shown by several output frames
    // comes as often), read from an open source and timed by times, which the feed's decoding
    // thread alone uses until finish(). The frames' stamps, once read, are taken up after at least
    // plan_after frames (for tests: the frames are the same from wherever they are).
    SourceFeed(VideoDecoder &source, TestClock::FrameTimes &times, int speed, double output_fps,
               std::optional<double> start, std::optional<double> end, size_t plan_after = 0);
    ~SourceFeed();
    SourceFeed(const SourceFeed &) = delete;
    SourceFeed &operator=(const SourceFeed &) = delete;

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
    // Counts a frame in range and holds it until the next one's time tells how often it is shown;
    // false once the feed was stopped.
    bool in_range_frame(long long index, double time, const DecodedFrame &frame);
    // Passes the frame held on as often as it is shown, next being the time of the frame after it
    // (nothing where it is the last); false once the feed was stopped.
    bool place_held(std::optional<double> next);
    // Passes a frame on count times; false once the feed was stopped.
    bool pass_on(const Frame &item, const DecodedFrame &frame, int count);
    void convert();

    VideoDecoder &source;
    TestClock::FrameTimes &times;
    TestClock::FramePicker picker;
    const std::optional<double> start, end;
    const size_t plan_after;
    BoundedQueue<std::pair<Frame, DecodedFrame>> decoded{kClockFramesAhead};
    BoundedQueue<Frame> converted{kClockFramesAhead};
    Totals totals; // the threads' until they are joined
    // The last frame in range, until the time of the next tells how often it is shown.
    std::optional<std::pair<Frame, DecodedFrame>> held;
    // The stamps of all frames, read beside the decoder; given to it once complete.
    std::optional<std::vector<int64_t>> plan;
    std::atomic<bool> plan_done{false}, stopping{false};
    std::thread planner, decoder, converter;
};

} // namespace velastra
