/*
 * Turns a source video and a curve file into one rendered output video, either by ticking a
 * MainWindow with OpenCV frames (--as-window) or by composing frames at the times of a TestClock.
 * A run goes through path checks, set-up, one of the two pipelines and finish, which gives the
 * output its name or discards it. Steps before the pipeline put their failure straight into the
 * RenderResult and stop the run; the pipelines gather Faults, which finish turns into a message
 * and an exit code. The order matters: the decoder is opened before the clock and the axes that
 * need its facts, and the curves are read before the chart settings are applied. On the clock,
 * decoding already runs while the window is being built.
 */
#include "render/renderer.h"

#include "app/mainwindow.h"
#include "app/defaults.h"
#include "chart/settings.h"
#include "lab/labfile.h"
#include "lab/curvegrid.h"
#include "lab/labreport.h"
#include "media/boundedqueue.h"
#include "render/clock.h"
#include "render/pipeline.h"
#include "render/sourcefeed.h"
#include "compose/composer.h"
#include "job/progress.h"
#include "results/resultsoptions.h"
#include "render/encodersink.h"
#include "media/threadpriority.h"
#include "media/videodecoder.h"
#include "video/framecount.h"
#include "video/imageconvert.h"
#include "video/videofile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include <opencv2/imgproc.hpp>

#include <fcntl.h>
#include <unistd.h>

