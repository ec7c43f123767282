#include "studio/scrubber.h"

#include "app/defaults.h"
#include "media/picturefit.h"
#include "media/videodecoder.h"
#include "studio/smallpictures.h"
#include "video/framecount.h"

#include <algorithm>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(std::shared_ptr<const velastra::VideoFrames>)
Q_DECLARE_METATYPE(velastra::FrameShown)

namespace velastra {

namespace {

// Pictures kept for stepping back and forth: 1920 x 1080 at 4 bytes, about 8 MB each (3 MB while
// kept as decoded frames).
constexpr size_t kRecentPictures = 48;
// A step back decodes this many frames before the one asked for as well, for the next steps back.
constexpr long long kBackwardBatch = 24;
// Without an index to tell where key frames are, frames closer than this are decoded forward.
constexpr long long kForwardReach = 50;
// Decoders standing at different places: one at the frame shown, the others at frames decoded
// ahead. Each holds its reference frames and a frame per thread: 100-200 MB at 1080p.
constexpr size_t kCursors = 3;
// What a seek and the opening of a decoder cost, in frames decoded.
constexpr long long kSeekCost = 5, kOpenCost = 10;

} // namespace

long long VideoFrames::frames_a_second() const
{
    return std::llround(sane_frame_rate(fps).value_or(kSourceFps));
}

Scrubber::Scrubber()
{
    qRegisterMetaType<std::shared_ptr<const velastra::VideoFrames>>();
    qRegisterMetaType<velastra::FrameShown>();
    worker = std::thread(&Scrubber::run, this);
}

Scrubber::~Scrubber()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
        asked = true;
        reopening = true;
    }
    wake.notify_all();
    worker.join();
    if (retiring.joinable())
        retiring.join();
    small.reset();
}

void Scrubber::open(const QString &path)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = Request{0, false, path, ++serial};
        asked = true;
        reopening = true;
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
        asked = true;
    }
    wake.notify_all();
}

void Scrubber::wait_idle(bool look_ahead)
{
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this, look_ahead] { return !pending && !busy && !(look_ahead && looking); });
}

void Scrubber::set_looking_ahead(bool on)
{
    looking_ahead = on;
}

void Scrubber::set_making_small_pictures(bool on)
{
    making_small = on;
}

long long Scrubber::wait_small_pictures()
{
    std::shared_ptr<SmallPictures> made;
    {
        std::lock_guard<std::mutex> lock(mutex);
        made = small;
    }
    return made ? made->wait_finished() : 0;
}

void Scrubber::run()
{
    for (;;) {
        Request next;
        {
            std::unique_lock<std::mutex> lock(mutex);
            busy = looking = false;
            idle.notify_all();
            wake.wait(lock, [this] { return quitting || pending; });
            if (quitting)
                return;
            next = *pending;
            pending.reset();
            asked = false;
            if (!next.open.isEmpty())
                reopening = false;
            busy = true;
        }
        if (!next.open.isEmpty()) {
            do_open(next.open);
            continue;
        }
        if (!frames)
            continue;
        const long long before = shown;
        serve(next);
        if (next.quick || shown < 0 || !looking_ahead)
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex);
            busy = false;
            looking = true;
            idle.notify_all();
        }
        look_ahead(before < 0 ? 0 : shown - before);
    }
}

