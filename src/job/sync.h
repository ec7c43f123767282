#pragma once

#include <QString>

#include <optional>

namespace velastra {

// "Data time D is video time V": at video time v the data time is v - video + data.
struct Sync {
    double data = 0;
    double video = 0;
    double data_time(double video_time) const { return video_time - video + data; }
};

// A video time as a player shows it: seconds (12.4), mm:ss(.s) (05:12.4) or hh:mm:ss(.s).
std::optional<double> parse_video_time(const QString &text);
// "D=V": D in seconds, V a video time.
std::optional<Sync> parse_sync(const QString &text);

// Seconds as the summary writes them: whole, or to two decimals.
QString seconds_text(double seconds);

} // namespace velastra
