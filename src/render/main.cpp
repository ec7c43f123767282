#include "app/language.h"
#include "figure/still.h"
#include "app/shippedfonts.h"
#include "job/programmain.h"
#include "job/progress.h"
#include "job/stopsignals.h"
#include "media/ffmpeglog.h"
#include "media/videoencoder.h"
#include "render/renderer.h"
#include "video/videofile.h"

#include <QApplication>
#include <QElapsedTimer>

#include <opencv2/core/utils/logger.hpp>

#include <atomic>
#include <optional>
#include <utility>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<int> stop_signal{0};

extern "C" void on_stop_signal(int signal)
{
    stop_signal.store(signal);
}

// The window reports its own failures as warnings and start-up lines; the renderer reports them
// itself, so only the toolkit's other warnings go through.
void quiet_window(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("velastra:")) ||
        message.contains(QLatin1String("propagateSizeHints")) ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

QString clock_text(double seconds)
{
    const int s = static_cast<int>(seconds + 0.5);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString warning_text(const QString &warning)
{
    return QCoreApplication::translate("Render", "warning: %1").arg(warning);
}

int run(int argc, char *argv[]);

// --still: the figure alone, told as a render is.
int write_still(const velastra::RenderOptions &options, const QStringList &job_warnings)
{
    const velastra::RenderResult result = velastra::write_still(options);
    if (!options.quiet) {
        for (const QString &warning : job_warnings + result.warnings)
            std::fprintf(stderr, "velastra-render: warning: %s\n", qUtf8Printable(warning));
    }
    if (result.exit_code != 0) {
        std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.message));
        return result.exit_code;
    }
    if (!options.quiet) {
        std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.axes));
        std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.summary));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // From the first moment, so that a signal during start-up ends the run as one later does. A
    // closed terminal or SSH session (SIGHUP) finishes the file as SIGINT and SIGTERM do.
    velastra::on_stop_requests(on_stop_signal, velastra::WaitingCalls::Interrupted);
    return velastra::run_program("velastra-render", argc, argv, run);
}

