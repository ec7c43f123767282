#include "compose/composer.h"

#include "app/defaults.h"
#include "chart/axisfit.h"
#include "compose/resultsoverlay.h"
#include "render/clock.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace velastra {

std::optional<double> rendered_span_end(const RenderOptions &o, double stated_length)
{
    if (o.end)
        return o.sync.data_time(*o.end);
    if (!o.as_window && stated_length > 0)
        return o.sync.data_time(stated_length);
    return std::nullopt;
}

ChartSettings render_chart_settings(const RenderOptions &o, const LabData &data, QStringList *warnings,
                                    std::optional<double> span_end)
{
    ChartSettings settings{o.x_range, o.hrr_max, o.hrr_name, o.thr_max, o.thr_name, QString(), o.speed};
    const bool fit_all = !o.as_window;
    const double end = span_end.value_or(data.time.isEmpty() ? 0 : data.time.last());
    if (fit_all && !o.x_range_given && end - o.x_origin > 0)
        settings.x_range = QString::number(fitted_time_axis(end - o.x_origin));
    // The rows on the chart: from x = 0 to the end of the rendered span (all, where none are).
    auto shown = [&](const QVector<double> &values) {
        QVector<double> inside;
        for (int i = 0; i < values.size() && i < data.time.size(); ++i) {
            if (data.time[i] >= o.x_origin && data.time[i] <= end)
                inside << values[i];
        }
        return inside.isEmpty() ? values : inside;
    };
    auto fit = [&](QString &maximum, bool given, const QVector<double> &values, const char *name,
                   const char *option) {
        const QVector<double> drawn = shown(values);
        const double largest = drawn.isEmpty() ? 0 : *std::max_element(drawn.begin(), drawn.end());
        if (maximum == QLatin1String("auto") || (fit_all && !given))
            maximum = QString::number(fitted_axis_maximum(largest));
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
    fit(settings.hrr_max, o.hrr_max_given, data.hrr, "HRR", "--hrr-max");
    fit(settings.thr_max, o.thr_max_given, data.thr, "THR", "--thr-max");
    return settings;
}

QString axes_text(const RenderOptions &o, const ChartSettings &settings)
{
    auto how = [&o](bool given, const QString &asked) {
        if (asked == QLatin1String("auto") || (!given && !o.as_window))
            return QCoreApplication::translate("Render", "fitted");
        return given ? QCoreApplication::translate("Render", "given")
                     : QCoreApplication::translate("Render", "the window's");
    };
    const bool time_fitted = !o.x_range_given && !o.as_window && settings.x_range != o.x_range;
    return QCoreApplication::translate("Render",
                                       "axes: time 0 to %1 s (%2), HRR 0 to %3 (%4), THR 0 to %5 (%6)")
        .arg(settings.x_range,
             time_fitted ? QCoreApplication::translate("Render", "fitted to the span rendered")
                         : (o.x_range_given ? QCoreApplication::translate("Render", "given")
                                            : QCoreApplication::translate("Render", "the window's")),
             settings.hrr_max, how(o.hrr_max_given, o.hrr_max), settings.thr_max,
             how(o.thr_max_given, o.thr_max));
}

ClockCurves clock_curves(const LabData &data, double x_origin)
{
    ClockCurves curves{data.time, data.time, data.hrr, data.thr};
    for (double &key : curves.keys)
        key -= x_origin;
    return curves;
}

ClockComposer::ClockComposer(MainWindow &shown) : window(shown), window_layer(shown)
{
    layers.add(window_layer);
}

void ClockComposer::settings_changed()
{
    rows_drawn = -1;
    window_layer.changed();
}

ComposedFrame ClockComposer::compose(DecodedFrame video, const ClockCurves &curves, int rows)
{
    if (rows != rows_drawn) {
        window.plot_rows(curves.keys, curves.hrr, curves.thr, rows);
        rows_drawn = rows;
        window_layer.changed();
    }
    return {std::move(video), layers.current()};
}

FrameComposer::FrameComposer() : window(std::make_unique<MainWindow>(nullptr, MainWindow::StartFiles::None))
{
    // Laid out and polished as on a screen, as the renderer shows its window on the offscreen
    // platform, without ever appearing on this one.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    // Shown, it would count as an open window: a program that quits when its last window closes
    // would never quit.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->show();
    composer = std::make_unique<ClockComposer>(*window);
}

FrameComposer::~FrameComposer() = default;

QStringList FrameComposer::set_up(const RenderOptions &o, const LabData &data, double stated_length,
                                  QStringList *warnings)
{
    const QStringList refused =
        window->apply_settings(render_chart_settings(o, data, warnings, rendered_span_end(o, stated_length)));
    window->set_outlined(o.outline);
    if (!o.as_window)
        window->space_time_labels();
    ClockCurves next = clock_curves(data, o.x_origin);
    // Other rows may stand where the last ones did: the chart starts again. The same rows stay,
    // so that a change of names or axes draws the chart once, not twice.
    if (!(next == curves)) {
        curves = std::move(next);
        window->plot_rows(curves.keys, curves.hrr, curves.thr, 0);
    }
    // A preview shows single frames: the clock's frame times and summary are not needed.
    clock.emplace(o.sync, kSourceFps, 1, o.fps);
    clock->set_rows(curves.time);
    // The results line is a layer of the composer's: a new one, or none, means a composer anew.
    ResultsTimeline timeline(results_input(data), o.results);
    const bool with_results = !o.as_window && timeline.active();
    outline = o.outline;
    if (with_results || results) {
        composer = std::make_unique<ClockComposer>(*window);
        results.reset();
        if (with_results) {
            results.emplace(std::move(timeline), QSize(kPictureWidth, kPictureHeight), o.outline);
            composer->overlay().add(*results);
        }
    } else {
        composer->settings_changed();
    }
    return refused;
}

QImage FrameComposer::compose(const QImage &picture, double video_time)
{
    return composed_picture(compose_frame(picture, video_time));
}

ComposedFrame FrameComposer::compose_frame(const QImage &picture, double video_time)
{
    DecodedFrame video = yuv420_frame(picture);
    if (!video)
        return {};
    const double data_time = clock->data_time(video_time);
    if (results)
        results->set_data_time(data_time);
    return composer->compose(std::move(video), curves, clock->rows_due(data_time));
}

QImage FrameComposer::compose_card(const QImage &picture, double video_time)
{
    ComposedFrame frame = compose_frame(picture, video_time);
    if (!frame.video)
        return QImage();
    if (results)
        frame.overlays.push_back(std::make_shared<const YuvaOverlay>(
            results_card_overlay(picture.size(), results->card(), outline)));
    return composed_picture(frame);
}

} // namespace velastra
