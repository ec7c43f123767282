#pragma once

#include "job/progress.h"
#include "studio/renderprocess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace velastra {

// A free name beside file for a render that may not take its place: "out (cancelled).mp4", then
// "out (cancelled 2).mp4" and so on.
QString cancelled_name(const QString &file);

} // namespace velastra

// The render panel under the tabs: the buttons that render, cancel and copy the command, the
// progress, the messages, and the finished file's buttons. It runs velastra-render as a child
// process and reads its progress lines.
class RenderPanel : public QWidget {
    Q_OBJECT

public:
    explicit RenderPanel(QWidget *parent);

    bool rendering() const;
    // Starts velastra-render with arguments, which write out; the messages start anew. With
    // replaces, they write beside it, and the file they write takes its place once the render has
    // ended well; otherwise it keeps its own name and replaces stays as it was.
    void start(const QStringList &arguments, const QString &out, const QString &replaces = QString());
    // As SIGINT does: the child finishes the file so far; false when none runs.
    bool stop();
    // Waits up to msecs for the child to end.
    void wait_finished(int msecs);
    // Whether the render button may start a render.
    void set_ready(bool ready);

    void log(const QString &text);
    QString log_text() const;
    // Progress lines seen in the last render.
    int progress_updates() const { return child_progress_lines; }

signals:
    void render_wanted();
    void copy_wanted();
    void status(const QString &text, bool problem);
    // The render has ended, the panel's controls as they are between renders.
    void finished(int exit_code);

private:
    QHBoxLayout *build_buttons();
    QHBoxLayout *build_done_buttons();
    void child_output();
    void child_line(const QByteArray &line);
    void show_progress(const velastra::ProgressEvent &event);
    void show_progress_text(const QString &text);
    void child_finished(int exit_code, QProcess::ExitStatus exit_status);
    bool put_in_place(const velastra::ProgressEvent &done, int exit_code);
    void show_written(const velastra::ProgressEvent &done, const QString &kept);
    void show_nothing_written(int exit_code, QProcess::ExitStatus exit_status);
    void ended(int exit_code);

    QPushButton *render_button = nullptr, *cancel_button = nullptr, *play_button = nullptr,
                *folder_button = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *progress_label = nullptr;
    QPlainTextEdit *messages = nullptr;

    velastra::RenderProcess child;
    QByteArray child_partial_line, child_partial_error; // a line's start, not yet ended
    QString rendering_to;                               // the output the render was asked for
    QString replacing;                                  // the earlier file it is to replace
    QString written;                                    // the file the last render wrote
    QStringList child_errors;                           // the lines it wrote on stderr
    bool child_cancelled = false;
    int child_frames = 0;
    int child_progress_lines = 0;
    std::optional<velastra::ProgressEvent> child_done; // velastra-render's last line
};
