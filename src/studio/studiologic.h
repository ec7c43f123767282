#pragma once

#include "lab/labfile.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velastra {

struct RenderJob;

// A video time as players show it: mm:ss.ff (hundredths), hh:mm:ss.ff from an hour on.
QString player_time(double seconds);

// A video time for the fields, in the form players show it, that names the frame at seconds: in
// hundredths where they hold it, else in thousandths; Down for the marks of the range, so that the
// frame marked is the first one at or after the time written.
enum class Rounding { Nearest, Down };
QString marked_time(double seconds, Rounding round);

// The lines that pending and more now end, without their '\n'; pending keeps the rest. A pipe's
// read may end inside a line, and inside a character.
QList<QByteArray> take_lines(QByteArray &pending, const QByteArray &more);

// The time axis that fits the data from x_origin on: whole minutes, whole ten seconds below one.
double auto_x_range(const LabData &data, double x_origin);

// The most recent first, without repeats, at most keep of them.
QStringList recent_files_after(QStringList recent, const QString &path, int keep = 8);

// What the lab reader finds in a file's header for the column choosers: the names of its columns
// (a number where it has no header), and the data time it states for the test's zero, such as an
// SBI export's "t0 = 300 s", if it states one.
struct LabFileFacts {
    QStringList columns;
    std::optional<double> t0;
};
LabFileFacts lab_file_facts(const QByteArray &bytes);

// The job's keys whose values velastra-render refuses, each with its words: every key is tried
// alone (with those it depends on), so that each field can be marked by itself.
QMap<QString, QString> job_problems(const RenderJob &job);

// Why no row of data would be drawn in the video the job renders, whose frames run from first to
// last seconds: the data begin after the data time the rendered part ends at. Empty where rows are
// drawn, or where the job's times cannot be read (job_problems tells).
QString data_after_video(const RenderJob &job, const LabData &data, double first, double last);

} // namespace velastra
