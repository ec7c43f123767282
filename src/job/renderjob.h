#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velastra {

// One render as it is prepared and kept in a job file: the files, the columns, the clock and every
// setting of velastra-render, each as the text its option takes ("auto", "05:12.4" and the like
// included). Unset fields leave velastra-render's defaults. Whether the output may be replaced, and
// how progress is told, belong to the run, not to the job.
struct RenderJob {
    std::optional<QString> video, data, out;
    std::optional<QString> time_col, hrr_col, thr_col;
    // A lab export's field delimiter and decimal mark, as --delimiter and --decimal take them.
    std::optional<QString> delimiter, decimal;
    // Data time sync_data is video time sync_video (an unset one is 0).
    std::optional<QString> sync_data, sync_video;
    std::optional<QString> x_origin, start, end;
    std::optional<QString> x_range, hrr_max, hrr_name, thr_max, thr_name;
    std::optional<QString> refresh, speed, fps, codec, crf;
    // The test's results: the test, what they need of it, the closing card's seconds.
    std::optional<QString> test, t0, area, ignition, burner, burner_start, card;
    bool outline = false;
    bool as_window = false;
    // The report figure: its file, the video time of its frame, its size and whether it leaves out
    // the results.
    std::optional<QString> still, still_at, still_size;
    bool still_no_results = false;

    bool operator==(const RenderJob &other) const;
    bool operator!=(const RenderJob &other) const { return !(*this == other); }
};

// job without the report figure's keys: the video it renders, as velastra-render --job renders only
// the figure where they are set.
RenderJob without_figure(RenderJob job);

// The version written into job files; newer ones are refused.
constexpr int kJobVersion = 1;

// A job read from JSON: error names the key at fault (empty when the job could be read); warnings
// list what was ignored.
struct JobRead {
    RenderJob job;
    QString error;
    QStringList warnings;
    bool ok() const { return error.isEmpty(); }
};

// Relative paths in the JSON are relative to folder.
JobRead job_from_json(const QJsonObject &json, const QString &folder);
// Paths inside folder are written relative to it, so that a folder of jobs and files can be moved.
QJsonObject job_to_json(const RenderJob &job, const QString &folder);
JobRead read_job(const QString &path);
// Written as a whole or not at all; returns what went wrong, empty when it was written.
QString write_job(const RenderJob &job, const QString &path);

// The velastra-render arguments (without the program) that stand for the job, each option with its
// value in one argument (--speed=10), so that no value is taken for an option.
QStringList job_arguments(const RenderJob &job);
// The job's key that an option of velastra-render ("--x-range" or "x-range") comes from; empty for
// options that are not the job's.
QString job_key(const QString &option);

// The command lines a user pastes the studio's command into: a POSIX shell, or Windows' (cmd and
// the programs' own reading of their command line).
enum class Shell { Posix, Windows };
#ifdef Q_OS_WIN
constexpr Shell kNativeShell = Shell::Windows;
#else
constexpr Shell kNativeShell = Shell::Posix;
#endif
// program and arguments as one command line of shell, quoted where needed.
QString shell_command(const QString &program, const QStringList &arguments, Shell shell = kNativeShell);

} // namespace velastra
