#include "app/language.h"
#include "app/shippedfonts.h"
#include "app/quitonsignal.h"
#include "job/programmain.h"
#include "media/ffmpeglog.h"
#include "studio/studiowindow.h"
#include "video/videofile.h"

#include <QApplication>
#include <QCommandLineParser>

#include <opencv2/core/utils/logger.hpp>

#include <cstdio>

namespace {

// The composing window never shown reports the size of its first picture and its own troubles;
// the studio tells what matters in its window.
void quiet_composer(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("velastra:")) ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

// velastra-studio [VIDEO] [DATA] [JOB.json], --help, --version.
void describe(QCommandLineParser &parser)
{
    QCoreApplication::setOrganizationName(QStringLiteral("velastra"));
    QCoreApplication::setApplicationName(QStringLiteral("velastra-studio"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELASTRA_VERSION));
    parser.setApplicationDescription(QCoreApplication::translate(
        "StudioMain", "把火灾试验的曲线与试验视频对齐，预览输出画面，并用 velastra-render 制作视频。"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate(
            "StudioMain", "视频、曲线文件（窗口的格式或实验室导出的文件）和以前保存的任务，顺序不限。"),
        QStringLiteral("[VIDEO] [DATA] [JOB.json]"));
}

// --help and --version are answered without a display.
void answer_without_display(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version" ||
            argument == "-?" || argument == "--help-all") {
            QCoreApplication core(argc, argv);
            const auto language = velastra::install_language(core);
            QCommandLineParser parser;
            describe(parser);
            parser.process(core); // prints and exits
        }
    }
}

int run(int argc, char *argv[])
{
    // FFmpeg reads every file; GStreamer's probes only add noise.
    if (qEnvironmentVariableIsEmpty("OPENCV_VIDEOIO_PRIORITY_GSTREAMER"))
        qputenv("OPENCV_VIDEOIO_PRIORITY_GSTREAMER", "0");
    answer_without_display(argc, argv);
    qInstallMessageHandler(quiet_composer);
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
    // Warnings and errors only: the small pictures' encoder describes itself at every video opened.
    velastra::quiet_ffmpeg_log(velastra::FfmpegLog::Warnings);
    velastra::use_files_only_for_video();
    // The preview's text is sized as velastra-render sizes it, so that it shows what will be written.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    velastra::use_shipped_fonts();
    const auto language = velastra::install_language(app);
    velastra::quit_event_loop_on_signals();

    QCommandLineParser parser;
    describe(parser);
    parser.process(app);

    StudioWindow window;
    window.show();
    const QStringList files = parser.positionalArguments();
    for (const QString &file : files)
        window.open_any(file);
    // Started on its own, the studio takes up the work left unsaved, as an editor does.
    if (files.isEmpty())
        window.restore_kept_work();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    return velastra::run_program("velastra-studio", argc, argv, run);
}
