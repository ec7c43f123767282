// What looking for flames costs on a video: its frames decoded alone (what any pass over the video
// costs), the finder as velastra-render --sync auto runs it, and as the studio runs it in the
// background (with the onsets' pictures). Wall and CPU seconds of each, one after the other.
#include "media/videodecoder.h"
#include "onset/videoflames.h"
#include "studio/onsetsearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

void timed(const char *what, const std::function<long long()> &run)
{
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpu = std::clock();
    const long long frames = run();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpu_seconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    std::printf("%-34s %6lld frames  %7.2f s wall  %7.2f s CPU  %7.0f frames/s\n", what, frames, seconds,
                cpu_seconds, static_cast<double>(frames) / seconds);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velastra-bench-onset VIDEO\n");
        return 2;
    }
    const QString video = QString::fromLocal8Bit(argv[1]);
    const std::atomic<bool> cancel{false};
    timed("decoding alone", [&] {
        velastra::VideoDecoder decoder;
        if (!decoder.open(video).isEmpty())
            return 0LL;
        double seconds = 0;
        long long frames = 0;
        while (decoder.next(&seconds))
            ++frames;
        return frames;
    });
    long long onsets = 0;
    timed("finder (velastra-render)", [&] {
        const velastra::FlameScores scores = velastra::find_video_flames(video, cancel);
        onsets = static_cast<long long>(scores.onsets.size());
        return static_cast<long long>(scores.scores.size());
    });
    timed("finder with pictures (studio)", [&] {
        return static_cast<long long>(
            velastra::find_video_flames(video, cancel, {}, nullptr, velastra::OnsetSearch::kPictureSize)
                .scores.size());
    });
    std::printf("onsets found: %lld\n", onsets);
    return 0;
}
