#pragma once

namespace velastra {

// The frame pump's counters after one more frame.
struct FrameStep {
    int frame_count;
    int data_index;
    bool record; // a recording request is due after this frame
};

// Counts one frame: the data row moves on when the count before the frame is a multiple of
// refresh_seconds * kSourceFps, and a recording is due when the count after it is a multiple of
// speed_factor. Both settings must be at least 1.
FrameStep count_frame_step(int frame_count, int data_index, int refresh_seconds, int speed_factor);

} // namespace velastra
