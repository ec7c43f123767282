/*
 * Turns typed text, video times and playing time into frame indices, and compares sets of field
 * values to build and name undo steps. The frame functions search a list of frame times in
 * ascending order, and jump_target reaches it through nearest_frame, which builds on frame_at.
 * Nothing here keeps state between calls, so results depend on the arguments alone.
 */
#include "studio/editing.h"

#include "job/sync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velastra {

namespace {

// Half a millisecond: a time written in thousandths names its frame.
constexpr double kTimeSlack = 0.0005;

const QStringList &line_up_keys()
{
    static const QStringList keys{QStringLiteral("sync_data"), QStringLiteral("sync_video"),
                                  QStringLiteral("x_origin"), QStringLiteral("start"), QStringLiteral("end")};
    return keys;
}

} // namespace

// The slack lets a rounded-up time still find its frame: with frames at 0.0333, 0.0667 and 0.1, a
// typed 0.067 is searched as 0.0665 and gives the one at 0.0667, not 0.1.
long long frame_at(const std::vector<double> &times, double seconds)
{
    const auto at = std::lower_bound(times.begin(), times.end(), seconds - kTimeSlack);
    if (at == times.end())
        return static_cast<long long>(times.size()) - 1;
    return at - times.begin();
}

long long nearest_frame(const std::vector<double> &times, double seconds)
{
    const long long after = frame_at(times, seconds);
    // A tie goes to the earlier frame. With frames at 0, 0.04 and 0.08, 0.05 first finds frame 2,
    // then steps back to 1, which is 0.01 away instead of 0.03.
    if (after > 0 && std::abs(times[static_cast<size_t>(after - 1)] - seconds) <=
                         std::abs(times[static_cast<size_t>(after)] - seconds))
        return after - 1;
    return after;
}

JumpTarget jump_target(const QString &typed, const std::vector<double> &times)
{
    const QString text = typed.trimmed();
    if (times.empty())
        return {std::nullopt, QCoreApplication::translate("Editing", "先打开视频。")};
    if (text.isEmpty())
        return {std::nullopt,
                QCoreApplication::translate("Editing", "请输入时间（05:12.4）或帧号（7512）。")};
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const long long last = static_cast<long long>(times.size()) - 1;
    // Digits alone are a frame index counted from 0, so 312 is a frame while 312s goes on to the
    // time parser. A number too large for long long leads to the last frame.
    if (digits.match(text).hasMatch()) {
        bool ok = false;
        const long long frame = text.toLongLong(&ok);
        return {ok ? std::min(frame, last) : last, QString()};
    }
    QString time = text;
    if (time.endsWith(QLatin1Char('s'), Qt::CaseInsensitive))
        time.chop(1);
    const auto seconds = parse_video_time(time.trimmed());
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        return {std::nullopt,
                QCoreApplication::translate("Editing", "“%1”既不是时间（05:12.4）也不是帧号（7512）。")
                    .arg(text)};
    return {nearest_frame(times, *seconds), QString()};
}

long long playing_frame(const std::vector<double> &times, long long from, int direction, double elapsed)
{
    if (times.empty())
        return 0;
    const long long last = static_cast<long long>(times.size()) - 1;
    from = std::clamp(from, 0LL, last);
    const double target = times[static_cast<size_t>(from)] + direction * std::max(0.0, elapsed);
    // The frame whose time span holds the time reached, either way.
    const auto after = std::upper_bound(times.begin(), times.end(), target + kTimeSlack);
    // upper_bound finds the first frame after the target, so the one before it is on screen. With
    // frames at 0, 0.04 and 0.08, 0.05 s forward from frame 0 gives 1, and 0.05 s back from frame
    // 2 gives 0.
    const long long at = std::max(0LL, static_cast<long long>(after - times.begin()) - 1);
    // Keeps the slack from moving playback against its direction where frames lie very close
    // together.
    return direction >= 0 ? std::max(from, at) : std::min(from, at);
}

QString suggested_job_path(const QString &last_job, const QString &video, const QString &folder)
{
    if (!last_job.isEmpty())
        return last_job;
    if (!video.isEmpty()) {
        const QFileInfo info(video);
        // completeBaseName cuts only the last suffix: run.2.mp4 becomes run.2.json.
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".json"));
    }
    return QDir(folder).filePath(QStringLiteral("job.json"));
}

// A missing key and an empty value count as the same, so neither adding nor dropping an empty
// field is a change. Dropped keys come after the others.
QStringList changed_keys(const FieldValues &before, const FieldValues &after)
{
    QStringList keys;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) && !it.value().isEmpty())
            keys << it.key();
    return keys;
}

bool edits_merge(const QStringList &earlier, const QStringList &later)
{
    return earlier.size() == 1 && earlier == later;
}

QString edit_name(const QStringList &keys)
{
    // all_of is true for an empty list, hence the check before it.
    const bool line_up = !keys.isEmpty() && std::all_of(keys.begin(), keys.end(), [](const QString &key) {
        return line_up_keys().contains(key);
    });
    if (line_up)
        return QCoreApplication::translate("Editing", "对齐与范围");
    if (keys.size() == 1)
        return QCoreApplication::translate("Editing", "设置 %1").arg(keys.first());
    return QCoreApplication::translate("Editing", "设置");
}

} // namespace velastra
