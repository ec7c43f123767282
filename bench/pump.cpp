// Plays a source through the real window with recording on, as Start does, and prints how many
// source frames per second the frame pump sustains against its pacing of one per 10 ms.
#include "common/probe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <opencv2/core/utils/logger.hpp>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velastra-bench-pump DIR   (DIR holds test.mp4 and data.csv)\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
    QApplication app(argc, argv);
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "velastra-bench-pump: no folder %s\n", argv[1]);
        return 1;
    }

    MainWindow window;
    MainWindowProbe p(window);
    window.show();
    const int total = static_cast<int>(p.capture().get(cv::CAP_PROP_FRAME_COUNT));
    QElapsedTimer clock;
    QTimer watch;
    int last = -1;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (p.frame_count() == last) { // no new frame in 500 ms: the source has ended
            p.ui().btn_stop->click();
            app.quit();
        }
        last = p.frame_count();
    });
    clock.start();
    p.ui().btn_start->click();
    watch.start(500);
    app.exec();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0 - 0.5;
    std::printf("source frames %d of %d in %.1f s: %.1f frames/s against the pacing of 100 (%.0f%%), "
                "%d curve points\n",
                p.frame_count(), total, seconds, p.frame_count() / seconds, p.frame_count() / seconds,
                static_cast<int>(p.plot_keys().size()));
    return 0;
}
