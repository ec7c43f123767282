#pragma once

#include "lab/labfile.h"
#include "compose/composer.h"
#include "job/renderjob.h"
#include "studio/editing.h"
#include "studio/onsetsearch.h"
#include "studio/scrubber.h"

#include <QImage>
#include <QMainWindow>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;

class DataTab;
class FieldUndo;
class Playback;
class FigureDialog;
class OnsetPanel;
class ScorePlot;
class PictureTab;
class RenderPanel;
class SyncTab;
class VideoPane;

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
    // The work left unsaved when the studio last closed, opened again at the frame it showed; false
    // when none was kept.
    bool restore_kept_work();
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

    // Opens the report figure's dialog (a FigureDialog child) for the settings shown; null (and says
    // why) while there are no data or a setting is marked red.
    FigureDialog *export_figure();

    // Starts velastra-render with the job; false (and says why) when it cannot start.
    bool start_render(bool overwrite_confirmed = false);
    // As SIGINT does: the child finishes the file so far.
    void cancel_render();
    bool rendering() const;
    // What the studio told about the render, the child's messages included.
    QString render_log() const;
    // Progress lines seen in the last render.
    int progress_updates() const;
    // Every message the window shows in its status line, for tests.
    QString status_text() const;

    // Waits until the scrubber has served every request and the picture it gave is shown.
    void settle();

    // The habits of desktop video editors (studiowindow_editor.cpp): the line-up's and settings'
    // values as undo steps hold them, playing at normal speed, the jump field.
    velastra::FieldValues field_values() const;
    void set_field_values(const velastra::FieldValues &values);
    FieldUndo *undo_steps() const { return undo; }
    void play(int direction);
    void stop_playing();
    void toggle_playing();
    bool playing() const;
    // Goes where the text leads (a time or a frame number), or marks the jump field red.
    bool jump_to(const QString &text);
    void focus_jump_field();
    // Where the job was last opened or saved, empty before.
    QString job_file_path() const { return job_file; }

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
    // The Edit, Play and Help menus, undo and the jump field; once the settings are restored.
    void add_editor_habits();
    // After every change of the fields: an undo step, and the range's marks drawn on the slider.
    void editor_follow_fields();
    QWidget *build_side(QSplitter *splitter);
    void connect_parts();

    void video_opened(std::shared_ptr<const velastra::VideoFrames> frames);
    void video_failed(const QString &path, const QString &why);
    void frame_ready(long long index, double video_time, const QImage &picture, velastra::FrameShown what);
    // Opens path with the job's reading options (open_data starts without them); false, and what
    // was loaded kept, where it cannot be read.
    bool load_data(const QString &path);
    // Opens path; once it has opened, with fresh_line_up the sync and the range of another video are
    // cleared. Until then, and where it fails, what was loaded stays.
    void load_video(const QString &path, bool fresh_line_up = false);
    // The data file at path with the columns chosen, or with those the reader finds.
    velastra::LabReadResult read_data(const QString &path, bool chosen_columns) const;
    void reread_data();
    void show_data(const velastra::LabReadResult &read);
    void fill_column_choosers();
    void update_plot_marker();
    // Checks every field and recomposes the preview; called on every change.
    void settings_changed();
    void mark_problems(const velastra::RenderJob &j);
    void recompose();
    // The test's results of the data read, as the render will draw them, in the data tab.
    void show_results(const velastra::RenderJob &j);
    void choose_out();
    void copy_command();
    void show_status(const QString &text, bool problem = false);
    void log(const QString &text);
    void remember_recent(const QString &path);
    void rebuild_recent_menu();
    QString dialog_folder(const QString &kind) const;
    void remember_folder(const QString &kind, const QString &path);
    void save_settings() const;
    void restore_settings();
    // On closing: a line-up not saved as a job is kept in the settings for the next start; a saved
    // one or none leaves nothing kept.
    void keep_work();
    // The job as last opened or saved, to tell whether the fields hold anything beyond it.
    void mark_job_saved();
    // The frame a video just opened shows first: a job's or kept work's, else frame 0.
    long long take_opening_frame();
    // The controls as they are between renders, once a render has ended.
    void render_ended(int exit_code);
    // The line-up found by itself (studiowindow_onset.cpp): the suggestion in the sync tab and the
    // score plot under the slider, looked for in the background once a video is open.
    void build_onset_parts();
    void onset_files_changed();
    void suggest_onset();
    void accept_onset(long long frame, double video_time, double data_time);

    velastra::Scrubber scrubber;
    std::unique_ptr<velastra::FrameComposer> composer;
    std::shared_ptr<const velastra::VideoFrames> frames;
    QString video_path, data_path;
    QString opening_video; // asked for, until it has opened or failed
    bool opening_fresh = false;
    std::optional<velastra::LabData> data;
    QString data_error;
    long long shown_index = -1, wanted_index = 0;
    double shown_time = 0;
    QImage source_picture, preview_picture;
    QStringList composed_with; // the arguments the composer was set up with
    QMap<QString, QString> field_problems;
    QString shown_problems; // the status line's text about them, while it stands there
    bool restoring = false;
    bool close_when_rendered = false; // closed while rendering: closes once the file is finished
    // What an opened job holds that the studio has no field for, kept for the job it renders and
    // saves: the data file's delimiter and decimal mark, and the window's way of rendering.
    velastra::RenderJob carried;
    QString suggested_out;       // the output's name as the studio gave it after the video
    QStringList saved_arguments; // job_arguments of the job as last opened or saved
    // Where the video of an opened job or of kept work is shown first, once it is open.
    QString opening_path;
    // The job opened names a video still opening: it counts as saved once that video is in.
    bool saved_once_opened = false;
    std::optional<long long> opening_frame;
    std::optional<double> opening_time;
    QString opening_note; // said once that video is shown

    // What the user sees: the video on the left; on the right the tabs over the render panel.
    VideoPane *video_pane = nullptr;
    DataTab *data_tab = nullptr;
    SyncTab *sync_tab = nullptr;
    PictureTab *picture_tab = nullptr;
    RenderPanel *render_panel = nullptr;
    OnsetPanel *onset_panel = nullptr;
    ScorePlot *score_plot = nullptr;
    std::unique_ptr<velastra::OnsetSearch> onset_search;
    std::optional<velastra::FlameScores> onset_scores;
    QString onset_error;
    QLabel *status_label = nullptr;
    QMenu *recent_menu = nullptr;
    // The job's text fields of both tabs, by their keys in the job.
    QMap<QString, QLineEdit *> fields;
    FieldUndo *undo = nullptr;
    Playback *playback = nullptr;
    QString job_file;
};
