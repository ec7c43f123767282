#pragma once

#include "app/defaults.h"

#include <optional>

namespace velastra {

// The frame pump's counters after one more frame.
struct FrameStep {
    int frame_count;
    int data_index;
    bool record; // a recording request is due after this frame
};

// Counts one frame: the data row moves on when the count before the frame reaches the next multiple
// of refresh_seconds * fps (every such multiple for a whole number of frames), and a recording is due
// when the count after it is a multiple of speed_factor. Both settings must be at least 1.
FrameStep count_frame_step(int frame_count, int data_index, int refresh_seconds, int speed_factor,
                           double fps = kSourceFps);

// Whether a read that gave no frame, the failing-th in a row and the attempts-th read of a source
// that announces announced frames (0: unknown), is its end rather than a damaged spot, which is read
// past as players do: the end is where the announced frames are all read, or where reads have kept
// failing too long to be a damaged spot (a file that announces far more than it holds).
bool source_ended(long long failing, long long attempts, long long announced);

// The frame rate a source gives, where it is a sane one (1 to 240 frames a second); none otherwise.
std::optional<double> sane_frame_rate(double fps);

} // namespace velastra
