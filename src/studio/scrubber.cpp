#include "studio/scrubber.h"

#include "app/defaults.h"
#include "media/picturefit.h"
#include "media/videodecoder.h"
#include "video/framecount.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(std::shared_ptr<const velastra::VideoFrames>)

namespace velastra {

namespace {

// Pictures kept for stepping back and forth: 1920 x 1080 at 4 bytes, about 8 MB each.
constexpr size_t kRecentPictures = 40;
// A step back decodes this many frames before the one asked for as well, for the next steps back.
constexpr long long kBackwardBatch = 24;
// Without an index to tell where key frames are, frames closer than this are decoded forward.
constexpr long long kForwardReach = 50;

} // namespace

Scrubber::Scrubber()
{
    qRegisterMetaType<std::shared_ptr<const velastra::VideoFrames>>();
    worker = std::thread(&Scrubber::run, this);
}

Scrubber::~Scrubber()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    wake.notify_all();
    worker.join();
    sws_freeContext(scaler);
}

void Scrubber::open(const QString &path)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = Request{0, false, path, ++serial};
    }
    wake.notify_all();
}

void Scrubber::request(long long index, bool quick)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // An open waiting to be served is not dropped for a frame of the file before it.
        if (pending && !pending->open.isEmpty())
            return;
        pending = Request{index, quick, QString(), ++serial};
    }
    wake.notify_all();
}

void Scrubber::wait_idle()
{
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return !pending && !busy; });
}

bool Scrubber::overtaken() const
{
    std::lock_guard<std::mutex> lock(const_cast<std::mutex &>(mutex));
    return pending.has_value() || quitting;
}

void Scrubber::run()
{
    for (;;) {
        Request next;
        {
            std::unique_lock<std::mutex> lock(mutex);
            busy = false;
            idle.notify_all();
            wake.wait(lock, [this] { return quitting || pending; });
            if (quitting)
                return;
            next = *pending;
            pending.reset();
            busy = true;
        }
        if (!next.open.isEmpty())
            do_open(next.open);
        else if (frames)
            serve(next);
    }
}

void Scrubber::do_open(const QString &path)
{
    frames.reset();
    recent.clear();
    position = -1;
    stamps.clear();
    decoder = std::make_unique<VideoDecoder>();
    if (const QString why = decoder->open(path); !why.isEmpty()) {
        decoder.reset();
        emit failed(path, why);
        return;
    }
    auto facts = std::make_shared<VideoFrames>();
    facts->path = path;
    facts->fps = decoder->stated_fps();
    const std::atomic<bool> never{false};
    if (const auto all = decoder->frame_stamps(never)) {
        stamps = *all;
        facts->times.reserve(stamps.size());
        for (const int64_t stamp : stamps)
            facts->times.push_back(decoder->seconds_at(stamp));
        // Every frame from here on; the first one comes at the start.
        decoder->wanted(stamps);
    } else {
        // As the renderer's clock times such a file: by index.
        facts->timed_by_index = true;
        const double fps = sane_frame_rate(decoder->stated_fps()).value_or(kSourceFps);
        for (long long i = 0; i < decoder->stated_frames(); ++i)
            facts->times.push_back(static_cast<double>(i) / fps);
    }
    if (facts->times.empty()) {
        decoder.reset();
        emit failed(path, QStringLiteral("no frames"));
        return;
    }
    frames = facts;
    emit opened(facts);
}

QImage Scrubber::cached(long long index)
{
    for (Kept &kept : recent) {
        if (kept.index != index)
            continue;
        if (kept.picture.isNull() && kept.frame) {
            kept.picture = fitted_picture(*kept.frame, QSize(kPictureWidth, kPictureHeight), scaler,
                                          decoder->orientation());
            kept.frame.reset();
        }
        return kept.picture;
    }
    return QImage();
}

void Scrubber::keep(long long index, const QImage &picture, DecodedFrame frame)
{
    recent.remove_if([index](const Kept &item) { return item.index == index; });
    recent.push_front(Kept{index, picture, std::move(frame)});
    if (recent.size() > kRecentPictures)
        recent.pop_back();
}

long long Scrubber::interim_distance() const
{
    // About half a second of frames: that many decode within the time a step may take.
    return std::llround(sane_frame_rate(frames->fps).value_or(kSourceFps) / 2);
}

void Scrubber::deliver(long long index, const QImage &picture, bool exact)
{
    emit frame_ready(index, frames->times[static_cast<size_t>(index)], picture, exact);
}

