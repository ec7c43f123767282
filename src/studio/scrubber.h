#pragma once

#include "media/videodecoder.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct SwsContext;

namespace velastra {

// The frames of a video, by their number from 0, and when each is shown.
struct VideoFrames {
    QString path;
    std::vector<double> times;   // video time of each frame, as a player shows it (its time stamp)
    double fps = 0;              // as the file states it, 0 where it gives none
    bool timed_by_index = false; // the file gives no usable stamps: frame i is at i / 25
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

    // Opens path, ending what was open; then opened() or failed().
    void open(const QString &path);
    // The frame at index; quick: the key frame at or before it, which comes faster (while a
    // slider is dragged).
    void request(long long index, bool quick = false);
    // Waits until every request made so far is served (for tests and benchmarks).
    void wait_idle();

signals:
    void opened(std::shared_ptr<const velastra::VideoFrames> frames);
    void failed(const QString &path, const QString &why);
    // exact: the frame asked for; else the key frame shown instead while dragging.
    void frame_ready(long long index, double video_time, const QImage &picture, bool exact);

private:
    struct Request {
        long long index = 0;
        bool quick = false;
        QString open; // a file to open instead
        unsigned serial = 0;
    };
    void run();
    void do_open(const QString &path);
    void serve(const Request &request);
    // Decodes on to index, keeping the pictures from keep_from on, and delivers it.
    enum class Decoded { Done, Overtaken, End, TooLate };
    Decoded decode_to(long long index, long long keep_from, bool exact);
    // Seeks to the key frame before the frame back frames before index; decode_to then gives the
    // frames from index on.
    bool seek_before(long long index, long long back);
    // Frames from a key frame to the one asked for past which the key frame is shown first.
    long long interim_distance() const;
    bool overtaken() const;
    void deliver(long long index, const QImage &picture, bool exact);
    // The picture of frame index where it is kept, converted now if only its frame was kept.
    QImage cached(long long index);
    void keep(long long index, const QImage &picture, DecodedFrame frame = nullptr);

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<Request> pending; // the latest request not yet taken
    unsigned serial = 0, served = 0;
    bool quitting = false, busy = false;
    std::thread worker;

    // The worker's own.
    std::unique_ptr<VideoDecoder> decoder;
    std::vector<int64_t> stamps; // of each frame, where the file gives them all
    std::shared_ptr<VideoFrames> frames;
    long long position = -1;     // the frame next() gave last, where decoding runs on from it
    bool key_frame_next = false; // after a seek by stamps: the next frame is the key frame
    SwsContext *scaler = nullptr;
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
