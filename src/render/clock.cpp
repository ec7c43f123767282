/*
 * Keeps the times of a rendering: it gives each source frame a time, decides how many output
 * frames that time is worth, and reports which stretch of video and data was shown. Frame times
 * come from the stamps where these are usable and are otherwise continued from earlier ones or
 * counted by index. The methods carry state from call to call, so frames have to be passed in
 * order. shown() collects the ends of the stretch, and summary() turns them into text, warnings or
 * a fault.
 */
#include "render/clock.h"

#include "app/defaults.h"

#include <QStringList>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace velastra {

// Counts the rows at or before d, so a row exactly at d is included: with times 0, 1, 2 and d = 1
// the result is 2. The times must be in ascending order for the binary search.
int rows_until(const QVector<double> &times, double d)
{
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), d) - times.begin());
}

double TestClock::FrameTimes::time(long long index, double seconds, bool *own)
{
    double v = 0;
    // A stamp must lie after the last time returned, even if that one was estimated, so the times
    // never run backwards; the first frame is exempt.
    const bool by_stamp = std::isfinite(seconds) && seconds >= 0 && (index == 0 || seconds > last);
    if (by_stamp) {
        if (stamped_index >= 0)
            interval = (seconds - stamped) / static_cast<double>(index - stamped_index);
        v = stamped = seconds;
        stamped_index = index;
    } else if (stamped_index > 0) {
        // Continues from the last stamp at the last measured interval: stamps 0 and 0.04 for
        // frames 0 and 1 put an unstamped frame 2 at 0.08. A stamp on frame 0 alone gives no
        // interval, so the index is used instead.
        v = stamped + static_cast<double>(index - stamped_index) * interval;
    } else {
        v = static_cast<double>(index) / fps;
        by_index = true;
    }
    if (own)
        *own = by_stamp;
    last = v;
    return v;
}

int TestClock::FramePicker::shows(double time, std::optional<double> next)
{
    // Stamps in seconds and the output's times differ in the last digits where they name the same
    // instant; a microsecond is far below any frame's interval.
    constexpr double kSlack = 1e-6;
    if (!first)
        first = time;
    // Computed from the count each time and not summed up, so rounding errors do not pile up.
    auto due = [this] { return *first + static_cast<double>(shown * speed) / fps; };
    int n = 0;
    // Counts the output frames due before the next source frame, or up to this frame's own time if
    // it is the last. At 25 fps and speed 2 they are due every 0.08 s, so source frames at 0, 0.04
    // and 0.08 give 1, 0 and 1. A slower source can give 2 or more, repeating the frame.
    while (next ? due() < *next - kSlack : due() <= time + kSlack) {
        ++shown;
        ++n;
    }
    return n;
}

TestClock::TestClock(Sync sync, double index_fps, int shown_every, double fps) :
    lined_up(sync), speed(shown_every), output_fps(fps), times(index_fps)
{
}

void TestClock::shown(double video_time, double data_time, int rows_drawn)
{
    if (!first_video) {
        first_video = video_time;
        first_data = data_time;
    }
    last_video = video_time;
    last_data = data_time;
    last_rows = rows_drawn;
}

TestClock::Summary TestClock::summary(const QString &video, std::optional<double> stated_fps,
                                      long long frames_read, double last_time) const
{
    Summary s;
    if (times.timed_by_index())
        s.warnings << QCoreApplication::translate(
                          "Render", "the source video %1 has no usable time stamps; its frames are timed "
                                    "by their index at %2 fps")
                          .arg(video, seconds_text(times.index_frame_rate()));
    if (!stated_fps)
        s.warnings << QCoreApplication::translate(
                          "Render", "the source video %1 gives no sane frame rate; 25 fps is assumed where "
                                    "one is needed")
                          .arg(video);
    // shown() sets both first values together, so this check also covers the use of first_video
    // below.
    if (!first_data || rows.isEmpty())
        return s;

    // Without a stated rate it is measured over the gaps between frames, one fewer than the
    // frames: 101 frames in 4 s give 25 fps. The default applies when no time has passed.
    const double source_fps =
        stated_fps
            ? *stated_fps
            : (last_time > *first_video ? static_cast<double>(frames_read - 1) / (last_time - *first_video)
                                        : kSourceFps);
    s.text = QCoreApplication::translate(
                 "Render", "speed-up %1x (%2 fps source, %3 fps output, a frame every %4 s of video); "
                           "video time %5 to %6 s shows data time %7 to %8 s")
                 .arg(speed)
                 .arg(QString::number(source_fps, 'g', 4), QString::number(output_fps, 'g', 4),
                      QString::number(speed / output_fps, 'g', 3), seconds_text(*first_video),
                      seconds_text(last_video), seconds_text(*first_data), seconds_text(last_data));
    const double data_end = rows.last();
    if (last_rows == 0) {
        s.fault =
            QCoreApplication::translate(
                "Render", "no row of the curve file falls in the rendered part: its first row is at data "
                          "time %1 s, the video shows data time %2 to %3 s; check --sync")
                .arg(seconds_text(rows.first()), seconds_text(*first_data), seconds_text(last_data));
    } else if (data_end < last_data) {
        // The sync pairs one data time with one video time, so the difference carries over: with
        // data 30 at video 5, data ending at 120 stop at video time 95.
        s.warnings << QCoreApplication::translate(
                          "Render", "the data end at data time %1 s: the curves stop from video time %2 s on")
                          .arg(seconds_text(data_end),
                               seconds_text(data_end - lined_up.data + lined_up.video));
    } else if (data_end > last_data) {
        s.warnings << QCoreApplication::translate(
                          "Render",
                          "%1 s of data after data time %2 s are not shown: the rendered video ends "
                          "there")
                          .arg(seconds_text(data_end - last_data), seconds_text(last_data));
    }
    return s;
}

} // namespace velastra
