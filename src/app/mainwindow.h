#pragma once

#include <QImage>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <opencv2/videoio.hpp>

class QCustomPlot;
class QTimer;

namespace Ui {
class MainWindow;
}

// The one window of the program. It holds all state: the source video, the output writer,
// the two timers, the loaded and plotted series, the counters and the settings.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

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
    // What the file buttons do once a path is chosen; false when it cannot be used.
    bool open_source(const QString &path);
    bool load_data_file(const QString &path);
    bool choose_output(const QString &path);
    // The two halves of a frame tick: show a decoded frame (see mat_to_qimage), then count it as
    // test time.
    void show_image(QImage image);
    void count_frame();
    // A warning that does not block playback or recording.
    void warn(const QString &text);
    bool output_names_source(const QString &path) const;
    // Releases the writer and reads the finished file back; empty when it holds every frame
    // handed over, otherwise what went wrong (a full disk makes the writer drop frames silently).
    QString finish_output();
    // video_out's work; OpenCV may throw from it.
    void record_frame();

    Ui::MainWindow *ui;
    std::unique_ptr<cv::VideoCapture> capture;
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
    // Set by the renderer to encode on a worker thread; the window writes itself when empty.
    std::function<void(const cv::Mat &)> write_frame;
    // Frames handed to the writer since it was opened, to check the finished file against.
    int recorded_frames = 0;
    // A source that fails to decode is reported once, not at every tick.
    bool read_error_reported = false;

    friend class MainWindowProbe;
    friend class Renderer;
};
