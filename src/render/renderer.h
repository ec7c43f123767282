#pragma once

#include "render/renderoptions.h"

#include <atomic>
#include <functional>

// The result of one render: the exit code velastra-render ends with and what to tell the user.
struct RenderResult {
    int exit_code = 0;
    QString message;
    int frames_read = 0;
    int frames_written = 0;
    int source_frames = 0;
    double seconds = 0;
};

// Drives the window's own composition without its timers' pacing: every tick comes on time, as
// if the machine were infinitely fast. Needs a QApplication; the window is never shown on a screen.
class Renderer {
public:
    explicit Renderer(velastra::RenderOptions options) : o(std::move(options)) {}

    // progress is called now and then with the source frames read so far.
    RenderResult run(const std::atomic<int> &stop_signal,
                     const std::function<void(int read, int total)> &progress);

private:
    velastra::RenderOptions o;
};