void Scrubber::do_open(const QString &path)
{
    // What was open stays until this file is known to open: one that fails changes nothing.
    Cursor first;
    first.decoder = std::make_unique<VideoDecoder>();
    if (const QString why = first.decoder->open(path); !why.isEmpty()) {
        emit failed(path, why);
        return;
    }
    first.decoder->interrupt_when(&asked);
    auto facts = std::make_shared<VideoFrames>();
    facts->path = path;
    facts->fps = first.decoder->stated_fps();
    facts->stated_length = first.decoder->stated_length();
    std::vector<int64_t> found;
    long long packets = 0;
    if (const auto all = first.decoder->frame_stamps(reopening, &packets)) {
        found = *all;
        facts->times.reserve(found.size());
        for (const int64_t stamp : found)
            facts->times.push_back(first.decoder->seconds_at(stamp));
        // Every frame from here on; the first one comes at the start.
        first.decoder->wanted(found);
    } else if (reopening) {
        return; // another file was asked for meanwhile, or the studio closes
    } else {
        // As the renderer's clock times such a file: by index. As many frames as the file has
        // packets: its header may claim any number, or none.
        facts->timed_by_index = true;
        const double fps = sane_frame_rate(first.decoder->stated_fps()).value_or(kSourceFps);
        for (long long i = 0; i < packets; ++i)
            facts->times.push_back(static_cast<double>(i) / fps);
    }
    facts->announced = first.decoder->stated_frames();
    // A cut file: the frames whose data lie past its end are not shown (the last one read may be
    // one cut short).
    const auto held = static_cast<size_t>(std::llround(facts->stated_length * facts->fps));
    if (held > 0 && held < static_cast<size_t>(facts->announced) && held < facts->times.size()) {
        facts->times.resize(held);
        if (!found.empty())
            found.resize(held);
    }
    if (facts->times.empty()) {
        emit failed(path, QStringLiteral("no frames"));
        return;
    }

    std::shared_ptr<SmallPictures> earlier;
    {
        std::lock_guard<std::mutex> lock(mutex);
        earlier = std::move(small);
        // A frame asked for while this file opened is one of the file before.
        if (pending && pending->open.isEmpty())
            pending.reset();
    }
    if (earlier) {
        // Its maker stops, also where a wait still holds it. Its threads, at the lowest priority,
        // may take a few hundred ms to end on busy CPUs: the next file does not wait for them.
        earlier->stop();
        if (retiring.joinable())
            retiring.join();
        retiring = std::thread([old = std::move(earlier)]() mutable { old.reset(); });
    }
    recent.clear();
    cursors.clear();
    shown = -1;
    stamps = std::move(found);
    turn = first.decoder->orientation();
    cursors.push_back(std::move(first));
    // Without stamps to seek by, one decoder reads on from the start.
    if (!stamps.empty())
        cursors.resize(kCursors);
    frames = facts;
    // Where an exact frame may take half a second to decode, its small picture shows it at once.
    if (making_small && !stamps.empty() && key_frames_far_apart()) {
        auto made = std::make_shared<SmallPictures>(path, stamps, turn);
        std::lock_guard<std::mutex> lock(mutex);
        small = std::move(made);
    }
    emit opened(facts);
}

QImage Scrubber::picture_of(const DecodedFrame &frame)
{
    return fitted_picture(*frame, QSize(kPictureWidth, kPictureHeight), scaler, turn);
}

QImage Scrubber::cached(long long index)
{
    for (Kept &kept : recent) {
        if (kept.index != index)
            continue;
        if (kept.picture.isNull() && kept.frame) {
            kept.picture = picture_of(kept.frame);
            kept.frame.reset();
        }
        return kept.picture;
    }
    return QImage();
}

