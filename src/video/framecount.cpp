#include "video/framecount.h"

#include "app/defaults.h"

#include <cmath>

namespace velastra {

FrameStep count_frame_step(int frame_count, int data_index, int refresh_seconds, int speed_factor, double fps)
{
    FrameStep step{frame_count + 1, data_index, false};
    if (fps == kSourceFps) {
        // Whole frames per row: the window's own rule, in integers.
        if (frame_count % (refresh_seconds * kSourceFps) == 0)
            ++step.data_index;
    } else {
        const double period = refresh_seconds * fps;
        if (frame_count == 0 || std::floor(frame_count / period) != std::floor((frame_count - 1) / period))
            ++step.data_index;
    }
    step.record = step.frame_count % speed_factor == 0;
    return step;
}

std::optional<double> sane_frame_rate(double fps)
{
    if (std::isfinite(fps) && fps >= 1 && fps <= 240)
        return fps;
    return std::nullopt;
}

bool source_ended(long long failing, long long attempts, long long announced)
{
    // Ten seconds of frames at the usual rate, each read past one by one.
    constexpr long long kLongestDamage = 10 * kSourceFps;
    return failing > 0 && ((announced > 0 && attempts >= announced) || failing > kLongestDamage);
}

} // namespace velastra