namespace {

int run(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // FFmpeg reads and writes every file; GStreamer's probes only add noise and nondeterminism.
    if (qEnvironmentVariableIsEmpty("OPENCV_VIDEOIO_PRIORITY_GSTREAMER"))
        qputenv("OPENCV_VIDEOIO_PRIORITY_GSTREAMER", "0");
    velastra::use_files_only_for_video();
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
    // FFmpeg's own lines (a damaged packet, a missing index) would come between the renderer's
    // messages, which say what matters in the user's terms.
    velastra::quiet_ffmpeg_log(velastra::FfmpegLog::Nothing);
    qInstallMessageHandler(quiet_window);
    // Text is sized as on a common 96 dpi desktop, whatever the machine, so renders are repeatable.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    velastra::use_shipped_fonts();
    const auto language = velastra::install_language(app);
    QCoreApplication::setApplicationName(QStringLiteral("velastra-render"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELASTRA_VERSION));

    auto parsed = velastra::parse_render_options(QCoreApplication::arguments());
    using Action = velastra::ParsedRenderOptions::Action;
    // The options know the containers; whether this FFmpeg has the encoder, only media can tell.
    if (parsed.action == Action::Render) {
        if (const QString problem = velastra::encoder_problem(parsed.options.out, parsed.options.encoder);
            !problem.isEmpty()) {
            parsed.action = Action::BadUsage;
            parsed.text = problem;
        }
    }
    switch (parsed.action) {
    case Action::Help:
    case Action::Version:
        std::fputs(qUtf8Printable(parsed.text), stdout);
        return 0;
    case Action::BadUsage:
        std::fprintf(stderr, "velastra-render: %s\n%s\n", qUtf8Printable(parsed.text),
                     qUtf8Printable(QCoreApplication::translate("Render", "Try 'velastra-render --help'.")));
        return 2;
    case Action::Unreadable:
        std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(parsed.text));
        return 1;
    case Action::Render:
        break;
    }
    if (!parsed.options.still.isEmpty())
        return write_still(parsed.options, parsed.warnings);
    // Lines for a parent process, on stdout, beside the usual messages on stderr.
    std::optional<velastra::ProgressLines> lines;
    if (parsed.options.progress > 0)
        lines.emplace(parsed.options, parsed.options.progress);
    auto tell = [](const QByteArray &line) {
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
    };
    for (const QString &warning : parsed.warnings) {
        if (!parsed.options.quiet)
            std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(warning_text(warning)));
        if (lines)
            tell(lines->text_line("warning", warning));
    }

    const bool show_progress = !parsed.options.quiet && isatty(STDERR_FILENO);
    QElapsedTimer clock;
    clock.start();
    qint64 last_report = -1000;
    // A progress line stays on screen until it is written again or cleared for other lines. The
    // console on Windows knows no escape codes: spaces clear it.
    bool progress_shown = false;
    auto clear_progress = [&] {
        if (std::exchange(progress_shown, false))
            std::fprintf(stderr, "\r%79s\r", "");
    };
    auto progress = [&](int read, int total) {
        if (lines)
            lines->read(read, total);
        if (!show_progress || clock.elapsed() - last_report < 250)
            return;
        last_report = clock.elapsed();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        const double fps = seconds > 0 ? read / seconds : 0;
        const QString left = fps > 0 && total > read ? clock_text((total - read) / fps) : QStringLiteral("-");
        progress_shown = true;
        std::fprintf(stderr, "\r%s   ",
                     qUtf8Printable(QCoreApplication::translate("Render", "%1%  %2 frames/s  %3 left")
                                        .arg(total > 0 ? 100.0 * read / total : 0.0, 5, 'f', 1)
                                        .arg(fps, 6, 'f', 0)
                                        .arg(left)));
    };

    velastra::Renderer renderer(parsed.options);
    if (!parsed.options.quiet || lines)
        renderer.set_reporter([&](const QString &line) {
            if (!parsed.options.quiet) {
                clear_progress();
                std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(line));
            }
            if (lines)
                tell(lines->text_line("report", line));
        });
    if (lines)
        renderer.set_frame_observer([&](MainWindow &, const velastra::RenderedFrame &frame) {
            lines->set_length(renderer.stated_length());
            if (const auto line = lines->composed(frame.video_time, double(clock.elapsed()) / 1000.0))
                tell(*line);
        });
    if (show_progress || lines)
        renderer.set_search_observer([&](double fraction) {
            if (lines) {
                if (const auto line = lines->searching(fraction, double(clock.elapsed()) / 1000.0))
                    tell(*line);
            }
            if (!show_progress || clock.elapsed() - last_report < 250)
                return;
            last_report = clock.elapsed();
            progress_shown = true;
            std::fprintf(stderr, "\r%s   ",
                         qUtf8Printable(QCoreApplication::translate("Render", "looking for flames: %1%")
                                            .arg(100.0 * fraction, 5, 'f', 1)));
        });
    const velastra::RenderResult result = renderer.run(stop_signal, progress);
    clear_progress();
    if (lines)
        tell(lines->done(result, stop_signal.load()));
    if (result.exit_code != 0 && result.exit_code < 128) {
        std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.message));
        return result.exit_code;
    }
    if (!result.message.isEmpty())
        std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.message));
    if (!parsed.options.quiet) {
        for (const QString &warning : result.warnings)
            std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(warning_text(warning)));
        if (!result.summary.isEmpty())
            std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.summary));
        if (!result.axes.isEmpty())
            std::fprintf(stderr, "velastra-render: %s\n", qUtf8Printable(result.axes));
    }
    // Frames rendered are written only once the output holds them (a FIFO that nobody read does not).
    if (!parsed.options.quiet && result.written_to.isEmpty() && result.frames_written > 0)
        std::fprintf(stderr, "velastra-render: %s\n",
                     qUtf8Printable(QCoreApplication::translate(
                                        "Render", "read %1 source frames and rendered %2 frames in "
                                                  "%3 s; none of them was written to %4")
                                        .arg(result.frames_read)
                                        .arg(result.frames_written)
                                        .arg(result.seconds, 0, 'f', 1)
                                        .arg(parsed.options.out)));
    else if (!parsed.options.quiet)
        std::fprintf(stderr, "velastra-render: %s\n",
                     qUtf8Printable(QCoreApplication::translate(
                                        "Render", "read %1 source frames, wrote %2 frames to %3 in %4 s")
                                        .arg(result.frames_read)
                                        .arg(result.frames_written)
                                        .arg(parsed.options.out)
                                        .arg(result.seconds, 0, 'f', 1)));
    return result.exit_code;
}

} // namespace
