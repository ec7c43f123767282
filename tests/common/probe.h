#pragma once

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include <QTimer>

// Lets tests read the window's members under their own names, run its private slots and set up
// the few states a test cannot reach by clicking. The form is handed out whole: tests click and type
// into it as a user would.
class MainWindowProbe {
public:
    explicit MainWindowProbe(MainWindow &window) : w(window) {}

    Ui::MainWindow &ui() { return *w.ui; }

    const cv::VideoCapture &capture() const { return *w.capture; }
    bool writer_is_open() const { return w.writer.isOpened(); }
    const QTimer &frame_timer() const { return *w.frame_timer; }
    const QTimer &curve_timer() const { return *w.curve_timer; }
    bool writer_opened() const { return w.writer_opened; }
    const QVector<double> &plot_keys() const { return w.plot_keys; }
    const QVector<double> &plot_hrr() const { return w.plot_hrr; }
    const QVector<double> &plot_thr() const { return w.plot_thr; }
    const QVector<double> &hrr_data() const { return w.hrr_data; }
    const QVector<double> &thr_data() const { return w.thr_data; }
    int elapsed_seconds() const { return w.elapsed_seconds; }
    int frame_count() const { return w.frame_count; }
    int data_index() const { return w.data_index; }
    int shown_index() const { return w.shown_index; }
    const QString &output_path() const { return w.output_path; }
    int refresh_seconds() const { return w.refresh_seconds; }
    const QString &hrr_name() const { return w.hrr_name; }
    const QString &thr_name() const { return w.thr_name; }
    int speed_factor() const { return w.speed_factor; }

    void run_time_out() { w.run_time_out(); }
    void bush_time_out() { w.bush_time_out(); }
    void video_out() { w.video_out(); }
    void bush_start() { w.bush_start(); }
    void start() { w.start_production(); }
    void stop() { w.stop_production(); }
    bool load_curve_data(const QString &path) { return w.load_curve_data(path); }

    // States the tests set up directly.
    void set_data_index(int index) { w.data_index = index; }
    void set_shown_index(int index) { w.shown_index = index; }
    void set_frame_count(int count) { w.frame_count = count; }
    void set_elapsed_seconds(int seconds) { w.elapsed_seconds = seconds; }
    void set_pacing(int refresh, int speed)
    {
        w.refresh_seconds = refresh;
        w.speed_factor = speed;
    }
    void set_plotted(const QVector<double> &keys, const QVector<double> &hrr, const QVector<double> &thr)
    {
        w.plot_keys = keys;
        w.plot_hrr = hrr;
        w.plot_thr = thr;
    }
    // An output path the save dialog would not offer.
    void set_output_path(const QString &path) { w.output_path = path; }
    // A capture that fails in ways a real file cannot be made to.
    void replace_capture(std::unique_ptr<cv::VideoCapture> capture) { w.capture = std::move(capture); }
    // Leaves the ticks to the test after Start and the curve start.
    void stop_timers()
    {
        w.frame_timer->stop();
        w.curve_timer->stop();
    }

private:
    MainWindow &w;
};
