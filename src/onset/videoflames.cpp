#include "onset/videoflames.h"

#include "media/cellmeans.h"
#include "media/picturefit.h"
#include "media/videodecoder.h"
#include "render/clock.h"

#include <QTransform>

#include <cmath>
#include <map>
#include <vector>

namespace velastra {

namespace {

QImage upright(const QImage &picture, Orientation turn)
{
    QImage turned = turn.mirrored ? picture.mirrored(true, false) : picture;
    return turn.clockwise ? turned.transformed(QTransform().rotate(turn.clockwise)) : turned;
}

} // namespace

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
    // The pictures of the frames where onsets may start, in the frame's shape within picture_size
    // once turned upright, until it is told which did.
    const Orientation turn = decoder.orientation();
    const bool sideways = turn.clockwise % 180 != 0;
    std::map<long long, QImage> starts;
    std::vector<QImage> kept; // the onsets'
    Scaler picture_scaler;
    double seconds = 0;
    long long index = 0;
    while (!cancel) {
        const DecodedFrame frame = decoder.next(&seconds);
        if (!frame)
            break;
        // A frame that cannot be converted counts as the one before, so that frames keep their numbers.
        if (!cell_means(*frame, grid, pixels.data(), grid.width() * 4))
            scaler.scale(*frame, grid, pixels.data(), grid.width() * 4, Scaler::Filter::Bilinear);
        finder.add_grid(pixels.data(), grid.width() * 4, times.time(index, seconds));
        if (picture_size.isValid()) {
            if (finder.region_started()) {
                const QSize fitted =
                    fit_rect(frame_size(*frame), sideways ? picture_size.transposed() : picture_size).size();
                QImage sampled = sampled_picture(*frame, fitted);
                starts[index] = sampled.isNull() ? fitted_picture(*frame, fitted, picture_scaler) : sampled;
            }
            while (kept.size() < finder.onsets_found()) {
                const long long start = finder.onset(kept.size()).frame;
                kept.push_back(starts.count(start) ? upright(starts[start], turn) : QImage());
            }
            // An onset is confirmed within seconds of its start; older starts were none.
            while (!starts.empty() && starts.begin()->first < index - static_cast<long long>(10 * fps))
                starts.erase(starts.begin());
        }
        ++index;
        if (progress && stated > 0 && index % 64 == 0)
            progress(std::min(1.0, static_cast<double>(index) / static_cast<double>(stated)));
    }
    FlameScores scores = finder.result();
    scores.pictures = std::move(kept);
    return scores;
}

} // namespace velastra
