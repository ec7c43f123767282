#include "onset/videoflames.h"

#include "media/picturefit.h"
#include "media/videodecoder.h"
#include "render/clock.h"

#include <cmath>
#include <deque>
#include <vector>

namespace velastra {

FlameScores find_video_flames(const QString &path, const std::atomic<bool> &cancel,
                              const std::function<void(double)> &progress, QString *error, QSize picture_size)
{
    VideoDecoder decoder;
    if (const QString why = decoder.open(path); !why.isEmpty()) {
        if (error)
            *error = why;
        return {};
    }
    const double fps = decoder.stated_fps() >= 1 && decoder.stated_fps() <= 240 ? decoder.stated_fps() : 25;
    TestClock::FrameTimes times(fps);
    FlameFinder finder(fps);
    Scaler scaler;
    const QSize grid = FlameFinder::kGrid;
    std::vector<uint8_t> pixels(static_cast<size_t>(grid.width() * grid.height() * 4));
    const long long stated = decoder.stated_frames();
    // The last frames' pictures, until an onset among them is confirmed.
    std::deque<QImage> recent;
    Scaler picture_scaler;
    std::vector<QImage> pictures;
    double seconds = 0;
    long long index = 0;
    while (!cancel) {
        const DecodedFrame frame = decoder.next(&seconds);
        if (!frame)
            break;
        // A frame that cannot be converted counts as the one before, so that frames keep their numbers.
        scaler.scale(*frame, grid, pixels.data(), grid.width() * 4, Scaler::Filter::Bilinear);
        finder.add_grid(pixels.data(), grid.width() * 4, times.time(index, seconds));
        if (picture_size.isValid()) {
            recent.push_back(fitted_picture(*frame, picture_size, picture_scaler, decoder.orientation()));
            if (recent.size() > static_cast<size_t>(finder.confirming_frames() + 2))
                recent.pop_front();
            while (pictures.size() < finder.onsets_found()) {
                const long long back = index - finder.onset(pictures.size()).frame;
                pictures.push_back(back >= 0 && back < static_cast<long long>(recent.size())
                                       ? recent[recent.size() - 1 - static_cast<size_t>(back)]
                                       : QImage());
            }
        }
        ++index;
        if (progress && stated > 0 && index % 64 == 0)
            progress(std::min(1.0, static_cast<double>(index) / static_cast<double>(stated)));
    }
    FlameScores scores = finder.result();
    scores.pictures = std::move(pictures);
    return scores;
}

} // namespace velastra
