#pragma once

#include "app/mainwindow.h"
#include "compose/overlay.h"
#include "lab/labfile.h"
#include "render/clock.h"
#include "compose/resultsoverlay.h"
#include "job/renderoptions.h"

#include <QImage>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace velastra {

// The chart settings of a render: the options' values, with "auto" axis maxima fitted to the data.
// On the test's clock, axes not given are fitted as well: the time axis to the data time
// span_end where the rendered video ends (else the data's end) less x_origin, the maxima to the
// rows drawn from x = 0 to there. warnings receives where the data lie above a maximum given and are
// cut off. refresh is left empty: the test's clock draws each row at its own time.
ChartSettings render_chart_settings(const RenderOptions &o, const LabData &data, QStringList *warnings,
                                    std::optional<double> span_end = std::nullopt);
// The data time where the rendered video ends, for render_chart_settings: at --end, else where the
// source video ends as it states its length (stated_length seconds, 0 where unknown).
std::optional<double> rendered_span_end(const RenderOptions &o, double stated_length);
// The axes of settings in words, for the summary: which were fitted and which given.
QString axes_text(const RenderOptions &o, const ChartSettings &settings);

// The curves as the test's clock draws them: each row at x = its data time - x_origin.
struct ClockCurves {
    QVector<double> time, keys, hrr, thr;
    bool operator==(const ClockCurves &o) const
    {
        return time == o.time && keys == o.keys && hrr == o.hrr && thr == o.thr;
    }
};
ClockCurves clock_curves(const LabData &data, double x_origin);

// The window's layer of the output picture: what it shows over the video (chart, curves, readouts,
// legend, credit, outline), changed by the rows drawn and by the settings.
class WindowLayer : public OverlayLayer {
public:
    explicit WindowLayer(MainWindow &shown) : window(shown) {}
    QRect area() const override { return QRect(0, 0, kPictureWidth, kPictureHeight); }
    unsigned long long revision() const override { return changes; }
    QImage paint() override { return window.overlay_picture(); }
    void changed() { ++changes; }

private:
    MainWindow &window;
    unsigned long long changes = 0;
};

// Composes output frames on the test's clock in 4:2:0: the video as decoded (fitted_frame) with the
// overlay's layers, the window's first. The window draws its chart and readouts again only when the
// rows due change or settings_changed() says so; other layers (drawn with a QPainter, with their
// own moments of change) are added to overlay() after it.
class ClockComposer {
public:
    explicit ClockComposer(MainWindow &shown);
    // The window's settings, names or outline changed since the last frame.
    void settings_changed();
    // One output frame: video with the first rows of curves drawn (as many as the clock has due).
    ComposedFrame compose(DecodedFrame video, const ClockCurves &curves, int rows);
    FrameOverlay &overlay() { return layers; }

private:
    MainWindow &window;
    WindowLayer window_layer;
    FrameOverlay layers;
    int rows_drawn = -1; // none yet
};

// Output frames as velastra-render composes them for its encoder, for a preview: a window of its
// own, never on a screen, set up as the renderer sets up its own.
class FrameComposer {
public:
    FrameComposer();
    ~FrameComposer();
    FrameComposer(const FrameComposer &) = delete;
    FrameComposer &operator=(const FrameComposer &) = delete;

    // The options' chart settings and sync with data as the lab reader read it, for a source video
    // of stated_length seconds as rendered_span_end takes it; returns what the chart refused.
    // warnings as for render_chart_settings.
    QStringList set_up(const RenderOptions &o, const LabData &data, double stated_length,
                       QStringList *warnings = nullptr);
    // The picture encoded for picture (see fitted_picture) at video_time: the picture in 4:2:0
    // with the overlay blended (the test's results line among it), as the renderer composes its
    // frames.
    QImage compose(const QImage &picture, double video_time);
    // The same with the closing card over it, as the render's last frame is held.
    QImage compose_card(const QImage &picture, double video_time);
    // How often the overlay's layers were painted: for tests.
    int overlay_paintings() { return composer->overlay().paintings(); }

private:
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ClockComposer> composer;
    ClockCurves curves;
    std::optional<TestClock> clock;
    ComposedFrame compose_frame(const QImage &picture, double video_time);

    std::optional<ResultsLayer> results; // where the test has results and not --as-window
    bool outline = false;
};

} // namespace velastra
