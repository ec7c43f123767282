/*
 * Picks round tick steps and axis ends for a span of data, and swaps the unit in an axis name.
 * Both fitted ends are whole multiples of axis_tick_step, whose results pass through
 * decimal_snapped.
 */
#include "chart/axisfit.h"

#include <QRegularExpression>

#include <cmath>
#include <initializer_list>

namespace velastra {

double decimal_snapped(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return value;
    // Six significant digits; powers of ten up to 10^22 are exact doubles.
    const int exponent = static_cast<int>(std::floor(std::log10(value))) - 5;
    if (exponent < -22 || exponent > 22)
        return value;
    double power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    // 0.025 has exponent -7, so it becomes 250000 / 10^7; multiplying by an inexact 10^-7 could
    // miss the nearest double.
    return exponent < 0 ? std::round(value * power) / power : std::round(value / power) * power;
}

double axis_tick_step(double span)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / 8;
    const double power = decimal_snapped(std::pow(10.0, std::floor(std::log10(raw))));
    // A span of 1000 gives raw 125 and power 100, so 2 is the first multiple that reaches it: step
    // 200.
    for (double multiple : {1.0, 2.0, 2.5, 5.0}) {
        if (multiple * power >= raw)
            return decimal_snapped(multiple * power);
    }
    return decimal_snapped(10 * power);
}

double fitted_axis_maximum(double largest)
{
    if (!(largest > 0) || !std::isfinite(largest))
        return 1;
    const double step = axis_tick_step(largest);
    // Adding 1 after floor leaves room above a largest value that sits on a tick: 1000 gives 1200.
    return (std::floor(largest / step) + 1) * step;
}

double fitted_time_axis(double span)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double step = axis_tick_step(span);
    // A span a rounding error above a whole number of steps keeps that number.
    return std::ceil(span / step - 1e-9) * step;
}

QString axis_name_with_unit(const QString &name, const QString &unit)
{
    // Only brackets ending the name count, ASCII or full-width, and the captures keep them as
    // typed.
    static const QRegularExpression brackets(QStringLiteral(R"(([\(\[（])[^\(\)\[\]（）]*([\)\]）])\s*$)"));
    const auto match = brackets.match(name);
    if (unit.isEmpty() || !match.hasMatch())
        return name;
    return name.left(match.capturedStart()) + match.captured(1) + unit + match.captured(2);
}

} // namespace velastra
