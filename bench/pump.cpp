// Plays a source through the real window with recording on, as Start does, and prints how many
// source frames per second the frame pump sustains against its pacing of one per 10 ms.
#include "app/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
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
    window.show();
    const int total =
        static_cast<int>(cv::VideoCapture("test.mp4", cv::CAP_FFMPEG).get(cv::CAP_PROP_FRAME_COUNT));
    QElapsedTimer clock;
    QTimer watch;
    int last = -1;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.frames_pumped() == last) { // no new frame in 500 ms: the source has ended
            window.findChild<QPushButton *>(QStringLiteral("btn_stop"))->click();
            app.quit();
        }
        last = window.frames_pumped();
    });
    clock.start();
    window.findChild<QPushButton *>(QStringLiteral("btn_start"))->click();
    watch.start(500);
    app.exec();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0 - 0.5;
    std::printf("source frames %d of %d in %.1f s: %.1f frames/s against the pacing of 100 (%.0f%%), "
                "%d curve points\n",
                window.frames_pumped(), total, seconds, window.frames_pumped() / seconds,
                window.frames_pumped() / seconds, window.points_plotted());
    return 0;
}
