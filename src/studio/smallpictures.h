#pragma once

#include "media/picturecodec.h"
#include "media/picturefit.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryFile>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace velastra {

// Every frame of a video as a small picture, made once on a thread of its own at the lowest
// priority, so that a step to a frame far from a key frame shows that very frame at once while the
// full one decodes (from a key frame 10 s before, half a second on two cores). The small pictures
// are encoded in short groups into a temporary file: about 150 MB for a 30-minute video.
class SmallPictures {
public:
    // A quarter of the composed picture's width and height.
    static const QSize kSize;

    // Starts making the pictures of the frames of the video at path whose time stamps are stamps
    // (ascending, as VideoDecoder::frame_stamps gives them), turned upright by turn.
    SmallPictures(const QString &path, std::vector<int64_t> stamps, Orientation turn);
    ~SmallPictures();
    SmallPictures(const SmallPictures &) = delete;
    SmallPictures &operator=(const SmallPictures &) = delete;

    // Frame index's small picture scaled to size, in the format the scrubber gives its pictures;
    // null where it is not made yet (or could not be). Call from one thread only.
    QImage picture(long long index, QSize size);
    // Until every picture is made or no more can be: how many were made.
    long long wait_finished();
    // No more pictures are made; those made stay.
    void stop() { stopping = true; }

private:
    struct Entry {
        int64_t offset = 0;
        int size = 0;
        bool key = false;
    };
    void make();
    bool write_packets(PictureEncoder &encoder); // what it has ready, to the file
    bool open_decoder();

    const QString path;
    const std::vector<int64_t> stamps;
    const Orientation turn;
    QTemporaryFile file;
    std::atomic<bool> stopping{false};
    std::thread maker;

    std::mutex mutex;
    std::condition_variable finished_changed;
    std::vector<Entry> entries; // in the order of the frames
    std::vector<int> entry_of;  // by frame index; -1 where not made
    PictureFormat format;       // the encoder's, once open, for the decoder
    bool finished = false;

    // The maker's own.
    int64_t written = 0;

    // picture()'s own.
    PictureDecoder decoder;
    int decoded_entry = -1; // the entry decoded last, where decoding may go on from
    bool decoder_broken = false;
};

} // namespace velastra
