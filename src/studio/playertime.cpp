#include "studio/playertime.h"

#include "job/sync.h"

#include <algorithm>
#include <cmath>

namespace velastra {

namespace {

// mm:ss with count parts of a second in digits decimals, hh:mm:ss from an hour on.
QString clock_text(long long count, int digits)
{
    const long long per_second = digits == 2 ? 100 : 1000;
    const long long s = count / per_second, m = s / 60, h = m / 60;
    const QString rest = QStringLiteral("%1:%2.%3")
                             .arg(m % 60, 2, 10, QLatin1Char('0'))
                             .arg(s % 60, 2, 10, QLatin1Char('0'))
                             .arg(count % per_second, digits, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(rest) : rest;
}

} // namespace

QString player_time(double seconds)
{
    return clock_text(std::llround(std::max(0.0, seconds) * 100), 2);
}

QString marked_time(double seconds, Rounding round)
{
    seconds = std::max(0.0, seconds);
    // The renderer takes the frames at or after a time it reads from the text: a start written a
    // hair above the frame's time would leave the frame out.
    auto holds = [&](const QString &text) {
        return round == Rounding::Nearest || parse_video_time(text).value_or(seconds + 1) <= seconds;
    };
    // A frame's time comes from its stamp with a rounding error far below a microsecond.
    if (const QString hundredths = player_time(seconds);
        std::abs(seconds * 100 - std::round(seconds * 100)) < 1e-4 && holds(hundredths))
        return hundredths;
    long long thousandths = round == Rounding::Down ? static_cast<long long>(std::floor(seconds * 1000))
                                                    : std::llround(seconds * 1000);
    while (thousandths > 0 && !holds(clock_text(thousandths, 3)))
        --thousandths;
    return clock_text(thousandths, 3);
}

} // namespace velastra
