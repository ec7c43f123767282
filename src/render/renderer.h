#pragma once

#include "compose/composer.h"
#include "compose/resultsoverlay.h"
#include "job/renderoptions.h"
#include "job/renderresult.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include "lab/labfile.h"
#include "output/outputfile.h"
#include "media/videodecoder.h"
#include "video/framesink.h"

#include <memory>
#include <optional>

#include <atomic>
#include <functional>

class MainWindow;

namespace cv {
class VideoCapture;
}

namespace velastra {

class SourceFeed;
class TestClock;

// One composed output frame, as the test's clock placed it (data_time is NaN with --as-window).
struct RenderedFrame {
    long long source_index = 0;
    double video_time = 0;
    double data_time = 0;
    // The frame as handed to the encoder, on the test's clock (null with --as-window).
    const ComposedFrame *composed = nullptr;
};

// Drives the window's own composition without its timers' pacing: every tick comes on time, as
// if the machine were infinitely fast. Needs a QApplication; the window is never shown on a screen.
class Renderer {
public:
    explicit Renderer(RenderOptions render_options) : options(std::move(render_options)) {}
    // Where the report of what was read goes, line by line, before the render starts.
    void set_reporter(std::function<void(const QString &)> report) { reporter = std::move(report); }
    // Wraps the encoder, to see what is handed to it.
    using SinkWrapper = std::function<std::unique_ptr<FrameSink>(std::unique_ptr<FrameSink>)>;
    void set_sink_wrapper(SinkWrapper wrap) { wrapper = std::move(wrap); }
    // Called with the window after each output frame is composed, before it is recorded.
    void set_frame_observer(std::function<void(MainWindow &, const RenderedFrame &)> observe)
    {
        observer = std::move(observe);
    }

    // Called on the caller's thread while --sync auto looks for flames, with how far the search is
    // (0 to 1), some fifty times a second.
    void set_search_observer(std::function<void(double fraction)> observe)
    {
        search_observer = std::move(observe);
    }

    // The source's length in seconds as its header states it, once run has opened it for the
    // test's clock; 0 where it is not known.
    double stated_length() const;

    // progress is called now and then with the source frames read so far.
    RenderResult run(const std::atomic<int> &stop_signal,
                     const std::function<void(int read, int total)> &progress);

private:
    // What went wrong in the pipeline, each side's in its own words.
    struct Faults {
        QString read;
        QString write;
        QString data; // nothing of the data falls in the rendered part
    };

    // --sync auto: options.sync from where flames appear in the video and the data's onset (in
    // render/autosync.cpp); fills result and returns false where no match is sure.
    bool find_sync(const std::atomic<int> &stop_signal, RenderResult &result);
    // Why the paths cannot be used, empty when they can; opens the output's file.
    QString check_paths();
    // Opens the source (with OpenCV for --as-window, as the window reads it; the test's clock has
    // opened its own) and the curve file, applies the settings and points the recording at a hidden
    // file beside the output. Fills result and returns false when it cannot.
    bool set_up(MainWindow &window, cv::VideoCapture &source, RenderResult &result);
    // The two pipelines, whose stages render/pipeline.h lists: the window's ticks, or the test's
    // clock.
    Faults window_pipeline(MainWindow &window, cv::VideoCapture &source, const std::atomic<int> &stop_signal,
                           const std::function<void(int read, int total)> &progress, RenderResult &result);
    // feed: the decoding, started before the window was built; clock: the one its frames are timed by.
    Faults clock_pipeline(MainWindow &window, SourceFeed &feed, TestClock &clock,
                          const std::atomic<int> &stop_signal,
                          const std::function<void(int read, int total)> &progress, RenderResult &result);
    // Records one frame composed on the test's clock, opening the output at the first, quietly;
    // false once recording closed.
    bool record_composed(const ComposedFrame &frame, Faults &faults);
    // Whether the recording has closed (failed); then faults says why.
    static bool recording_closed(MainWindow &window, Faults &faults);
    // Finishes the file, reads it back and gives it the output's name, or removes it.
    void finish(MainWindow &window, Faults faults, const std::atomic<int> &stop_signal, RenderResult &result);

    // Reads the curve file as a lab export and hands the window one row per pace seconds; false with
    // result filled when it cannot. settings receives the axis maxima ("auto" resolved).
    bool load_curves(MainWindow &window, int pace, ChartSettings &settings, RenderResult &result);

    RenderOptions options;
    std::function<void(const QString &)> reporter;
    std::function<void(MainWindow &, const RenderedFrame &)> observer;
    std::function<void(double)> search_observer;
    SinkWrapper wrapper;
    VideoDecoder source_decoder;         // the source, as the test's clock reads it
    Orientation source_turn;             // how --as-window turns OpenCV's frames upright
    ClockCurves curves;                  // as read, for the test's clock
    std::optional<ResultsLayer> results; // the test's results line, where the test has some
    ResultsSink *results_sink = nullptr; // holds the last frame for the closing card
    OutputFile output;                   // the file being written
    // On the test's clock the renderer records itself, in 4:2:0; --as-window through the window.
    std::unique_ptr<FrameSink> clock_sink;
    bool clock_sink_opened = false;
};

} // namespace velastra
