#include "render/clockfeed.h"

#include "app/timing.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <cmath>

namespace velastra {

ClockFeed::ClockFeed(VideoDecoder &decoder_source, int speed_factor, std::optional<double> from,
                     std::optional<double> until, double fps) :
    source(decoder_source), speed(speed_factor), start(from), end(until), index_fps(fps)
{
    decoder = std::thread(&ClockFeed::decode, this);
    converter = std::thread(&ClockFeed::convert, this);
}

ClockFeed::~ClockFeed()
{
    finish();
}

ClockFeed::Totals ClockFeed::finish()
{
    converted.close();
    decoded.close();
    if (converter.joinable())
        converter.join();
    if (decoder.joinable())
        decoder.join();
    return totals;
}

void ClockFeed::decode()
{
    if (const auto stamps = source.frame_stamps())
        decode_known_times(*stamps);
    else
        decode_and_time();
    decoded.close();
}

void ClockFeed::decode_known_times(const std::vector<int64_t> &stamps)
{
    // Every frame's time is known before decoding: the shown frames are chosen first, and the
    // decoder skips what nothing refers to.
    auto time = [&](size_t i) { return source.seconds_at(stamps[i]); };
    size_t first = 0, last = stamps.size();
    while (start && first < last && time(first) < *start)
        ++first;
    for (size_t i = first; end && i < last; ++i)
        if (time(i) >= *end)
            last = i;
    std::vector<int64_t> shown;
    for (size_t i = first; i < last; i += static_cast<size_t>(speed))
        shown.push_back(stamps[i]);
    source.wanted(std::move(shown));
    double seconds = 0;
    int64_t stamp = 0;
    size_t at = first;
    while (const DecodedFrame frame = source.next(&seconds, &stamp)) {
        while (at < last && stamps[at] < stamp)
            ++at; // a shown frame the decoder could not give: damaged
        if (at == last)
            break;
        totals.in_range = static_cast<long long>(at - first);
        if (!in_range_frame(static_cast<long long>(at), time(at), frame))
            return;
        ++at;
    }
    totals.in_range = static_cast<long long>(last - first);
    if (last > first)
        totals.last_time = time(last - 1);
}

void ClockFeed::decode_and_time()
{
    double last = -1, stamped = 0, interval = 1 / index_fps;
    long long stamped_index = -1;
    double stamp = 0;
    for (long long index = 0;; ++index) {
        const DecodedFrame frame = source.next(&stamp);
        if (!frame)
            break;
        // A frame's time as a player shows it, from its time stamp, so that phones' variable
        // frame rates stay in step. A frame without a stamp goes on at the last interval; a file
        // without usable stamps is timed by index.
        double v = 0;
        if (std::isfinite(stamp) && stamp >= 0 && (index == 0 || stamp > last)) {
            if (stamped_index >= 0)
                interval = (stamp - stamped) / static_cast<double>(index - stamped_index);
            v = stamped = stamp;
            stamped_index = index;
        } else if (stamped_index > 0) {
            v = stamped + static_cast<double>(index - stamped_index) * interval;
        } else {
            v = static_cast<double>(index) / index_fps;
            totals.stamps_failed = true;
        }
        last = v;
        if (start && v < *start)
            continue;
        if (end && v >= *end)
            break;
        if (!in_range_frame(index, v, frame))
            break;
    }
}

bool ClockFeed::in_range_frame(long long index, double time, const DecodedFrame &frame)
{
    totals.last_time = time;
    if (totals.in_range++ % speed != 0)
        return true; // not shown: never converted
    Frame item;
    item.index = index;
    item.video_time = time;
    item.read = totals.in_range;
    return decoded.push({std::move(item), frame});
}

void ClockFeed::convert()
{
    // Scaling and converting a shown frame for the screen is one libswscale pass, here, so that
    // the decoder only decodes.
    std::pair<Frame, DecodedFrame> next;
    SwsContext *scaler = nullptr;
    while (decoded.pop(next)) {
        Frame &item = next.first;
        item.picture = fitted_picture(*next.second, QSize(kPictureWidth, kPictureHeight), scaler);
        next.second.reset();
        if (item.picture.isNull()) {
            totals.error = QStringLiteral("a decoded frame cannot be converted to colour");
            break;
        }
        if (!converted.push(std::move(item)))
            break;
    }
    sws_freeContext(scaler);
    decoded.close();
    converted.close();
}

} // namespace velastra