bool Scrubber::seek_before(long long index, long long back)
{
    position = -1;
    if (stamps.empty()) {
        // No stamps to seek by: from the start again.
        const QString path = frames->path;
        decoder = std::make_unique<VideoDecoder>();
        return decoder->open(path).isEmpty();
    }
    if (!decoder->seek(stamps[static_cast<size_t>(std::max(0LL, index - back))]))
        return false;
    // The key frame comes first (see decode_to); then frames before index that nothing refers to
    // are not decoded.
    key_frame_next = true;
    return true;
}

Scrubber::Decoded Scrubber::decode_to(long long index, long long keep_from, bool exact)
{
    const bool after_seek = position < 0;
    while (position < index) {
        if (overtaken())
            return Decoded::Overtaken;
        double seconds = 0;
        int64_t stamp = 0;
        const DecodedFrame frame = decoder->next(&seconds, &stamp);
        if (!frame)
            return Decoded::End;
        if (stamps.empty()) {
            ++position;
        } else {
            const auto at = std::lower_bound(stamps.begin(), stamps.end(), stamp);
            const long long found = at - stamps.begin();
            // The container's seek landed after the first frame wanted: it has to go further back.
            if (after_seek && position < 0 && found > keep_from) {
                key_frame_next = false;
                return Decoded::TooLate;
            }
            position = found;
        }
        if (key_frame_next) {
            key_frame_next = false;
            decoder->wanted(std::vector<int64_t>(stamps.begin() + keep_from, stamps.end()));
            // Far from the frame asked for, the key frame is shown at once, as while dragging, and
            // the exact frame follows when decoded: from a key frame 10 s before, that can take half
            // a second on two cores.
            if (index - position > interim_distance() && position < keep_from) {
                const QImage picture = fitted_picture(*frame, QSize(kPictureWidth, kPictureHeight), scaler,
                                                      decoder->orientation());
                if (!picture.isNull()) {
                    keep(position, picture);
                    deliver(position, picture, false);
                }
            }
        }
        if (position >= keep_from && position < index) {
            keep(position, QImage(), frame); // for the steps back that may follow
        } else if (position == index) {
            const QImage picture =
                fitted_picture(*frame, QSize(kPictureWidth, kPictureHeight), scaler, decoder->orientation());
            if (picture.isNull())
                return Decoded::End;
            keep(position, picture);
            deliver(index, picture, exact);
        }
    }
    return position == index ? Decoded::Done : Decoded::End;
}

void Scrubber::serve(const Request &request)
{
    const long long last = static_cast<long long>(frames->times.size()) - 1;
    long long index = std::clamp(request.index, 0LL, last);
    if (const QImage picture = cached(index); !picture.isNull()) {
        keep(index, picture);
        return deliver(index, picture, true);
    }
    const long long target = index;
    if (request.quick && !stamps.empty()) {
        // The first frame from the key frame before: one decode, wherever the index puts it.
        if (!decoder->seek(stamps[static_cast<size_t>(index)]))
            return;
        decoder->wanted({});
        position = -1;
        double seconds = 0;
        int64_t stamp = 0;
        const DecodedFrame frame = decoder->next(&seconds, &stamp);
        if (!frame)
            return;
        position = std::lower_bound(stamps.begin(), stamps.end(), stamp) - stamps.begin();
        position = std::clamp(position, 0LL, last);
        const QImage picture =
            fitted_picture(*frame, QSize(kPictureWidth, kPictureHeight), scaler, decoder->orientation());
        if (picture.isNull())
            return;
        keep(position, picture);
        return deliver(position, picture, position == index);
    }
    // On from the frame decoded last where no key frame lies between (decoding from that key
    // frame would cost as much), else from the key frame before.
    bool forward = position >= 0 && target > position;
    if (forward && !stamps.empty()) {
        const auto key = decoder->key_frame_before(stamps[static_cast<size_t>(target)]);
        forward = key ? *key <= stamps[static_cast<size_t>(position)] : target - position <= kForwardReach;
    }
    const bool exact = true;
    if (forward) {
        // Frames before the target that nothing refers to need no decoding.
        if (!stamps.empty() && target > position + 1)
            decoder->wanted(std::vector<int64_t>(stamps.begin() + target, stamps.end()));
        decode_to(target, target, exact);
        return;
    }
    const bool backward = position >= 0 && target < position;
    const long long keep_from = backward ? std::max(0LL, target - kBackwardBatch) : target;
    for (long long back = 0;; back = std::max(2 * back, 25LL)) {
        if (!seek_before(keep_from, back) || decode_to(target, keep_from, exact) != Decoded::TooLate ||
            back > keep_from)
            return;
    }
}

} // namespace velastra
