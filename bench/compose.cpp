// Times the steps the renderer runs on its composing thread for every output frame: showing a
// picture, plotting the rows that became due, and grabbing the composed area for the recording.
#include "app/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Takes the pictures and drops them: only the window's own work is timed.
class DiscardSink : public velastra::FrameSink {
public:
    bool open(const QString &, QSize, double) override { return opened = true; }
    bool is_open() const override { return opened; }
    bool write_picture(const QImage &) override { return true; }
    QString error() const override { return QString(); }
    velastra::SinkReport finish() override { return {}; }

private:
    bool opened = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    MainWindow window(nullptr, MainWindow::StartFiles::None);
    window.show();
    window.choose_output(QStringLiteral("/nonexistent/discarded.mp4"));
    window.set_frame_sink(std::make_unique<DiscardSink>());

    const int frames = 300;
    QVector<double> keys, hrr, thr;
    for (int i = 0; i < frames; ++i) {
        keys << i;
        hrr << 100 + 50 * std::sin(i / 20.0);
        thr << i * 0.1;
    }
    QImage picture(1920, 1080, QImage::Format_RGB32);
    qint64 show = 0, plot = 0, record = 0;
    QElapsedTimer clock;
    window.record(); // opens the sink
    for (int i = 0; i < frames; ++i) {
        picture.fill(QColor::fromHsv(i % 360, 200, 200));
        clock.start();
        window.show_picture(picture);
        show += clock.nsecsElapsed();
        clock.start();
        window.plot_rows(keys, hrr, thr, i + 1);
        plot += clock.nsecsElapsed();
        clock.start();
        window.record();
        record += clock.nsecsElapsed();
    }
    auto ms = [frames](qint64 ns) { return static_cast<double>(ns) / 1e6 / frames; };
    std::printf("per output frame: show %.2f ms, plot %.2f ms, record %.2f ms, total %.2f ms\n", ms(show),
                ms(plot), ms(record), ms(show + plot + record));
    return 0;
}
