#include "render/composer.h"

#include "app/defaults.h"
#include "render/clock.h"

#include <algorithm>

namespace velastra {

ChartSettings render_chart_settings(const RenderOptions &o, const LabData &data, QStringList *warnings)
{
    ChartSettings settings{o.x_range, o.hrr_max, o.hrr_name, o.thr_max, o.thr_name, QString(), o.speed};
    auto fit = [warnings](QString &maximum, const QVector<double> &values, const char *name,
                          const char *option) {
        const double largest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
        if (maximum == QLatin1String("auto"))
            maximum = QString::number(round_axis_maximum(largest));
        else if (largest > maximum.toDouble() && warnings)
            *warnings << QStringLiteral(
                             "the largest %1, %2, lies above %3 %4 and is cut off; %3 auto fits it")
                             .arg(QLatin1String(name), QString::number(largest, 'g', 6),
                                  QLatin1String(option), maximum);
    };
    // The default names carry the file's units: kW/m² and MJ/m² for a cone's values per area.
    if (!o.hrr_name_given)
        settings.hrr_name = axis_name_with_unit(settings.hrr_name, data.hrr_col.unit);
    if (!o.thr_name_given)
        settings.thr_name = axis_name_with_unit(settings.thr_name, data.thr_col.unit);
    fit(settings.hrr_max, data.hrr, "HRR", "--hrr-max");
    fit(settings.thr_max, data.thr, "THR", "--thr-max");
    return settings;
}

ClockCurves clock_curves(const LabData &data, double x_origin)
{
    ClockCurves curves{data.time, data.time, data.hrr, data.thr};
    for (double &key : curves.keys)
        key -= x_origin;
    return curves;
}

void compose_clock_frame(MainWindow &window, QImage picture, const ClockCurves &curves, int rows)
{
    window.show_picture(std::move(picture));
    window.plot_rows(curves.keys, curves.hrr, curves.thr, rows);
}

// Keeps the last picture a recording request grabbed instead of encoding it.
class FrameComposer::Capture : public FrameSink {
public:
    bool open(const QString &, QSize, double) override { return true; }
    bool is_open() const override { return true; }
    bool write_picture(const QImage &grabbed) override
    {
        picture = grabbed;
        return true;
    }
    QString error() const override { return QString(); }
    SinkReport finish() override { return {}; }
    QImage picture;
};

FrameComposer::FrameComposer() : window(std::make_unique<MainWindow>())
{
    // Laid out and polished as on a screen, as the renderer shows its window on the offscreen
    // platform, without ever appearing on this one.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    auto sink = std::make_unique<Capture>();
    capture = sink.get();
    window->set_frame_sink(std::move(sink));
}

FrameComposer::~FrameComposer() = default;

QStringList FrameComposer::set_up(const RenderOptions &o, const LabData &data, QStringList *warnings)
{
    const QStringList refused = window->apply_settings(render_chart_settings(o, data, warnings));
    window->set_outlined(o.outline);
    curves = clock_curves(data, o.x_origin);
    // A preview shows single frames: the clock's frame times and summary are not needed.
    clock.emplace(o.sync, kSourceFps, 1, o.fps);
    clock->set_rows(curves.time);
    // Other rows may stand where the last ones did: the chart starts again.
    window->plot_rows(curves.keys, curves.hrr, curves.thr, 0);
    return refused;
}

QImage FrameComposer::compose(QImage picture, double video_time)
{
    compose_clock_frame(*window, std::move(picture), curves, clock->rows_due(clock->data_time(video_time)));
    window->record();
    return capture->picture;
}

} // namespace velastra
