#pragma once

#include "app/defaults.h"
#include "data/curvefile.h"
#include "media/picturefit.h"
#include "video/framesink.h"
#include "video/widgetgrab.h"

#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>
#include <opencv2/videoio.hpp>

class QCustomPlot;
class QLabel;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace velastra {

// The chart settings as the settings row holds them; an empty text leaves that setting alone.
struct ChartSettings {
    QString x_range, hrr_max, hrr_name, thr_max, thr_name, refresh, speed;
};

} // namespace velastra

// The one window of the program. It holds all state: the source video, the output writer,
// the two timers, the loaded and plotted series, the counters and the settings.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The files the window opens as it starts: its own ./test.mp4 and ./data.csv, or none where the
    // caller gives its own (velastra-render, the studio's preview), so that a folder's files are
    // not opened for nothing.
    enum class StartFiles { Defaults, None };
    explicit MainWindow(QWidget *parent = nullptr, StartFiles start = StartFiles::Defaults);
    ~MainWindow() override;

    // Driving the window without its timers, as velastra-render does. The slots and timers run
    // the same code; these calls only leave the pacing to the caller.

    // Once shown: what the user must know of the start-up, as the buttons would warn of it (a default
    // curve file that looks like a lab export records a video without curves).
    void show_start_up_warnings();

    // What the settings button applies; returns a message for each value refused.
    QStringList apply_settings(const velastra::ChartSettings &settings);
    // What the file buttons do once a path is chosen; false when it cannot be used.
    bool open_source(const QString &path);
    bool load_data_file(const QString &path);
    // The same with rows read elsewhere (a lab export, resampled to one row per refresh seconds).
    void load_curve_rows(const QString &path, const QVector<double> &hrr, const QVector<double> &thr);
    bool choose_output(const QString &path);
    // Replaces where recorded frames go (by default the window's writer). Only while Waiting.
    void set_frame_sink(std::unique_ptr<velastra::FrameSink> sink);
    // Start without the timers: the curves start after kCurveDelayTicks ticks.
    void start_unpaced();
    // One frame tick after start_unpaced, synchronously: shows picture (a null one is counted but
    // not shown), counts it, advances the curves once they run, and serves a recording request.
    void tick(QImage picture);
    velastra::RecordingState recording_state() const;

    // Composing on a clock of the caller's own (velastra-render's default): the picture as given,
    // the first count of the rows on both curves and their last values in the readouts (the bare
    // names while count is 0), then one recording request.
    void show_picture(QImage picture);
    void plot_rows(const QVector<double> &keys, const QVector<double> &hrr, const QVector<double> &thr,
                   int count);
    void record();
    // What the composed picture shows over the video (chart, curves, readouts, legend, credit and
    // their outline), the size of the composed area, premultiplied, transparent elsewhere.
    QImage overlay_picture();
    // Draws each curve, axis and readout over a thin dark outline, or not (velastra-render
    // --outline); the window itself never does.
    void set_outlined(bool outlined);
    // Thins the time axis' ticks until their labels stand apart at the chart's size (on the test's
    // clock a fitted axis runs to a thousand seconds and more); the window itself keeps its own.
    void space_time_labels();
    // Frame rate of the recorded file (the window's is kOutputFps).
    void set_output_fps(double fps) { output_fps = fps; }
    // Why the last recording stopped early, as the sink said; empty when it did not.
    QString recording_error() const { return sink_error; }
    // Finishes the output file and reads it back (Stop does the same).
    velastra::SinkReport finish_recording();
    int speed() const { return speed_factor; }
    // Counts test time at the source's own frame rate where it gives a sane one, else at 25.
    void use_source_fps(double fps);
    int frames_pumped() const { return frame_count; }
    int points_plotted() const { return plot_keys.size(); }

private slots:
    void run_time_out();
    void bush_time_out();
    void video_out();
    void bush_start();
    void on_btn_plot_Set_clicked();
    void on_btn_open_clicked();
    void on_btn_save_clicked();
    void on_btn_data_clicked();

private:
    void start_production();
    void stop_production();
    void setup_plot(QCustomPlot *plot, const QString &left_label, const QString &bottom_label,
                    double left_upper);
    // Returns whether the file could be opened, so that callers can tell the user.
    bool load_curve_data(const QString &path);
    // Empties the loaded and plotted series for a new curve file, shown as path.
    void clear_curves(const QString &path);
    // Why the file last loaded is probably a lab export; empty when it looks like a curve file.
    QString curve_doubt_text(const QString &path) const;
    // The two halves of a frame tick: show a decoded frame (see mat_to_qimage), then count it as
    // test time; true when a recording request is due.
    void show_image(QImage image);
    bool count_frame();
    // A readout's text: the name, and the value where there is one, made to fit its label.
    void show_readout(QLabel *label, const QString &name, std::optional<double> value);
    // A warning that does not block playback or recording, and a message of any kind likewise.
    void warn(const QString &text);
    void tell(QMessageBox::Icon icon, const QString &text);
    bool output_names_source(const QString &path) const;
    // finish_recording, told as a warning text; empty when the file holds every frame.
    QString finish_output();
    QString incomplete_output_text(const velastra::SinkReport &report) const;
    // At the end of the source the output is finished as Stop finishes it, and the user told.
    void finish_at_source_end();
    // video_out's work; OpenCV may throw from it.
    void record_frame();
    // Ends recording after a failed write, keeping the file so far.
    void stop_recording_after(const QString &why);

    Ui::MainWindow *ui;
    std::unique_ptr<cv::VideoCapture> capture;
    velastra::Orientation source_turn; // how its frames are turned upright
    cv::VideoWriter writer;
    std::unique_ptr<QTimer> frame_timer;
    std::unique_ptr<QTimer> curve_timer;
    bool writer_opened;
    QVector<double> plot_keys;
    QVector<double> plot_hrr;
    QVector<double> plot_thr;
    QVector<double> hrr_data;
    QVector<double> thr_data;
    int elapsed_seconds;
    int frame_count;
    int data_index;
    int shown_index;
    QString output_path;
    int refresh_seconds;
    QString hrr_name;
    QString thr_name;
    int speed_factor;

    // Path the source video was last opened on, to keep the output from overwriting it.
    QString source_path;
    // Size of the composed frames in the open output file; every frame is grabbed at it.
    QSize record_size;
    velastra::WidgetGrabber grabber;
    // Owns the recording: writer_opened and sink->is_open() give its state (recording_state).
    // Declared after writer, which the default sink writes through, so it goes first.
    std::unique_ptr<velastra::FrameSink> sink;
    QString sink_error;
    QVector<velastra::CurveDoubt> curve_doubts;
    QString start_up_doubt;
    // Frames of the source per second of test time.
    double source_fps = velastra::kSourceFps;
    double output_fps = velastra::kOutputFps;
    int rows_plotted = 0; // by plot_rows
    // A source that fails to decode is reported once, not at every tick.
    bool read_error_reported = false;
    // Reads of the source since it was opened, and how many of the last gave no frame.
    long long source_reads = 0;
    long long reads_failing = 0;
    // Ticks since start_unpaced, and whether the curves run; unused when the timers pace.
    int unpaced_ticks = 0;
    bool unpaced_curves = false;

    friend class MainWindowProbe;
};
