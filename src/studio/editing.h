#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velastra {

// What the studio does as desktop video editors do, without widgets: the jump field, playing, the
// job's name, and what an undo step holds.

// The frame at video time seconds, as the range's marks name it: the first one at or after it,
// the last where it lies beyond the video. times are the frames' times, in order, not empty.
long long frame_at(const std::vector<double> &times, double seconds);

// The frame nearest to video time seconds: the one a time shown in hundredths names.
long long nearest_frame(const std::vector<double> &times, double seconds);

// Where the jump field's text leads: a frame number (digits alone, 7512) or a video time as
// players show it (05:12.4, 1:02:03, 312.4s), its nearest frame; past the end, the last frame.
// problem says why there is no frame.
struct JumpTarget {
    std::optional<long long> frame;
    QString problem;
};
JumpTarget jump_target(const QString &text, const std::vector<double> &times);

// The frame to show after playing for elapsed seconds of real time from frame from, forward
// (direction 1) or back (-1), at normal speed; it stops at the first and last frames.
long long playing_frame(const std::vector<double> &times, long long from, int direction, double elapsed);

// Where Ctrl+S offers to save the job: where it was last opened or saved, else beside the video
// under its name (test.mp4: test.json), else job.json in folder.
QString suggested_job_path(const QString &last_job, const QString &video, const QString &folder);

// The line-up's and the settings' values by their job keys (codec and outline among them), as an
// undo step holds them.
using FieldValues = QMap<QString, QString>;
// The keys whose values differ, in order.
QStringList changed_keys(const FieldValues &before, const FieldValues &after);
// Typing on in the one field changed last makes one step with it, as in editors.
bool edits_merge(const QStringList &earlier, const QStringList &later);
// The step's name in the Edit menu: a line-up (sync, x origin, range) or the setting changed.
QString edit_name(const QStringList &keys);

} // namespace velastra
