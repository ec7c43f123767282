#pragma once

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include <QTimer>

// Reaches into the window's state so tests can drive its slots and check its members directly.
class MainWindowProbe {
public:
    explicit MainWindowProbe(MainWindow &window) : w(window) {}

    Ui::MainWindow &ui() { return *w.ui; }
    cv::VideoCapture &capture() { return *w.capture; }
    std::unique_ptr<cv::VideoCapture> &capture_slot() { return w.capture; }
    std::function<void(const cv::Mat &)> &write_frame() { return w.write_frame; }
    cv::VideoWriter &writer() { return w.writer; }
    QTimer &frame_timer() { return *w.frame_timer; }
    QTimer &curve_timer() { return *w.curve_timer; }
    bool &writer_opened() { return w.writer_opened; }
    QVector<double> &plot_keys() { return w.plot_keys; }
    QVector<double> &plot_hrr() { return w.plot_hrr; }
    QVector<double> &plot_thr() { return w.plot_thr; }
    QVector<double> &hrr_data() { return w.hrr_data; }
    QVector<double> &thr_data() { return w.thr_data; }
    int &elapsed_seconds() { return w.elapsed_seconds; }
    int &frame_count() { return w.frame_count; }
    int &data_index() { return w.data_index; }
    int &shown_index() { return w.shown_index; }
    QString &output_path() { return w.output_path; }
    int &refresh_seconds() { return w.refresh_seconds; }
    QString &hrr_name() { return w.hrr_name; }
    QString &thr_name() { return w.thr_name; }
    int &speed_factor() { return w.speed_factor; }

    void run_time_out() { w.run_time_out(); }
    void bush_time_out() { w.bush_time_out(); }
    void video_out() { w.video_out(); }
    void bush_start() { w.bush_start(); }
    void start() { w.start_production(); }
    void stop() { w.stop_production(); }
    bool load_curve_data(const QString &path) { return w.load_curve_data(path); }
    bool load_data_file(const QString &path) { return w.load_data_file(path); }

private:
    MainWindow &w;
};
