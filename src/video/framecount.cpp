#include "video/framecount.h"

#include "app/timing.h"

namespace velastra {

FrameStep count_frame_step(int frame_count, int data_index, int refresh_seconds, int speed_factor)
{
    const int period = refresh_seconds * kSourceFps;
    FrameStep step{frame_count + 1, data_index, false};
    if (frame_count % period == 0)
        ++step.data_index;
    step.record = step.frame_count % speed_factor == 0;
    return step;
}

} // namespace velastra
