#pragma once

#include <QString>

namespace velastra {

// value (a tick step or an axis' end, positive) as the short decimal it stands for: its first
// digits over an exact power of ten, so that every C library gives the same double (MinGW's pow
// rounds some negative powers of ten the other way, and an axis' last tick then falls past its
// end). value as it is where it is not a positive number.
double decimal_snapped(double value);
// A tick step a reader expects (1, 2, 2.5 or 5 times a power of ten) that divides span into about
// eight steps; 1 for a span that is not a positive number.
double axis_tick_step(double span);
// The upper end of a value axis fitted to largest: the next tick step above it (1 where there is
// nothing above 0 to show).
double fitted_axis_maximum(double largest);
// The length of a time axis fitted to span seconds: span rounded up to a tick step.
double fitted_time_axis(double span);

// An axis name whose unit in brackets is replaced by unit: "HRR (kW)" with kW/m² gives "HRR (kW/m²)";
// name as it is where it has no such brackets or unit is empty.
QString axis_name_with_unit(const QString &name, const QString &unit);

} // namespace velastra
