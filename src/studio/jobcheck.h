#pragma once

#include "lab/labfile.h"

#include <QMap>
#include <QString>

namespace velastra {

struct RenderJob;

// The job's keys whose values velastra-render refuses, each with its words: every key is tried
// alone (with those it depends on), so that each field can be marked by itself.
QMap<QString, QString> job_problems(const RenderJob &job);

// Why no row of data would be drawn in the video the job renders, whose frames run from first to
// last seconds: the data begin after the data time the rendered part ends at. Empty where rows are
// drawn, or where the job's times cannot be read (job_problems tells).
QString data_after_video(const RenderJob &job, const LabData &data, double first, double last);

// Why the job's sync cannot be meant: its data time lies after the data's last row, or before both
// their first row and the data's zero (a typo such as 3000 for 300). Empty where it lies within, or
// where it cannot be read (job_problems tells).
QString sync_outside_data(const RenderJob &job, const LabData &data);

} // namespace velastra
