#pragma once

#include "media/picturefit.h"

#include <QImage>
#include <QString>

#include <QSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace velastra {

// A decoded frame, shared between threads by reference counting.
using DecodedFrame = std::shared_ptr<AVFrame>;

// Reads a video's frames in presentation order with libavcodec, on all its threads, and with the
// time stamps the file gives: the test's clock needs both, and no colour conversion of frames
// it does not show.
class VideoDecoder {
public:
    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder &) = delete;
    VideoDecoder &operator=(const VideoDecoder &) = delete;

    // What the number of threads decoding is chosen by, once the stream is known: the cores this
    // process may run on, the frames' size and rate, and whether they come out of decoding order
    // (B-frames).
    struct StreamFacts {
        int cores = 1;
        QSize size;
        double fps = 0;
        bool reordered = false;
    };
    // How many threads decode; 0 lets FFmpeg choose (one more than the cores, at most 16).
    using ThreadChoice = std::function<int(const StreamFacts &stream)>;
    // Why the file cannot be decoded; empty when it can. Decoding gives the same frames however many
    // threads decode.
    QString open(const QString &path, const ThreadChoice &threads = {});
    // The next frame and its presentation time in seconds from the stream's start (NaN where the
    // file gives none); nothing at the end. After wanted(), only the frames it names, and nothing
    // once the last of them was given.
    DecodedFrame next(double *seconds, int64_t *stamp = nullptr);
    // While *flag is set, next() stops between packets and gives nothing; interrupted() then tells
    // so, and the next call goes on where it stopped.
    void interrupt_when(const std::atomic<bool> *flag) { stop = flag; }
    bool interrupted() const { return was_interrupted; }
    // The time stamps of every frame the file will give, in presentation order and in the stream's
    // own units, read from its packets without decoding, with a reader of its own that may run
    // beside next(); nothing when they are not all there and distinct (then only decoding tells
    // which frame comes when), or when cancel is set. packets receives how many frames the file
    // holds, as its packets tell, also where their stamps are of no use.
    std::optional<std::vector<int64_t>> frame_stamps(const std::atomic<bool> &cancel,
                                                     long long *packets = nullptr) const;
    // From here on only the frames with these stamps (ascending) are given. The others are not
    // decoded where nothing refers to them, and are dropped where something does.
    void wanted(std::vector<int64_t> stamps);
    // Goes back to the key frame at or before stamp (in the stream's units, as frame_stamps gives
    // them); next() then gives every frame from there, and wanted() starts again. False when the
    // file cannot seek.
    bool seek(int64_t stamp);
    // The stamp of the last key frame at or before stamp that the container's index knows; none
    // where it has no index.
    std::optional<int64_t> key_frame_before(int64_t stamp) const;
    // A stamp in seconds from the stream's start.
    double seconds_at(int64_t stamp) const;
    // The threads decoding, as chosen at open(); 0 where FFmpeg chose.
    int threads() const { return chosen_threads; }
    // What the file states: its frame rate (0 where it gives none) and its number of frames (from
    // its index, else its duration; 0 where it gives neither).
    double stated_fps() const { return fps; }
    long long stated_frames() const { return frames; }
    // Its length in seconds as those two state it, less the frames its index announces whose data
    // lie past the file's end (a cut file); 0 where they do not state it.
    double stated_length() const { return fps > 0 && held > 0 ? double(held) / fps : 0; }
    // How its frames are turned to be shown upright, as its display matrix says.
    Orientation orientation() const { return turn; }
    // Frames sent to the decoder that gave no picture (damaged), up to the last frame given or the
    // end: how many, and the video times of the first and the last of them.
    struct Undecoded {
        long long frames = 0;
        double first = 0, last = 0;
    };
    Undecoded undecoded() const;

private:
    QString path;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    int stream = -1;
    int chosen_threads = 0;
    double time_base = 0;
    long long start = 0;
    bool draining = false;
    std::vector<int64_t> only; // ascending; empty: every frame
    size_t next_wanted = 0;
    double fps = 0;
    long long frames = 0;
    long long held = 0; // frames whose data are in the file, as its index says
    Orientation turn;
    // The stamps of frames sent to be decoded that have not come out yet, and of the last that did.
    std::multiset<int64_t> pending;
    std::optional<int64_t> latest;
    bool ended = false;
    const std::atomic<bool> *stop = nullptr;
    bool was_interrupted = false;
};

// How the video stream of the file at path is turned to be shown upright, as its display matrix
// says; upright where it says nothing or cannot be read.
Orientation video_orientation(const QString &path);

// The stamps of a stream's packets (in decoding order) as its frames' stamps in presentation order,
// when every frame has one at or after the stream's start and no two are alike; else nothing.
std::optional<std::vector<int64_t>> presentation_stamps(std::vector<int64_t> packet_stamps, int64_t start);

} // namespace velastra
