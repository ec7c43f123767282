#pragma once

#include "job/sync.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velastra {

// How many rows have a time of at most d (times ascending).
int rows_until(const QVector<double> &times, double d);

// The test's clock, which lines a render's video up with its data: the video time of each source
// frame (from its time stamp), the data time a shown frame stands for (through the sync), the rows
// due by then, and what the run showed, for its summary.
class TestClock {
public:
    // The video time of each source frame as a player shows it, from the frames' stamps, so that
    // phones' variable frame rates stay in step. A frame without a stamp goes on at the last
    // interval; a file without usable stamps is timed by its index. Used on the decoding thread.
    class FrameTimes {
    public:
        explicit FrameTimes(double index_fps) : fps(index_fps), interval(1 / index_fps) {}
        // The video time of frame index (counted from 0, in order), whose stamp says seconds (NaN
        // where it says nothing); own says whether the frame was timed by its own stamp.
        double time(long long index, double seconds, bool *own = nullptr);
        // The frame rate that times frames without stamps.
        double index_frame_rate() const { return fps; }
        // Whether a frame was timed by its index: the file gives no usable stamps.
        bool timed_by_index() const { return by_index; }

    private:
        double fps;
        double interval;
        double last = -1, stamped = 0;
        long long stamped_index = -1;
        bool by_index = false;
    };

    // Which source frames the output shows, so that it runs speed times faster than real time at
    // any source frame rate: output frame k, at output time k / output_fps, shows the frame shown at
    // video time first + k * speed / output_fps (the last frame at or before it), first being the
    // time of the first frame offered. Frames are offered in order.
    class FramePicker {
    public:
        FramePicker(int speed_up, double output_fps) : speed(speed_up), fps(output_fps) {}
        // How many output frames show the frame at video time, which is followed by one at next
        // (nothing where it is the last).
        int shows(double time, std::optional<double> next);

    private:
        int speed;
        double fps;
        std::optional<double> first;
        long long shown = 0; // output frames so far
    };

    // index_fps times frames without stamps; the output runs speed times faster than real time, at
    // output_fps.
    TestClock(Sync sync, double index_fps, int speed, double output_fps);

    FrameTimes &frame_times() { return times; }
    Sync sync() const { return lined_up; }
    // The data times of the curves' rows, ascending.
    void set_rows(QVector<double> row_times) { rows = std::move(row_times); }

    // The data time a frame at video_time shows, and how many rows are drawn by then.
    double data_time(double video_time) const { return lined_up.data_time(video_time); }
    int rows_due(double data_time) const { return rows_until(rows, data_time); }
    // Counts a shown frame in, for the summary.
    void shown(double video_time, double data_time, int rows_drawn);

    // What the run showed, once it has ended.
    struct Summary {
        QString text;         // the speed-up and the data time shown
        QStringList warnings; // the run went on
        QString fault;        // nothing of the data falls in the rendered part
    };
    // frames_read: source frames counted from the start; last_time: the video time of the last of
    // them; stated_fps: the source's frame rate where it states a sane one; video: its name.
    Summary summary(const QString &video, std::optional<double> stated_fps, long long frames_read,
                    double last_time) const;

private:
    const Sync lined_up;
    const int speed;
    const double output_fps;
    FrameTimes times;
    QVector<double> rows;
    std::optional<double> first_video, first_data;
    double last_video = 0, last_data = 0;
    int last_rows = 0;
};

} // namespace velastra
