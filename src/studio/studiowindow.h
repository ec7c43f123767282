#pragma once

#include "data/labfile.h"
#include "compose/composer.h"
#include "render/progress.h"
#include "render/renderjob.h"
#include "studio/renderprocess.h"
#include "studio/scrubber.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QCPItemStraightLine;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTextBrowser;
class QWidget;

namespace velastra {
class PreviewView;
}

// The studio: lines a test's data up with its video, previews the output frame and renders it
// with velastra-render as a child process.
class StudioWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit StudioWindow(QWidget *parent = nullptr);
    ~StudioWindow() override;

    // What the menus, buttons and drops do once a file is chosen.
    void open_video(const QString &path);
    void open_data(const QString &path);
    bool open_job(const QString &path);
    bool save_job(const QString &path);
    // A file of either kind, by what it holds (dropped or given on the command line).
    void open_any(const QString &path);

    // The frame shown, moved by frames; seek_frame goes to one.
    void step(long long frames);
    void seek_frame(long long index);
    long long frame_shown() const { return shown_index; }
    double video_time_shown() const { return shown_time; }
    long long frame_total() const;
    // The frames a step of a second moves by.
    long long second_frames() const { return frames ? frames->frames_a_second() : 25; }
    // Sets the sync: the frame shown is data time data_time.
    void sync_here(double data_time);
    void mark_start();
    void mark_end();

    // The job as the fields give it.
    velastra::RenderJob job() const;
    void set_job(const velastra::RenderJob &job);
    // The velastra-render command the job stands for.
    QString command_line() const;
    // The composed preview at the frame shown, null before both files are there.
    QImage preview() const { return preview_picture; }
    // The fields' problems (by job key); rendering waits while there are any.
    QMap<QString, QString> problems() const { return field_problems; }

    // Starts velastra-render with the job; false (and says why) when it cannot start.
    bool start_render(bool overwrite_confirmed = false);
    // As SIGINT does: the child finishes the file so far.
    void cancel_render();
    bool rendering() const;
    // What the studio told about the render, the child's messages included.
    QString render_log() const;
    // Progress lines seen in the last render.
    int progress_updates() const { return child_progress_lines; }
    // Every message the window shows in its status line, for tests.
    QString status_text() const;

    // Waits until the scrubber has served every request and the picture it gave is shown.
    void settle();

signals:
    void frame_shown_changed(long long index);
    void render_finished(int exit_code);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build_menus();
    QWidget *build_video_side();
    QWidget *build_data_tab();
    QWidget *build_sync_tab();
    QWidget *build_settings_tab();
    QWidget *build_render_side();
    QLineEdit *field(const QString &key, const QString &placeholder = QString());

    void video_opened(std::shared_ptr<const velastra::VideoFrames> frames);
    void video_failed(const QString &path, const QString &why);
    void frame_ready(long long index, double video_time, const QImage &picture, velastra::FrameShown what);
    // Opens path with the job's reading options (open_data starts without them).
    void load_data(const QString &path);
    // Opens path keeping the sync and the range (open_video clears them for another video).
    void load_video(const QString &path);
    void reread_data();
    void fill_column_choosers();
    void update_plot_marker();
    // Checks every field and recomposes the preview; called on every change.
    void settings_changed();
    void recompose();
    void show_status(const QString &text, bool problem = false);
    void log(const QString &text);
    void remember_recent(const QString &path);
    void rebuild_recent_menu();
    QString dialog_folder(const QString &kind) const;
    void remember_folder(const QString &kind, const QString &path);
    void save_settings() const;
    void restore_settings();

    void child_output();
    void child_finished(int exit_code, QProcess::ExitStatus status);
    void child_line(const QByteArray &line);
    // The controls as they are between renders, once a render has ended.
    void render_ended(int exit_code);

    velastra::Scrubber scrubber;
    std::unique_ptr<velastra::FrameComposer> composer;
    std::shared_ptr<const velastra::VideoFrames> frames;
    QString video_path, data_path;
    std::optional<velastra::LabData> data;
    QString data_error;
    long long shown_index = -1, wanted_index = 0;
    double shown_time = 0;
    QImage source_picture, preview_picture;
    QStringList composed_with; // the arguments the composer was set up with
    QMap<QString, QString> field_problems;
    QString shown_problems; // the status line's text about them, while it stands there
    bool restoring = false;
    // What an opened job holds that the studio has no field for, kept for the job it renders and
    // saves: the data file's delimiter and decimal mark, and the window's way of rendering.
    velastra::RenderJob carried;
    QString suggested_out; // the output's name as the studio gave it after the video

    // Widgets.
    velastra::PreviewView *view = nullptr;
    QSlider *slider = nullptr;
    QLabel *time_label = nullptr, *frame_label = nullptr, *status_label = nullptr;
    QTextBrowser *report = nullptr;
    QComboBox *time_col = nullptr, *hrr_col = nullptr, *thr_col = nullptr;
    QCustomPlot *plot = nullptr;
    QCPItemStraightLine *marker = nullptr;
    QLineEdit *here_data = nullptr;
    QMap<QString, QLineEdit *> fields;
    QComboBox *codec = nullptr;
    QCheckBox *outline = nullptr;
    QPushButton *render_button = nullptr, *cancel_button = nullptr, *play_button = nullptr,
                *folder_button = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *progress_label = nullptr;
    QPlainTextEdit *messages = nullptr;
    QMenu *recent_menu = nullptr;

    // The render.
    velastra::RenderProcess child;
    QByteArray child_partial_line, child_partial_error; // a line's start, not yet ended
    QString rendering_to;                               // the output the render was asked for
    QString written;                                    // the file the last render wrote
    QStringList child_errors;                           // the lines it wrote on stderr
    QElapsedTimer child_clock;
    bool child_cancelled = false;
    bool close_when_rendered = false; // closed while rendering: closes once the file is finished
    int child_frames = 0;
    int child_progress_lines = 0;
    std::optional<velastra::ProgressEvent> child_done; // velastra-render's last line
};
