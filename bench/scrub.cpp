// Times the studio's scrub step (seek, decode, compose, show) and a settings change's re-composing.
// velastra-bench-scrub VIDEO DATA [STEPS] [--no-look-ahead] [--no-small-pictures]: prints each kind
// of step's median and worst time.
#include "lab/labfile.h"
#include "compose/composer.h"
#include "job/renderoptions.h"
#include "studio/scrubber.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <opencv2/core/utils/logger.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Figures {
    const char *what;
    std::vector<double> ms;
    // Until the first picture was shown: the frame's small picture, or the key frame, shown first
    // where the frame asked for is far from a decoder.
    std::vector<double> first_ms;
};

void print_line(const char *what, std::vector<double> sorted)
{
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty())
        return;
    std::printf("%-38s n=%3zu  median %7.1f ms  90%% %7.1f ms  worst %7.1f ms\n", what, sorted.size(),
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back());
}

void print(const Figures &f)
{
    print_line(f.what, f.ms);
    bool sooner = false;
    for (size_t i = 0; i < f.ms.size() && i < f.first_ms.size(); ++i)
        sooner = sooner || f.first_ms[i] + 1 < f.ms[i];
    if (sooner)
        print_line("  first picture (small or key frame)", f.first_ms);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("OPENCV_VIDEOIO_PRIORITY_GSTREAMER", "0");
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: velastra-bench-scrub VIDEO DATA [STEPS] [--no-look-ahead] [--no-small-pictures]\n");
        return 2;
    }
    const int steps = argc > 3 ? std::atoi(argv[3]) : 40;
    const auto read = velastra::read_lab_file(QString::fromLocal8Bit(argv[2]), {});
    if (!read.data) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], qUtf8Printable(read.error));
        return 1;
    }
    auto parsed = velastra::parse_render_options(
        {QStringLiteral("velastra-render"), QStringLiteral("--hrr-max"), QStringLiteral("auto"),
         QStringLiteral("--thr-max"), QStringLiteral("auto"), QStringLiteral("--outline")});
    velastra::FrameComposer composer;
    composer.set_up(parsed.options, *read.data, 0);

    velastra::Scrubber scrubber;
    // For comparison: only the frames asked for are decoded; no small pictures are made.
    auto given = [&](const char *option) {
        return std::any_of(argv + std::min(argc, 4), argv + argc,
                           [option](const char *arg) { return std::strcmp(arg, option) == 0; });
    };
    scrubber.set_looking_ahead(!given("--no-look-ahead"));
    scrubber.set_making_small_pictures(!given("--no-small-pictures"));
    std::mutex mutex;
    std::shared_ptr<const velastra::VideoFrames> frames;
    QImage picture;
    double time = 0;
    long long shown = -1;
    QElapsedTimer since_request;
    double first_ms = -1;
    QObject::connect(
        &scrubber, &velastra::Scrubber::opened, &scrubber,
        [&](std::shared_ptr<const velastra::VideoFrames> f) {
            std::lock_guard<std::mutex> lock(mutex);
            frames = std::move(f);
        },
        Qt::DirectConnection);
    QObject::connect(
        &scrubber, &velastra::Scrubber::frame_ready, &scrubber,
        [&](long long index, double t, const QImage &p, velastra::FrameShown) {
            std::lock_guard<std::mutex> lock(mutex);
            shown = index;
            time = t;
            picture = p;
            if (first_ms < 0)
                first_ms = static_cast<double>(since_request.nsecsElapsed()) / 1e6;
        },
        Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    scrubber.open(QString::fromLocal8Bit(argv[1]));
    scrubber.wait_idle();
    if (!frames) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const long long total = static_cast<long long>(frames->times.size());
    std::printf("%s: %lld frames, %.1f s, opened (stamps read) in %.0f ms\n", argv[1], total,
                frames->times.back(), static_cast<double>(clock.nsecsElapsed()) / 1e6);
    clock.restart();
    if (const long long small = scrubber.wait_small_pictures(); small > 0)
        std::printf("small pictures of %lld frames made in the background in %.1f s\n", small,
                    static_cast<double>(clock.nsecsElapsed()) / 1e9);

    // The shown picture is scaled into a view of a 1366 x 768 screen's size, as the window paints it.
    QImage view(900, 506, QImage::Format_RGB32);
    // Returns the time until the frame asked for was shown; first: until the first picture was (a
    // key frame shown first is composed and shown as fast as the frame asked for).
    auto step_to = [&](long long index, bool quick, double *first = nullptr) {
        QElapsedTimer t;
        t.start();
        {
            std::lock_guard<std::mutex> lock(mutex);
            first_ms = -1;
            since_request.start();
        }
        scrubber.request(index, quick);
        scrubber.wait_idle();
        const double decoded = static_cast<double>(t.nsecsElapsed()) / 1e6;
        QElapsedTimer shown_in;
        shown_in.start();
        QImage composed = composer.compose(picture, time);
        QPainter painter(&view);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(view.rect(), composed);
        const double showing = static_cast<double>(shown_in.nsecsElapsed()) / 1e6;
        if (first)
            *first = (first_ms < 0 ? decoded : first_ms) + showing;
        return decoded + showing;
    };
    step_to(0, false);
    const double fps = frames->fps > 0 ? frames->fps : 25;
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> anywhere(0, total - 1);
    std::vector<Figures> all;
    // pace: the time a person takes between a picture shown and the next press, in which the
    // frames of the usual steps are decoded ahead; 0: pressed again at once.
    // Where the runs of steps start: spread evenly over the video by the golden ratio, and so over
    // the places in a group of frames, which decide what a step costs. Random starts gave the few
    // runs of a section a few such places only, and steps from the start would all land on key frames.
    auto run_start = [&](int run) {
        const double at = std::fmod(0.5 + 0.6180339887498949 * run, 1.0);
        return std::llround(at * static_cast<double>(total - 1));
    };
    auto run = [&](const char *what, long long by, bool quick, bool jump, int pace = 0) {
        Figures f{what, {}, {}};
        for (int i = 0; i < steps; ++i) {
            // Runs of five steps, each from a frame of its own.
            if (!jump && i % 5 == 0)
                step_to(run_start(i / 5), false);
            long long next = jump ? anywhere(random) : shown + by;
            if (next < 0 || next >= total) {
                step_to(jump ? 0 : anywhere(random), false);
                next = std::clamp(shown + by, 0LL, total - 1);
            }
            if (pace > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pace));
            double first = 0;
            f.ms.push_back(step_to(next, quick, &first));
            f.first_ms.push_back(first);
        }
        all.push_back(f);
        print(f);
    };
    run("one frame on", 1, false, false);
    run("one frame back", -1, false, false);
    run("one second on", std::llround(fps), false, false);
    run("one second back", -std::llround(fps), false, false);
    run("ten seconds on", std::llround(10 * fps), false, false);
    run("ten seconds back", -std::llround(10 * fps), false, false);
    run("anywhere, exact", 0, false, true);
    run("anywhere, while dragging", 0, true, true);
    for (const int pace : {250, 500}) {
        std::printf("-- pressed %d ms after the picture was shown\n", pace);
        run("one second on", std::llround(fps), false, false, pace);
        run("one second back", -std::llround(fps), false, false, pace);
        run("ten seconds on", std::llround(10 * fps), false, false, pace);
        run("ten seconds back", -std::llround(10 * fps), false, false, pace);
        run("anywhere, exact", 0, false, true, pace);
    }

    // A settings change: the chart set up again and the frame shown composed again.
    auto changes = [&](const char *what, int count,
                       const std::function<void(velastra::RenderOptions &, int)> &change) {
        Figures f{what, {}, {}};
        for (int i = 0; i < count; ++i) {
            velastra::RenderOptions o = parsed.options;
            change(o, i);
            QElapsedTimer t;
            t.start();
            composer.set_up(o, *read.data, 0);
            composer.compose(picture, time);
            f.ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        print(f);
    };
    changes("settings change, re-composed", steps, [](velastra::RenderOptions &o, int i) {
        o.x_range = QString::number(600 + 60 * (i % 10));
        o.hrr_name = QStringLiteral("HRR %1").arg(i);
    });
    changes("outline on/off, re-composed", std::min(steps, 10),
            [](velastra::RenderOptions &o, int i) { o.outline = i % 2 == 1; });
    return 0;
}
