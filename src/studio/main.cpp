#include "app/language.h"
#include "app/quitonsignal.h"
#include "studio/studiologic.h"
#include "studio/studiowindow.h"
#include "video/videofile.h"

#include <QApplication>

#include <opencv2/core/utils/logger.hpp>

#include <cstdio>

namespace {

// The composing window never shown reports its start-up paths (./test.mp4) and the size of its
// first picture; those are not the studio's.
void quiet_composer(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("velastra:")) ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    // FFmpeg reads every file; GStreamer's probes only add noise.
    if (qEnvironmentVariableIsEmpty("OPENCV_VIDEOIO_PRIORITY_GSTREAMER"))
        qputenv("OPENCV_VIDEOIO_PRIORITY_GSTREAMER", "0");
    qInstallMessageHandler(quiet_composer);
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
    velastra::use_files_only_for_video();
    // The preview's text is sized as velastra-render sizes it, so that it shows what will be written.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velastra"));
    QCoreApplication::setApplicationName(QStringLiteral("velastra-studio"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELASTRA_VERSION));
    const auto translation = velastra::install_translation(app);
    const auto toolkit = velastra::install_toolkit_translation(app);
    velastra::quit_event_loop_on_signals();

    StudioWindow window;
    window.show();
    // velastra-studio [VIDEO] [DATA]; a job file as well, whatever the order.
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (const QString &file : files)
        window.open_any(file);
    return app.exec();
}
