// Times what the renderer's own mode spends on its overlay: per change (a row becoming due) the
// chart plotted, the overlay painted and converted to 4:2:0 with alpha; per output frame the video
// copied into the encoder's frame with the overlay blended onto it.
#include "app/mainwindow.h"
#include "media/overlayblend.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    MainWindow window(nullptr, MainWindow::StartFiles::None);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();

    const int rows = 60, frames_per_row = 8;
    QVector<double> keys, hrr, thr;
    for (int i = 0; i < rows; ++i) {
        keys << i;
        hrr << 100 + 50 * std::sin(i / 5.0);
        thr << i * 0.1;
    }
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(90, 60, 40));
    const velastra::DecodedFrame video = velastra::yuv420_frame(picture);
    std::vector<uint8_t> y(1920 * 1080), u(y.size() / 4), v(y.size() / 4);
    const velastra::Yuv420Planes out{y.data(), u.data(), v.data(), 1920, 960, 960};
    qint64 plot = 0, paint = 0, convert = 0, blend = 0;
    QElapsedTimer clock;
    for (int i = 0; i < rows; ++i) {
        clock.start();
        window.plot_rows(keys, hrr, thr, i + 1);
        plot += clock.nsecsElapsed();
        clock.start();
        const QImage overlay = window.overlay_picture();
        paint += clock.nsecsElapsed();
        clock.start();
        velastra::ComposedFrame frame{
            video, {std::make_shared<const velastra::YuvaOverlay>(velastra::yuva_overlay(overlay))}};
        convert += clock.nsecsElapsed();
        clock.start();
        for (int k = 0; k < frames_per_row; ++k)
            velastra::compose_rows(frame, out, 0, 1080);
        blend += clock.nsecsElapsed();
    }
    auto ms = [](qint64 ns, int n) { return static_cast<double>(ns) / 1e6 / n; };
    std::printf(
        "per change: plot %.2f ms, paint %.2f ms, convert %.2f ms; per frame: copy and blend %.2f ms\n",
        ms(plot, rows), ms(paint, rows), ms(convert, rows), ms(blend, rows * frames_per_row));
    return 0;
}
