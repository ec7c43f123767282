/*
 * Runs decoding and fitting as two stages on threads of their own, with next() taking frames from
 * the far end. decode() reads the source, works out how often each frame is shown and pushes it
 * that often into decoded; convert() pops it, fits it to the output and pushes it into converted.
 * Meanwhile a third thread reads the stamps of all frames, and plan_done hands them to decode(),
 * which can then choose the shown frames ahead. A stage that ends closes its queues, which ends
 * its neighbour too.
 */
#include "render/sourcefeed.h"

#include "app/defaults.h"
#include "media/picturefit.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace velastra {

SourceFeed::SourceFeed(VideoDecoder &decoder_source, TestClock::FrameTimes &frame_times, int speed_factor,
                       double output_fps, std::optional<double> from, std::optional<double> until,
                       size_t plan_after_frames) :
    source(decoder_source),
    times(frame_times),
    picker(speed_factor, output_fps),
    start(from),
    end(until),
    plan_after(plan_after_frames)
{
    // The release store pairs with the acquire load in decode(): once plan_done reads true, plan
    // is complete and no longer written, so it needs no lock.
    planner = std::thread([this] {
        plan = source.frame_stamps(stopping);
        plan_done.store(true, std::memory_order_release);
    });
    decoder = std::thread(&SourceFeed::decode, this);
    converter = std::thread(&SourceFeed::convert, this);
}

SourceFeed::~SourceFeed()
{
    finish();
}

SourceFeed::Totals SourceFeed::finish()
{
    // Both queues are closed before the joins, as a thread still waiting for room or for a frame
    // would never end. The joinable() tests let the destructor call this again, and totals is read
    // only once no thread can write it.
    stopping = true;
    converted.close();
    decoded.close();
    if (converter.joinable())
        converter.join();
    if (decoder.joinable())
        decoder.join();
    if (planner.joinable())
        planner.join();
    return totals;
}

void SourceFeed::decode()
{
    // The stamps of the frames so far while each was timed by its own stamp, to be checked
    // against the plan when it comes; nothing once one was not.
    std::optional<std::vector<int64_t>> seen = std::vector<int64_t>();
    double seconds = 0;
    int64_t pts = 0;
    for (long long index = 0;; ++index) {
        // The size test keeps std::equal within the plan. A plan that disagrees is dropped for
        // good, since seen stays empty from then on and the frames go on being timed one by one.
        if (seen && seen->size() >= plan_after && plan_done.load(std::memory_order_acquire)) {
            const bool agrees =
                plan && seen->size() <= plan->size() && std::equal(seen->begin(), seen->end(), plan->begin());
            if (agrees) {
                decode_known_times(*plan, seen->size());
                break;
            }
            seen.reset();
        }
        const DecodedFrame frame = source.next(&seconds, &pts);
        if (!frame)
            break;
        bool own = false;
        // seen takes in the frames before start as well, so its size is the number of frames read
        // so far. A NaN time equals nothing and so ends the comparison with the plan.
        const double v = times.time(index, seconds, &own);
        if (own && seen && seconds == source.seconds_at(pts))
            seen->push_back(pts);
        else
            seen.reset();
        if (start && v < *start)
            continue;
        if (end && v >= *end)
            break;
        if (!in_range_frame(index, v, frame))
            break;
    }
    place_held(std::nullopt);
    decoded.close();
}

void SourceFeed::decode_known_times(const std::vector<int64_t> &stamps, size_t from)
{
    // Every frame's time is known: the shown frames are chosen, and the decoder skips what
    // nothing refers to.
    auto time = [&](size_t i) { return source.seconds_at(stamps[i]); };
    size_t first = 0, last = stamps.size();
    while (start && first < last && time(first) < *start)
        ++first;
    for (size_t i = first; end && i < last; ++i)
        if (time(i) >= *end)
            last = i;
    // With frames at 0, 1, 2 ... s, start 2, end 5 and three frames already read, first is 2, last
    // 5 and begin 3. Frame 2 is then still held, and frame 3 gets the count 3 - 2 + 1 = 2.
    const size_t begin = std::max(first, from);
    auto next_time = [&](size_t i) {
        return i + 1 < last ? std::optional<double>(time(i + 1)) : std::nullopt;
    };
    if (held && !place_held(begin < last ? std::optional<double>(time(begin)) : std::nullopt))
        return;
    std::vector<int> shows(last > begin ? last - begin : 0);
    std::vector<int64_t> shown;
    for (size_t i = begin; i < last; ++i) {
        shows[i - begin] = picker.shows(time(i), next_time(i));
        if (shows[i - begin] > 0)
            shown.push_back(stamps[i]);
    }
    source.wanted(std::move(shown));
    double seconds = 0;
    int64_t stamp = 0;
    size_t at = begin;
    while (const DecodedFrame frame = source.next(&seconds, &stamp)) {
        while (at < last && stamps[at] < stamp)
            ++at; // a shown frame the decoder could not give: damaged
        if (at == last)
            break;
        totals.in_range = static_cast<long long>(at - first) + 1;
        totals.last_time = time(at);
        Frame item;
        item.index = static_cast<long long>(at);
        item.video_time = time(at);
        item.read = totals.in_range;
        if (!pass_on(item, frame, shows[at - begin]))
            return;
        ++at;
    }
    // Counted from the plan, since unshown frames at the end of the range need not have come out
    // of the decoder.
    if (last > std::max(first, from)) {
        totals.in_range = static_cast<long long>(last - first);
        totals.last_time = time(last - 1);
    }
}

bool SourceFeed::in_range_frame(long long index, double time, const DecodedFrame &frame)
{
    if (!place_held(time))
        return false;
    totals.last_time = time;
    Frame item;
    item.index = index;
    item.video_time = time;
    item.read = ++totals.in_range;
    held.emplace(std::move(item), frame);
    return true;
}

bool SourceFeed::place_held(std::optional<double> next)
{
    if (!held)
        return true;
    const std::pair<Frame, DecodedFrame> frame = std::move(*held);
    held.reset();
    return pass_on(frame.first, frame.second, picker.shows(frame.first.video_time, next));
}

bool SourceFeed::pass_on(const Frame &item, const DecodedFrame &frame, int count)
{
    // A frame not shown is never converted.
    for (int i = 0; i < count; ++i)
        if (!decoded.push({item, frame}))
            return false;
    return true;
}

void SourceFeed::convert()
{
    // Fitting a shown frame to the output (a pass of the scaler where its size or format is not the
    // output's) is done here, so that the decoder only decodes.
    std::pair<Frame, DecodedFrame> next;
    Scaler scaler;
    while (decoded.pop(next)) {
        Frame &item = next.first;
        item.video =
            fitted_frame(next.second, QSize(kPictureWidth, kPictureHeight), scaler, source.orientation());
        // Lets go of the decoder's picture before push() may wait for room.
        next.second.reset();
        if (!item.video) {
            totals.error =
                QCoreApplication::translate("Render", "a decoded frame cannot be converted to colour");
            break;
        }
        if (!converted.push(std::move(item)))
            break;
    }
    // Reached after a failure too: closing decoded frees a decoder waiting for room, and closing
    // converted brings next() to its end.
    decoded.close();
    converted.close();
}

} // namespace velastra
