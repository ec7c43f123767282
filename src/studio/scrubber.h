#pragma once

#include "media/videodecoder.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velastra {

class SmallPictures;

// What a picture given for a frame asked for shows.
enum class FrameShown {
    Exact,    // the frame asked for
    Small,    // the frame asked for, scaled up from its small picture; the exact one follows
    KeyFrame, // the key frame at or before it: while the slider is dragged, or until it is decoded
};

// The frames of a video, by their number from 0, and when each is shown.
struct VideoFrames {
    QString path;
    std::vector<double> times;   // video time of each frame, as a player shows it (its time stamp)
    double fps = 0;              // as the file states it, 0 where it gives none
    double stated_length = 0;    // seconds, as the file states it (VideoDecoder::stated_length)
    bool timed_by_index = false; // the file gives no usable stamps: frame i is at i / 25
    long long announced = 0;     // frames as its header states them; more than times holds where cut
    // The frames a step of a second moves by.
    long long frames_a_second() const;
};

// Decodes the frame asked for on a thread of its own, so that the window stays responsive: the
// latest request wins, and one overtaken by another is given up between frames. The pictures are
// the source frames fitted to the composed picture, as the renderer's clock gets them. Signals
// come from that thread (connect them queued).
class Scrubber : public QObject {
    Q_OBJECT

public:
    Scrubber();
    ~Scrubber() override;
    Scrubber(const Scrubber &) = delete;
    Scrubber &operator=(const Scrubber &) = delete;

    // Opens path; then opened(), what was open ended, or failed(), what was open kept as it was.
    void open(const QString &path);
    // The frame at index; quick: its small picture, else the key frame at or before it, which
    // come faster (while a slider is dragged).
    void request(long long index, bool quick = false);
    // Waits until every request made so far is served (for tests and benchmarks); with look_ahead,
    // also until the frames likely asked for next are decoded.
    void wait_idle(bool look_ahead = false);
    // Whether the frames likely asked for next are decoded while nothing is asked (on by default).
    void set_looking_ahead(bool on);
    // Whether small pictures of every frame are made in the background for the videos opened from
    // now on whose key frames lie over a second apart (on by default).
    void set_making_small_pictures(bool on);
    // Until the open video's small pictures are made (for tests and benchmarks): how many; 0 where
    // none are made.
    long long wait_small_pictures();

signals:
    void opened(std::shared_ptr<const velastra::VideoFrames> frames);
    void failed(const QString &path, const QString &why);
    void frame_ready(long long index, double video_time, const QImage &picture, velastra::FrameShown shown);

private:
    struct Request {
        long long index = 0;
        bool quick = false;
        QString open; // a file to open instead
        unsigned serial = 0;
    };
    // A decoder and where it stands in the video. Several stand at different places, so that a
    // step to a frame decoded ahead leaves a decoder there to step on from.
    struct Cursor {
        std::unique_ptr<VideoDecoder> decoder;
        long long position = -1;     // the frame next() gave last, where decoding runs on from it
        long long heading = 0;       // the first frame its decoder gives from here on
        bool key_frame_next = false; // after a seek by stamps: the next frame is the key frame
        bool broken = false;         // could not be opened
    };
    // Show delivers the frame asked for; Prepare only keeps it, for a step that may come.
    enum class Mode { Show, Prepare };
    enum class Decoded { Done, Overtaken, End, TooLate };
    void run();
    void do_open(const QString &path);
    void serve(const Request &request);
    // Decodes on with cursor to index, keeping the frames from keep_from on.
    Decoded decode_to(Cursor &cursor, long long index, long long keep_from, Mode mode);
    // Seeks cursor to the key frame before the frame back frames before index; decode_to then gives
    // the frames from index on.
    bool seek_before(Cursor &cursor, long long index, long long back);
    // Brings cursor to target: on from where it stands where no key frame lies between, else from
    // the key frame before.
    Decoded reach(Cursor &cursor, long long target, Mode mode);
    bool ensure_open(Cursor &cursor);
    std::optional<long long> key_frame_before(long long index) const;
    // Whether cursor reaches target by decoding on from where it stands.
    bool runs_on(const Cursor &cursor, long long target) const;
    // About how many frames cursor decodes to reach target.
    long long cost(const Cursor &cursor, long long target) const;
    Cursor &best_for(long long target);
    // Decodes the frames that the usual steps from the frame shown lead to, until asked.
    void look_ahead(long long step);
    // Frames from a key frame to the one asked for past which the key frame is shown first.
    long long interim_distance() const;
    void deliver(long long index, const QImage &picture, FrameShown what);
    // Whether some frame lies more than a second's frames after the key frame before it.
    bool key_frames_far_apart() const;
    // A decoded frame upright and fitted to the composed picture, as the renderer's clock gets it.
    QImage picture_of(const DecodedFrame &frame);
    // The picture of frame index where it is kept, converted now if only its frame was kept.
    QImage cached(long long index);
    bool is_kept(long long index) const;
    void keep(long long index, const QImage &picture, DecodedFrame frame = nullptr);

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<Request> pending;     // the latest request not yet taken
    std::atomic<bool> asked{false};     // set with pending or quitting: decoding stops between packets
    std::atomic<bool> reopening{false}; // another file asked for, or quitting: opening this one stops
    unsigned serial = 0;
    bool quitting = false, busy = false, looking = false;
    std::atomic<bool> looking_ahead{true};
    std::atomic<bool> making_small{true};
    std::shared_ptr<SmallPictures> small; // set by the worker, under mutex
    std::thread retiring;                 // the worker's: ends the small pictures of the file before
    std::thread worker;

    // The worker's own.
    std::vector<Cursor> cursors;
    std::vector<int64_t> stamps; // of each frame, where the file gives them all
    std::shared_ptr<VideoFrames> frames;
    Orientation turn;
    long long shown = -1;     // the frame delivered last as asked for
    bool small_given = false; // for the request served now: no key frame needs to be shown first
    Scaler scaler;
    // Frames decoded lately, most recent first: as pictures where shown, else as decoded frames
    // (under half the memory), converted only if a step comes to them.
    struct Kept {
        long long index;
        QImage picture;
        DecodedFrame frame;
    };
    std::list<Kept> recent;
};

} // namespace velastra
