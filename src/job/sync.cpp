#include "job/sync.h"

#include <QStringList>

#include <cmath>

namespace velastra {

namespace {

std::optional<double> plain_number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parse_video_time(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 3)
        return std::nullopt;
    double seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const auto value = plain_number(parts[i]);
        // Only the last part has decimals, and below the first, parts stay under 60.
        if (!value || *value < 0 || (!last && *value != std::floor(*value)) || (i > 0 && *value >= 60) ||
            (parts.size() > 1 && parts[i].trimmed().startsWith(QLatin1Char('-'))))
            return std::nullopt;
        seconds = seconds * 60 + *value;
    }
    return seconds;
}

std::optional<Sync> parse_sync(const QString &text)
{
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    const auto data = plain_number(text.left(equals));
    const auto video = parse_video_time(text.mid(equals + 1));
    if (!data || !video)
        return std::nullopt;
    return Sync{*data, *video};
}

QString seconds_text(double seconds)
{
    // Beyond a year of seconds the digits say nothing more (a stray 1e308 would print 309 of them).
    if (std::abs(seconds) >= 1e8)
        return QString::number(seconds, 'g', 6);
    return QString::number(seconds, 'f', seconds == std::floor(seconds) ? 0 : 2);
}

} // namespace velastra