namespace velastra {

namespace {

// FFmpeg's libraries may print to stderr where the output opens or is finished early; the renderer
// reports what matters itself.
class SilencedStderr {
public:
    // Keeps a duplicate of the real stderr and points descriptor 2 at /dev/null. The descriptor
    // belongs to the whole process, so other threads are silenced too while an object lives; keep
    // its scope short.
    SilencedStderr() : saved(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        // Redirects only when the old stderr could be saved, since otherwise there would be no way
        // back. If either call failed, stderr stays as it was.
        if (saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        // After dup2, descriptor 2 holds /dev/null open by itself, so this one can go.
        if (null >= 0)
            ::close(null);
    }
    ~SilencedStderr()
    {
        if (saved >= 0) {
            // Pushes out anything still buffered while descriptor 2 points at /dev/null; flushed
            // after the dup2 below, it would appear on the real stderr.
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    }
    // A copy would restore and close the same saved descriptor a second time, by when its number
    // may belong to another file.
    SilencedStderr(const SilencedStderr &) = delete;
    SilencedStderr &operator=(const SilencedStderr &) = delete;

private:
    int saved;
};

// Runs step, a tick or a recording request, quietly where it opens the output.
template <typename Step> void opening_quietly(MainWindow &window, Step step)
{
    // The state is asked before step runs, because the step itself may open the output and move
    // the window out of Waiting.
    if (window.recording_state() == RecordingState::Waiting) {
        const SilencedStderr quiet;
        step();
    } else {
        step();
    }
}

} // namespace

// Leaves by three ways: a bad path, a source or sync failure (returning early, with the time taken
// filled in there), or the common end after finish. finish runs only when set_up succeeded, so
// set_up's own message is never overwritten.
RenderResult Renderer::run(const std::atomic<int> &stop_signal,
                           const std::function<void(int read, int total)> &progress)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    RenderResult result;
    // Done before any decoding, so that a missing input or an unusable output ends the run at
    // once.
    const QString bad_path = check_paths();
    if (!bad_path.isEmpty()) {
        result.exit_code = 1;
        result.message = bad_path;
    } else {
        // Both outlive the window, which is declared later and so destroyed first; the feed in
        // turn goes before the clock whose frame times it was given.
        std::optional<TestClock> clock;
        std::unique_ptr<SourceFeed> feed;
        if (!options.as_window) {
            const auto threads = [this](const VideoDecoder::StreamFacts &stream) {
                // Source frames to decode for one output frame: at speed 10, with a 30 fps source
                // and a 25 fps output, 10 * 30 / 25 = 12. A speed that does not parse counts as 0
                // here and leaves clock and feed unset further down.
                const double frames_per_output = parse_speed_factor(options.speed).value_or(0) *
                                                 sane_frame_rate(stream.fps).value_or(kSourceFps) /
                                                 options.fps;
                // Widened before multiplying, so that the pixel count is not computed in int.
                return decoding_threads(
                    stream.cores, static_cast<long long>(stream.size.width()) * stream.size.height(),
                    frames_per_output, static_cast<long long>(kPictureWidth) * kPictureHeight,
                    stream.reordered);
            };
            // An empty string means success, as with check_paths and output.open.
            if (const QString why = source_decoder.open(options.video, threads); !why.isEmpty()) {
                result.exit_code = 1;
                result.message = QCoreApplication::translate("Render", "cannot open the source video %1: %2")
                                     .arg(options.video, why);
                result.seconds = static_cast<double>(stopwatch.elapsed()) / 1000.0;
                return result;
            }
            // Needs the opened decoder, and must come before the clock is built, because it
            // replaces options.sync, which the clock takes at construction.
            if (options.sync_auto && !find_sync(stop_signal, result)) {
                result.seconds = static_cast<double>(stopwatch.elapsed()) / 1000.0;
                return result;
            }
            // Decoding starts now and runs while the window is built and set up.
            if (const auto speed = parse_speed_factor(options.speed)) {
                // A stated frame rate that sane_frame_rate rejects falls back to kSourceFps, the
                // same fallback as in the thread estimate above.
                clock.emplace(options.sync, sane_frame_rate(source_decoder.stated_fps()).value_or(kSourceFps),
                              *speed, options.fps);
                feed = std::make_unique<SourceFeed>(source_decoder, clock->frame_times(), *speed, options.fps,
                                                    options.start, options.end);
            }
        }
        MainWindow window(nullptr, MainWindow::StartFiles::None);
        // Stays unopened on the test's clock; set_up opens it for --as-window alone.
        cv::VideoCapture source;
        // The options were checked, so the speed-up parses and the clock has its feed.
        if (set_up(window, source, result) && (options.as_window || feed))
            finish(window,
                   options.as_window ? window_pipeline(window, source, stop_signal, progress, result)
                                     : clock_pipeline(window, *feed, *clock, stop_signal, progress, result),
                   stop_signal, result);
    }
    result.seconds = static_cast<double>(stopwatch.elapsed()) / 1000.0;
    return result;
}

double Renderer::stated_length() const
{
    return source_decoder.stated_length();
}

// Returns the first reason found. The output is opened last, so a wrong input path does not touch
// it. A pipe or device passes the input checks, since just missing paths and folders are turned
// away.
QString Renderer::check_paths()
{
    const QFileInfo video(options.video), data(options.data);
    if (!video.exists())
        return QCoreApplication::translate("Render", "cannot open the source video %1: no such file")
            .arg(options.video);
    if (video.isDir())
        return QCoreApplication::translate("Render", "cannot open the source video %1: it is a folder")
            .arg(options.video);
    if (!data.exists())
        return QCoreApplication::translate("Render", "cannot read the curve file %1: no such file")
            .arg(options.data);
    if (data.isDir())
        return QCoreApplication::translate("Render", "cannot read the curve file %1: it is a folder")
            .arg(options.data);
    OutputFile::Inputs inputs{{options.video, QCoreApplication::translate("Render", "the source video")},
                              {options.data, QCoreApplication::translate("Render", "the curve file")}};
    if (!options.job.isEmpty())
        inputs.append({options.job, QCoreApplication::translate("Render", "the job file")});
    return output.open(options.out, options.overwrite, inputs);
}

// Fails with code 1 where a file cannot be read and with code 2 where the window refuses a
// setting. On success either the window or clock_sink owns the finished chain of sinks.
bool Renderer::set_up(MainWindow &window, cv::VideoCapture &source, RenderResult &result)
{
    auto fail = [&result](int code, const QString &message) {
        result.exit_code = code;
        result.message = message;
        return false;
    };
    // Shown, on the offscreen platform, so that every widget is polished and laid out exactly as in
    // the window on a screen.
    window.show();
    if (options.as_window) {
        if (!open_video(source, options.video, &source_turn))
            return fail(1, QCoreApplication::translate(
                               "Render", "cannot open the source video %1: not a video that can be read")
                               .arg(options.video));
    }
    // The window's pace is whole seconds per row; rows of another spacing are resampled to 1 s.
    const double refresh = options.refresh.toDouble();
    // A refresh of 2 gives a pace of 2; 2.5 differs from its floor and gives 1, and load_curves
    // then resamples the rows.
    const int pace = refresh == std::floor(refresh) ? static_cast<int>(refresh) : 1;
    // The test's clock needs no pace: each row is drawn at its own time.
    ChartSettings settings{options.x_range,  options.hrr_max,
                           options.hrr_name, options.thr_max,
                           options.thr_name, options.as_window ? QString::number(pace) : QString(),
                           options.speed};
    // Has to precede apply_settings: it writes the fitted axis ranges and names into settings,
    // which the window then takes.
    if (!load_curves(window, pace, settings, result))
        return false;
    const QStringList refused = window.apply_settings(settings);
    if (!refused.isEmpty())
        return fail(2, refused.join(QLatin1Char(' ')));
    window.set_outlined(options.outline);
    if (!options.as_window)
        window.space_time_labels();

    // Written where no one sees it and given the output's name at the end, so that a failed or
    // killed run never leaves a half-written file, nor spoils the file --overwrite would replace.
    if (options.as_window)
        window.choose_output(output.writing_path());
    EncoderSettings encoding = options.encoder;
    // The encoder is opened under output.writing_path(), so the name the user asked for has to be
    // handed over separately.
    encoding.named_as = options.out;
    // Only where libavcodec's and x264's threads take the priority of the thread that starts them.
    encoding.behind_decoding =
        !options.as_window && source_decoder.threads() == 1 && started_threads_take_priority();
    if (encoding.codec == VideoCodec::H264 && encoding.crf == 0)
        result.warnings << QCoreApplication::translate(
            "Render", "--crf 0 writes lossless H.264 in the High 4:4:4 Predictive profile, "
                      "which web browsers and many players do not play; --crf 1 and "
                      "above write the High profile, which plays everywhere");
    // The chain is built from the inside out: the encoder, then the results painter around it,
    // then the caller's wrapper. Frames therefore enter at the wrapper first.
    std::unique_ptr<FrameSink> encoder = std::make_unique<EncoderSink>(encoding);
    if (results && !options.as_window) {
        // The card's length is turned from seconds into whole frames, rounded to the nearest: 2.5
        // s at 29.97 fps is 74.925 and becomes 75.
        auto painted =
            std::make_unique<ResultsSink>(std::move(encoder), results->card(), options.outline,
                                          static_cast<int>(std::lround(options.card * options.fps)));
        // A plain pointer into the chain, taken before ownership moves on, so that finish can ask
        // for the closing card. It is valid only while the sink that owns the painter lives.
        results_sink = painted.get();
        encoder = std::move(painted);
    }
    if (wrapper)
        encoder = wrapper(std::move(encoder));
    if (options.as_window)
        window.set_frame_sink(std::move(encoder));
    else
        clock_sink = std::move(encoder);
    // What the container announces, not a count of decoded frames. It serves as the total for
    // progress and as the yardstick for the missing-frames warning in finish.
    result.source_frames =
        static_cast<int>(options.as_window ? source.get(cv::CAP_PROP_FRAME_COUNT)
                                           : static_cast<double>(source_decoder.stated_frames()));
    if (options.as_window)
        window.use_source_fps(source.get(cv::CAP_PROP_FPS)); // as the window counts it
    return true;
}

// Splits after the axes are fitted: the test's clock keeps the samples at their own times in
// curves and returns early, while the window gets rows on an even grid.
bool Renderer::load_curves(MainWindow &window, int pace, ChartSettings &settings, RenderResult &result)
{
    const LabReadResult read =
        read_lab_file(options.data, {options.time_col, options.hrr_col, options.thr_col,
                                     options.refresh.toDouble(), options.delimiter, options.decimal});
    if (!read.data) {
        result.exit_code = 1;
        result.message = QCoreApplication::translate("Render", "cannot read the curve file %1: %2")
                             .arg(options.data, read.error);
        return false;
    }
    // A copy of its own, because the fitting below adds to its warnings. Fitting must stay ahead
    // of lab_report, so that data holds those warnings when it is reported.
    LabData data = *read.data;
    // The axes fit the span rendered.
    const ChartSettings fitted =
        render_chart_settings(options, data, &data.warnings, rendered_span_end(options, stated_length()));
    // Copied field by field, since the pace and the speed in settings were chosen by set_up and
    // must survive.
    settings.x_range = fitted.x_range;
    result.axes = axes_text(options, fitted);
    settings.hrr_max = fitted.hrr_max;
    settings.thr_max = fitted.thr_max;
    settings.hrr_name = fitted.hrr_name;
    settings.thr_name = fitted.thr_name;
    if (!options.as_window) {
        if (reporter) {
            for (const QString &line : lab_report(options.data, data))
                reporter(line);
            reporter(QCoreApplication::translate(
                         "Render", "  drawn at their own data times: data time %1 s is video time %2 s, x = "
                                   "data time - %3 s")
                         .arg(seconds_text(options.sync.data), seconds_text(options.sync.video),
                              seconds_text(options.x_origin)));
        }
        // Kept as a member because clock_pipeline draws from it long after the file's data has
        // gone out of scope.
        curves = clock_curves(data, options.x_origin);
        ResultsTimeline timeline(results_input(data), options.results);
        // With an inactive timeline, results stays empty; set_up then adds no painter for the card
        // and clock_pipeline no overlay.
        if (timeline.active()) {
            if (reporter) {
                for (const QString &line : results_lines(timeline.whole()))
                    reporter(QStringLiteral("  ") + line);
            }
            result.results = results_json(timeline.whole());
            // The timeline is moved away here, so the printed lines and the JSON have to be taken
            // from it beforehand.
            results.emplace(std::move(timeline), QSize(kPictureWidth, kPictureHeight), options.outline);
        }
        return true;
    }
    GridRows grid;
    // True when the file has the window's layout and nothing asks for another reading. A refresh
    // of 2.5 has pace 1, so the two differ and the file is resampled; naming a column, a delimiter
    // or a decimal sign has the same effect.
    const bool window_file = data.window_layout && options.refresh.toDouble() == pace &&
                             options.time_col.isEmpty() && options.hrr_col.isEmpty() &&
                             options.thr_col.isEmpty() && options.delimiter.isNull() &&
                             options.decimal.isNull();
    if (window_file) {
        // The window's own file, read as the window reads it: a cell that is no number is 0.
        if (const auto columns = read_curve_file(options.data)) {
            grid.hrr = columns->hrr;
            grid.thr = columns->thr;
        }
    } else {
        grid = resample_to_grid(data, pace);
    }
    // Checked before the report, so a curve file that is turned down is not first described as
    // drawn.
    if (grid.too_long) {
        result.exit_code = 1;
        result.message = QCoreApplication::translate("Render", "cannot read the curve file %1: %2")
                             .arg(options.data, grid_too_long(data, pace));
        return false;
    }
    if (reporter) {
        for (const QString &line : lab_report(options.data, data))
            reporter(line);
        reporter(
            QCoreApplication::translate("Render", "  drawn as %1 rows, one per %2 s of data time from 0%3%4")
                .arg(grid.hrr.size())
                .arg(pace)
                .arg(window_file ? QCoreApplication::translate(
                                       "Render", ", each row of the file as the window reads it")
                                 : QString())
                .arg(grid.skipped ? QCoreApplication::translate("Render", " (%1 samples before 0 left out)")
                                        .arg(grid.skipped)
                                  : QString()));
    }
    window.load_curve_rows(options.data, grid.hrr, grid.thr);
    return true;
}

// A recording that fails inside a tick shows in the window's state, so window_pipeline asks after
// each tick and stops at the first closed state.
bool Renderer::recording_closed(MainWindow &window, Faults &faults)
{
    if (window.recording_state() != RecordingState::Closed)
        return false;
    faults.write = window.recording_error();
    // Never left empty: finish takes an empty text to mean that writing went well.
    if (faults.write.isEmpty())
        faults.write = QCoreApplication::translate("Render", "the file cannot be opened");
    return true;
}

// The test clock's counterpart to recording_closed. Any false return leaves a reason in
// faults.write and ends the loop in clock_pipeline.
bool Renderer::record_composed(const ComposedFrame &frame, Faults &faults)
{
    if (!clock_sink_opened) {
        // Set before the attempt, so the output is opened at most once, even when opening fails.
        clock_sink_opened = true;
        bool opened = false;
        {
            // Ends with the inner block, so messages are hidden while the output opens but not
            // while frames are written.
            const SilencedStderr quiet;
            opened =
                clock_sink->open(output.writing_path(), QSize(kPictureWidth, kPictureHeight), options.fps);
        }
        if (!opened) {
            faults.write = clock_sink->error();
            if (faults.write.isEmpty())
                faults.write = QCoreApplication::translate("Render", "the file cannot be opened");
            return false;
        }
    }
    if (clock_sink->write_frame(frame))
        return true;
    faults.write = clock_sink->error();
    if (faults.write.isEmpty())
        faults.write = QCoreApplication::translate("Render", "the file cannot be written");
    return false;
}

// Composes and records on the calling thread, taking frames from the feed that run started. A
// stop, a write failure or an OpenCV exception leaves the loop early, yet the steps after it still
// run, so finish gets counts and warnings for a partial render too.
Renderer::Faults Renderer::clock_pipeline(MainWindow &window, SourceFeed &feed, TestClock &clock,
                                          const std::atomic<int> &stop_signal,
                                          const std::function<void(int read, int total)> &progress,
                                          RenderResult &result)
{
    // The row times have to be known before the first rows_due.
    clock.set_rows(curves.time);
    ClockComposer composer(window);
    if (results)
        composer.overlay().add(*results);

    Faults faults;
    SourceFeed::Frame item;
    double last_v = 0;    // the video time of the last frame counted
    bool drained = false; // every shown frame composed: the decoder's count is the run's
    try {
        while (!stop_signal.load()) {
            if (!feed.next(item)) {
                drained = true;
                break;
            }
            result.frames_read = static_cast<int>(item.read);
            if (progress)
                progress(result.frames_read, result.source_frames);
            last_v = item.video_time;
            const double d = clock.data_time(item.video_time);
            const int rows = clock.rows_due(d);
            // Set before compose, so that the overlay is drawn for this frame's data time and not
            // the previous one's.
            if (results)
                results->set_data_time(d);
            // The picture is moved out of item, which the next call of feed.next fills again; its
            // times stay usable below.
            const ComposedFrame frame = composer.compose(std::move(item.video), curves, rows);
            clock.shown(item.video_time, d, rows);
            if (observer)
                observer(window, {item.index, item.video_time, d, &frame});
            if (!record_composed(frame, faults))
                break;
        }
    } catch (const cv::Exception &e) {
        faults.read = QString::fromStdString(e.err);
    }
    // Reached on each way out of the loop, and ahead of the questions to source_decoder about
    // frames it could not decode.
    const SourceFeed::Totals totals = feed.finish();
    if (drained && totals.error.isEmpty()) {
        // Frames after the last shown one were decoded too. With one frame in four shown and 103
        // in the source, the last item may say 100; without this, finish would report 3 frames as
        // missing. After an early end the count of the last composed frame stands instead.
        result.frames_read = static_cast<int>(totals.in_range);
        last_v = totals.last_time;
    }
    // The feed's own error replaces an exception's text caught in the loop.
    if (!totals.error.isEmpty())
        faults.read = totals.error;
    const TestClock::Summary summary = clock.summary(
        options.video, sane_frame_rate(source_decoder.stated_fps()), result.frames_read, last_v);
    result.warnings << summary.warnings;
    result.summary = summary.text;
    faults.data = summary.fault;
    // Damaged spots are a warning and not a fault: the output is kept, and finish adds this count
    // to the frames read before it compares them with the announced total.
    const auto lost = source_decoder.undecoded();
    result.undecoded = lost.frames;
    if (lost.frames > 0)
        result.warnings << QCoreApplication::translate(
                               "Render", "the source video %1 is damaged: %2 frames could not be decoded, "
                                         "from video time %3 to %4 s, and are left out")
                               .arg(options.video)
                               .arg(lost.frames)
                               .arg(seconds_text(lost.first), seconds_text(lost.last));
    return faults;
}

// One thread reads and converts, this one ticks the window, and a bounded queue joins them.
// decode_error and the lost counters are written by the decoder without a lock, so they may be
// read here only after the join.
Renderer::Faults Renderer::window_pipeline(MainWindow &window, cv::VideoCapture &source,
                                           const std::atomic<int> &stop_signal,
                                           const std::function<void(int read, int total)> &progress,
                                           RenderResult &result)
{
    const int speed = window.speed();
    BoundedQueue<WindowFrame> decoded(window_frames_ahead(speed));
    QString decode_error; // the decoder's until it is joined
    // A read that gives no frame (a damaged spot) makes the window's tick do nothing, and the next
    // tick reads on; so does this, up to the source's end as the window finds it.
    const long long announced = result.source_frames;
    long long lost = 0, first_lost = -1, last_lost = -1; // the decoder's until it is joined
    // All but announced is captured by reference, source included, so the thread must be joined
    // before this function returns.
    std::thread decoder([&, announced] {
        cv::Mat pixels;
        long long failing = 0;
        try {
            // index counts good frames and attempt counts reads, failed ones included. They drift
            // apart at a damaged spot, and only index decides which frames are shown.
            for (long long index = 0, attempt = 0;; ++attempt) {
                WindowFrame item;
                // Only the frame a recording request will show needs its colours, and its
                // conversion for the screen is done here, off the thread that composes.
                item.shown = (index + 1) % speed == 0;
                bool ok = false;
                // With a speed of 4, the frames at index 3, 7 and 11 are fetched in full. As
                // failed reads do not advance index, a gap does not shift this rhythm.
                if (item.shown) {
                    ok = source.read(pixels) && !pixels.empty();
                    if (ok) {
                        item.picture = mat_to_qimage(turned_upright(pixels, source_turn));
                        if (item.picture.isNull()) {
                            decode_error =
                                QCoreApplication::translate("Render", "a decoded frame is not 8-bit colour");
                            break;
                        }
                    }
                } else {
                    // Steps past the frame without fetching its picture, which no one will see.
                    ok = source.grab();
                }
                // failing is the length of the current run of failed reads; source_ended weighs it
                // against the reads made and the announced length, to tell a gap from the end.
                if (!ok) {
                    if (velastra::source_ended(++failing, attempt + 1, announced))
                        break;
                    continue;
                }
                // A good frame closes the gap before it. If reads 10 to 12 failed and 13 succeeds,
                // failing is 3, last_lost 12 and first_lost 13 - 3 = 10; the warning counts from
                // one and says 11 to 13. Failures at the very end are not added, as no good frame
                // follows them.
                if (failing > 0) {
                    lost += failing;
                    last_lost = attempt - 1;
                    if (first_lost < 0)
                        first_lost = attempt - failing;
                    failing = 0;
                }
                ++index;
                // push returns false once the other side has closed the queue, which happens after
                // a stop or a fault.
                if (!decoded.push(std::move(item)))
                    break;
            }
        } catch (const cv::Exception &e) {
            decode_error = QString::fromStdString(e.err);
        }
        // Passed on each way out of the loop, OpenCV exceptions included; without it the ticking
        // thread would wait for a frame that never comes.
        decoded.close();
    });

    Faults faults;
    window.start_unpaced();
    WindowFrame item;
    try {
        while (!stop_signal.load() && decoded.pop(item)) {
            // Frames that are not shown tick as well, with a null picture, so the window sees each
            // decoded frame in order.
            opening_quietly(window, [&] { window.tick(std::move(item.picture)); });
            // The index is zero-based, because the count is raised just afterwards. The video time
            // assumes kSourceFps whatever the file states, and the data time is NaN as there is no
            // test clock.
            if (observer)
                observer(window, {result.frames_read, result.frames_read / double(kSourceFps), std::nan("")});
            ++result.frames_read;
            if (recording_closed(window, faults))
                break;
            if (progress && result.frames_read % 25 == 0)
                progress(result.frames_read, result.source_frames);
        }
    } catch (const cv::Exception &e) {
        faults.read = QString::fromStdString(e.err);
    }
    // Closing comes before joining: the decoder may be blocked in push on a full queue, and a join
    // first would wait for ever.
    decoded.close();
    decoder.join();
    if (!decode_error.isEmpty())
        faults.read = decode_error;
    result.undecoded = lost;
    if (lost > 0)
        result.warnings << QCoreApplication::translate(
                               "Render", "the source video %1 is damaged: %2 frames could not be decoded, "
                                         "from frame %3 to %4, and are left out as the window leaves "
                                         "them out")
                               .arg(options.video)
                               .arg(lost)
                               .arg(first_lost + 1)
                               .arg(last_lost + 1);
    return faults;
}

// Settles the outcome in a fixed order: a write fault, then a read fault, then a data fault, then
// an empty output, then a failed commit, and last a stop that still left a usable file. The first
// that applies gives the message, and until the commit each of them discards the output.
void Renderer::finish(MainWindow &window, Faults faults, const std::atomic<int> &stop_signal,
                      RenderResult &result)
{
    SinkReport report;
    // The closing card after a render that ran to its end.
    if (results_sink && !stop_signal.load() && faults.read.isEmpty() && faults.write.isEmpty() &&
        faults.data.isEmpty())
        results_sink->write_card();
    {
        const SilencedStderr quiet; // FFmpeg's own complaint about an unfinished file
        // clock_sink exists just on the test's clock, so it also tells which side did the
        // recording. The sink is finished even after a fault, before the file is discarded.
        report = clock_sink ? clock_sink->finish() : window.finish_recording();
    }
    result.frames_written = report.handed_over;
    // An earlier write fault is kept, being closer to the cause than what finishing reports.
    if (faults.write.isEmpty() && !report.error.isEmpty())
        faults.write = report.error;
    // A full disk does not stop the writer, it only loses what it writes: the file was read back.
    if (faults.write.isEmpty() && report.handed_over > 0 && !report.complete())
        faults.write =
            QCoreApplication::translate(
                "Render", "the finished file does not hold the %1 frames written (is the disk full?)")
                .arg(report.handed_over);
    // The encoder writes a device's content into the temporary folder first.
    if (!faults.write.isEmpty())
        faults.write = output.where_assembled(faults.write);

    // Discards the file and sets code 1; a caller that needs another code must set it after this
    // call.
    auto fail = [&](const QString &message) {
        output.discard();
        result.exit_code = 1;
        result.message = message;
    };
    if (!faults.write.isEmpty())
        return fail(QCoreApplication::translate("Render", "cannot write the output %1: %2")
                        .arg(options.out, faults.write));
    if (!faults.read.isEmpty())
        return fail(QCoreApplication::translate("Render", "cannot read the source video %1: %2")
                        .arg(options.video, faults.read));
    if (!faults.data.isEmpty())
        return fail(faults.data);
    if (result.frames_written == 0) {
        if (stop_signal.load()) {
            fail(QCoreApplication::translate("Render",
                                             "stopped by %1 before the first output frame; nothing written")
                     .arg(signal_name(stop_signal.load())));
            // Replaces the 1 that fail has just set. By shell custom a run ended by a signal gives
            // 128 plus its number: 130 for SIGINT (2), 143 for SIGTERM (15).
            result.exit_code = 128 + stop_signal.load();
            return;
        }
        // Without a --start past the end, no output means too few frames for a single step: 8
        // source frames at speed 10 never reach the first shown one.
        if (options.start && result.frames_read == 0)
            return fail(
                QCoreApplication::translate(
                    "Render", "nothing to record: --start %1 s lies after the last frame of the source "
                              "video %2%3")
                    .arg(seconds_text(*options.start), options.video,
                         stated_length() > 0 ? QCoreApplication::translate("Render", ", which is %1 s long")
                                                   .arg(seconds_text(stated_length()))
                                             : QString()));
        return fail(
            QCoreApplication::translate(
                "Render", "nothing to record: the source video %1 has %2 frames, fewer than --speed %3")
                .arg(options.video)
                .arg(result.frames_read)
                .arg(window.speed()));
    }
    // Until here the frames lie under the writing path; an existing file of the output's name is
    // replaced no earlier than this.
    const CommitResult committed = output.commit();
    // Noted before the error is looked at, so that a failed commit still tells where the rendered
    // file was kept.
    if (!committed.kept_as.isEmpty())
        result.written_to = QFileInfo(committed.kept_as).absoluteFilePath();
    if (!committed.error.isEmpty()) {
        // A stop interrupts the wait of a FIFO for its reader: the run ends as a stop does.
        const int stopped = stop_signal.load();
        result.exit_code = stopped ? 128 + stopped : 1;
        result.message =
            stopped ? QCoreApplication::translate("Render", "stopped by %1 before the output was written: %2")
                          .arg(signal_name(stopped), committed.error)
                    : committed.error;
        return;
    }
    result.written_to = QFileInfo(options.out).absoluteFilePath();

    // A stop after the first frame keeps the shortened file but exits with 128 plus the signal.
    // Otherwise a source that ended early gives only a message, leaving the exit code alone: with
    // 1000 frames announced, 900 read and 10 undecoded, 90 are called missing. With --start or
    // --end the comparison is skipped, since part of the source is then left out on purpose.
    if (stop_signal.load()) {
        result.exit_code = 128 + stop_signal.load();
        result.message = QCoreApplication::translate(
                             "Render", "stopped by %1: the output was finished early, with the %2 frames "
                                       "rendered so far (%3 s of video), and is at %4")
                             .arg(signal_name(stop_signal.load()))
                             .arg(result.frames_written)
                             .arg(seconds_text(result.frames_written / options.fps))
                             .arg(QFileInfo(options.out).absoluteFilePath());
    } else if (!options.start && !options.end &&
               result.frames_read + result.undecoded < result.source_frames) {
        // Rendered to where it could be decoded; the user should know that the rest is missing.
        result.message = QCoreApplication::translate(
                             "Render", "warning: the source video %1 ended after %2 of the %3 frames it "
                                       "announces; the other %4 are missing and not rendered: it may "
                                       "be truncated")
                             .arg(options.video)
                             .arg(result.frames_read)
                             .arg(result.source_frames)
                             .arg(result.source_frames - result.frames_read - result.undecoded);
    }
}

} // namespace velastra
