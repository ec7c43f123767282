#include "chart/axisfit.h"

#include <QRegularExpression>

#include <cmath>
#include <initializer_list>

namespace velastra {

double axis_tick_step(double span)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double multiple : {1.0, 2.0, 2.5, 5.0}) {
        if (multiple * power >= raw)
            return multiple * power;
    }
    return 10 * power;
}

double fitted_axis_maximum(double largest)
{
    if (!(largest > 0) || !std::isfinite(largest))
        return 1;
    const double step = axis_tick_step(largest);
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
    static const QRegularExpression brackets(QStringLiteral(R"(([\(\[（])[^\(\)\[\]（）]*([\)\]）])\s*$)"));
    const auto match = brackets.match(name);
    if (unit.isEmpty() || !match.hasMatch())
        return name;
    return name.left(match.capturedStart()) + match.captured(1) + unit + match.captured(2);
}

} // namespace velastra