bool Scrubber::is_kept(long long index) const
{
    return std::any_of(recent.begin(), recent.end(),
                       [index](const Kept &kept) { return kept.index == index; });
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

void Scrubber::deliver(long long index, const QImage &picture, FrameShown what)
{
    if (what == FrameShown::Exact)
        shown = index;
    emit frame_ready(index, frames->times[static_cast<size_t>(index)], picture, what);
}

bool Scrubber::key_frames_far_apart() const
{
    const long long second = frames->frames_a_second();
    for (long long i = 0; i < static_cast<long long>(stamps.size()); ++i) {
        const auto key = key_frame_before(i);
        if (!key || i - *key > second)
            return true;
    }
    return false;
}

bool Scrubber::seek_before(Cursor &cursor, long long index, long long back)
{
    cursor.position = -1;
    cursor.heading = 0;
    if (stamps.empty()) {
        // No stamps to seek by: from the start again.
        cursor.decoder.reset();
        return ensure_open(cursor);
    }
    if (!ensure_open(cursor) ||
        !cursor.decoder->seek(stamps[static_cast<size_t>(std::max(0LL, index - back))]))
        return false;
    // The key frame comes first (see decode_to); then frames before index that nothing refers to
    // are not decoded.
    cursor.key_frame_next = true;
    return true;
}

std::optional<long long> Scrubber::key_frame_before(long long index) const
{
    if (stamps.empty())
        return std::nullopt;
    const auto stamp = cursors.front().decoder->key_frame_before(stamps[static_cast<size_t>(index)]);
    if (!stamp)
        return std::nullopt;
    return std::lower_bound(stamps.begin(), stamps.end(), *stamp) - stamps.begin();
}

bool Scrubber::runs_on(const Cursor &cursor, long long target) const
{
    if (!cursor.decoder || cursor.position < 0 || target <= cursor.position || target < cursor.heading)
        return false;
    // Decoding from a key frame between would cost as much.
    const auto key = key_frame_before(target);
    return key ? *key <= cursor.position : target - cursor.position <= kForwardReach;
}

long long Scrubber::cost(const Cursor &cursor, long long target) const
{
    if (cursor.broken)
        return std::numeric_limits<long long>::max();
    if (runs_on(cursor, target))
        return target - cursor.position;
    return (cursor.decoder ? 0 : kOpenCost) + kSeekCost + target - key_frame_before(target).value_or(0);
}

bool Scrubber::ensure_open(Cursor &cursor)
{
    if (cursor.decoder)
        return true;
    cursor.decoder = std::make_unique<VideoDecoder>();
    cursor.broken = !cursor.decoder->open(frames->path).isEmpty();
    if (cursor.broken) {
        cursor.decoder.reset();
        return false;
    }
    cursor.decoder->interrupt_when(&asked);
    if (!stamps.empty())
        cursor.decoder->wanted(stamps);
    return true;
}

Scrubber::Cursor &Scrubber::best_for(long long target)
{
    return *std::min_element(
        cursors.begin(), cursors.end(),
        [this, target](const Cursor &a, const Cursor &b) { return cost(a, target) < cost(b, target); });
}

Scrubber::Decoded Scrubber::decode_to(Cursor &cursor, long long index, long long keep_from, Mode mode)
{
    const bool after_seek = cursor.position < 0;
    while (cursor.position < index) {
        if (asked)
            return Decoded::Overtaken;
        double seconds = 0;
        int64_t stamp = 0;
        const DecodedFrame frame = cursor.decoder->next(&seconds, &stamp);
        if (!frame)
            return cursor.decoder->interrupted() ? Decoded::Overtaken : Decoded::End;
        if (stamps.empty()) {
            ++cursor.position;
        } else {
            const auto at = std::lower_bound(stamps.begin(), stamps.end(), stamp);
            const long long found = at - stamps.begin();
            // The container's seek landed after the first frame wanted: it has to go further back.
            if (after_seek && cursor.position < 0 && found > keep_from) {
                cursor.key_frame_next = false;
                return Decoded::TooLate;
            }
            cursor.position = found;
        }
        if (cursor.key_frame_next) {
            cursor.key_frame_next = false;
            cursor.decoder->wanted(std::vector<int64_t>(stamps.begin() + keep_from, stamps.end()));
            cursor.heading = keep_from;
            // Far from the frame asked for, the key frame is shown at once, as while dragging, and
            // the exact frame follows when decoded: from a key frame 10 s before, that can take half
            // a second on two cores.
            if (mode == Mode::Show && !small_given && index - cursor.position > interim_distance() &&
                cursor.position < keep_from) {
                const QImage picture = picture_of(frame);
                if (!picture.isNull()) {
                    keep(cursor.position, picture);
                    deliver(cursor.position, picture, FrameShown::KeyFrame);
                }
            }
        }
        if ((cursor.position >= keep_from && cursor.position < index) ||
            (cursor.position == index && mode == Mode::Prepare)) {
            keep(cursor.position, QImage(), frame); // for the steps that may follow
        } else if (cursor.position == index) {
            const QImage picture = picture_of(frame);
            if (picture.isNull())
                return Decoded::End;
            keep(cursor.position, picture);
            deliver(index, picture, FrameShown::Exact);
        }
    }
    return cursor.position == index ? Decoded::Done : Decoded::End;
}

Scrubber::Decoded Scrubber::reach(Cursor &cursor, long long target, Mode mode)
{
    // A step back keeps the frames before it too, for the next steps back, but not those before its
    // key frame: they would cost the decoding of the group before.
    const bool back_batch = mode == Mode::Show ? shown >= 0 && target < shown : target == shown - 1;
    const long long keep_from =
        back_batch ? std::max({0LL, target - kBackwardBatch, key_frame_before(target).value_or(0)}) : target;
    if (runs_on(cursor, target)) {
        // Frames before those kept that nothing refers to need no decoding; a decoding overtaken on
        // its way to a step back goes on with the frames it was to keep.
        const long long from = std::max({keep_from, cursor.position + 1, cursor.heading});
        if (!stamps.empty() && from > cursor.position + 1) {
            cursor.decoder->wanted(std::vector<int64_t>(stamps.begin() + from, stamps.end()));
            cursor.heading = from;
        }
        return decode_to(cursor, target, from, mode);
    }
    for (long long back = 0;; back = std::max(2 * back, 25LL)) {
        if (!seek_before(cursor, keep_from, back))
            return Decoded::End;
        const Decoded decoded = decode_to(cursor, target, keep_from, mode);
        if (decoded != Decoded::TooLate || back > keep_from)
            return decoded;
    }
}

void Scrubber::serve(const Request &request)
{
    const long long last = static_cast<long long>(frames->times.size()) - 1;
    const long long index = std::clamp(request.index, 0LL, last);
    if (const QImage picture = cached(index); !picture.isNull()) {
        keep(index, picture);
        return deliver(index, picture, FrameShown::Exact);
    }
    Cursor &cursor = best_for(index);
    // Far from where a decoder stands, the small picture first.
    small_given = false;
    if (small && (request.quick || cost(cursor, index) > interim_distance())) {
        const QImage picture = small->picture(index, QSize(kPictureWidth, kPictureHeight));
        small_given = !picture.isNull();
        if (small_given)
            deliver(index, picture, FrameShown::Small);
        if (small_given && request.quick)
            return;
    }

    if (request.quick && !stamps.empty()) {
        // The first frame from the key frame before: one decode, wherever the index puts it.
        if (!ensure_open(cursor) || !cursor.decoder->seek(stamps[static_cast<size_t>(index)]))
            return;
        cursor.decoder->wanted({});
        cursor.position = -1;
        cursor.heading = 0;
        cursor.key_frame_next = false;
        double seconds = 0;
        int64_t stamp = 0;
        const DecodedFrame frame = cursor.decoder->next(&seconds, &stamp);
        if (!frame)
            return;
        cursor.position = std::clamp<long long>(
            std::lower_bound(stamps.begin(), stamps.end(), stamp) - stamps.begin(), 0LL, last);
        const QImage picture = picture_of(frame);
        if (picture.isNull())
            return;
        keep(cursor.position, picture);
        return deliver(cursor.position, picture,
                       cursor.position == index ? FrameShown::Exact : FrameShown::KeyFrame);
    }
    reach(cursor, index, Mode::Show);
}

void Scrubber::look_ahead(long long step)
{
    if (stamps.empty() || cursors.size() < 2)
        return;
    const long long last = static_cast<long long>(frames->times.size()) - 1;
    const long long second = frames->frames_a_second();
    // The buttons' steps: a frame back first (after a jump nothing before is kept). The step just
    // made comes before them where it was one of them; a jump by the slider is not made again.
    const std::vector<long long> usual{-1, second, -second, 10 * second, -10 * second};
    std::vector<long long> steps;
    if (std::find(usual.begin(), usual.end(), step) != usual.end())
        steps.push_back(step);
    steps.insert(steps.end(), usual.begin(), usual.end());
    std::vector<long long> targets;
    for (const long long by : steps) {
        const long long target = shown + by;
        if (target >= 0 && target <= last &&
            std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    // The decoder at the frame shown stays there, for the single steps on.
    const Cursor *home = &best_for(std::min(shown + 1, last));
    std::vector<Cursor *> spare;
    for (Cursor &cursor : cursors)
        if (&cursor != home)
            spare.push_back(&cursor);
    for (const long long target : targets) {
        if (spare.empty() || asked)
            return;
        // A second's frames decode within a step's time when asked for (under 100 ms on two cores
        // at 1080p); the spare decoders are kept for the steps that cost more.
        if (is_kept(target) || cost(best_for(target), target) <= second)
            continue;
        const auto nearest =
            std::min_element(spare.begin(), spare.end(), [this, target](const Cursor *a, const Cursor *b) {
                return cost(*a, target) < cost(*b, target);
            });
        Cursor &cursor = **nearest;
        // A decoder left a frame back is worth nothing there: the frames it kept are.
        if (target != shown - 1)
            spare.erase(nearest);
        if (reach(cursor, target, Mode::Prepare) == Decoded::Overtaken)
            return;
    }
}

} // namespace velastra
