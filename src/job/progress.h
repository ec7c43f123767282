#pragma once

#include "job/renderoptions.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velastra {

struct RenderResult;

// What velastra-render --progress N tells a parent process on stdout: one JSON object a line, each
// with a "type": "report" and "warning" lines (text), "progress" every N output frames, and one
// "done" line at the end.
class ProgressLines {
public:
    ProgressLines(const RenderOptions &render_options, int frames_a_line) :
        options(render_options), every(frames_a_line)
    {
    }

    // Source frames read of the total the source announces (the renderer's progress call).
    void read(int frames, int total);
    // The source's length in seconds, where it is known (Renderer::stated_length).
    void set_length(double seconds) { length = seconds; }
    // An output frame composed at video_time; returns a "progress" line every N-th frame.
    std::optional<QByteArray> composed(double video_time, double elapsed);
    // How far the render is, 0 to 1; empty while it cannot be told.
    std::optional<double> fraction() const;

    // How far --sync auto's search for flames is, 0 to 1, elapsed seconds after the start; returns a
    // "search" line at the first call and at each further hundredth.
    std::optional<QByteArray> searching(double fraction, double elapsed);

    static QByteArray text_line(const char *type, const QString &text);
    // The run's end: exit code, why it stopped (stop_signal, 0 if it did not), where the file is and
    // what it holds.
    QByteArray done(const RenderResult &result, int stop_signal) const;

private:
    RenderOptions options;
    int every;
    int frames = 0;
    int source_read = 0, source_total = 0;
    double length = 0;
    double video_time = 0;
    int search_told = -1; // the hundredths of the search last told
};

// One line of velastra-render --progress as the parent reads it.
struct ProgressEvent {
    enum class Type { Report, Warning, Progress, Done };
    Type type = Type::Report;
    QString text; // Report, Warning
    // Progress: output frames composed, their estimated total, how far (0 to 1), the frame's video
    // time and the seconds since the start.
    int frames = 0;
    std::optional<int> total;
    std::optional<double> fraction;
    double video_time = 0;
    double elapsed = 0;
    // Done: the exit code; whether a signal (stopped_by) finished the file early; the output's
    // absolute path (empty when nothing was written), size, frames and length; what the summary says.
    int exit_code = 0;
    bool finished_early = false;
    QString stopped_by;
    QString out;
    qint64 bytes = 0;
    int frames_written = 0;
    int frames_read = 0;
    double video_seconds = 0;
    double seconds = 0;
    QString message;
    QStringList warnings;
    QString clock;
    QJsonObject results; // the test's results as velastra-import --results-json gives them; empty: none
};

// Empty for a line that is none of velastra-render's (a newer type included).
std::optional<ProgressEvent> read_progress_line(const QByteArray &line);

// SIGINT, SIGTERM, ... for a stop signal; its number where it has no name here.
QString signal_name(int signal);

} // namespace velastra
