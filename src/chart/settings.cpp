/*
 * Turns typed settings into numbers, with an empty optional for text that is no number or lies out
 * of range.
 */
#include "chart/settings.h"

#include "app/defaults.h"

#include <cmath>

namespace velastra {

namespace {

std::optional<int> parse_at_least_one(const QString &text, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 1 || value > max)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> parse_refresh_seconds(const QString &text)
{
    return parse_at_least_one(text, kMaxRefreshSeconds);
}

std::optional<double> parse_axis_maximum(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<int> parse_speed_factor(const QString &text)
{
    return parse_at_least_one(text, kMaxInt);
}

} // namespace velastra
