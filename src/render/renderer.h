#pragma once

#include "render/renderoptions.h"

#include <QString>

#include <atomic>
#include <functional>

class MainWindow;
struct ChartSettings;

namespace cv {
class VideoCapture;
}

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
    // Where the report of what was read goes, line by line, before the render starts.
    void set_reporter(std::function<void(const QString &)> report) { reporter = std::move(report); }

    // progress is called now and then with the source frames read so far.
    RenderResult run(const std::atomic<int> &stop_signal,
                     const std::function<void(int read, int total)> &progress);

private:
    // What went wrong in the pipeline, each side's in its own words.
    struct Faults {
        QString read;
        QString write;
    };

    // Why the paths cannot be used; empty when they can.
    QString check_paths() const;
    // Opens the source and the curve file, applies the settings and points the recording at a
    // hidden file beside the output. Fills result and returns false when it cannot.
    bool set_up(MainWindow &window, cv::VideoCapture &source, RenderResult &result);
    // Decodes on one thread, composes on this one, encodes on a third.
    Faults pipeline(MainWindow &window, cv::VideoCapture &source, const std::atomic<int> &stop_signal,
                    const std::function<void(int read, int total)> &progress, RenderResult &result);
    // Finishes the file, reads it back and gives it the output's name, or removes it.
    void finish(MainWindow &window, Faults faults, const std::atomic<int> &stop_signal, RenderResult &result);

    // Reads the curve file as a lab export and hands the window one row per pace seconds; false with
    // result filled when it cannot. settings receives the axis maxima ("auto" resolved).
    bool load_curves(MainWindow &window, int pace, ChartSettings &settings, RenderResult &result);

    velastra::RenderOptions o;
    std::function<void(const QString &)> reporter;
    QString partial; // the hidden file being written
};
