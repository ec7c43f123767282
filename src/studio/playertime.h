#pragma once

#include <QString>

namespace velastra {

// A video time as players show it: mm:ss.ff (hundredths), hh:mm:ss.ff from an hour on.
QString player_time(double seconds);

// A video time for the fields, in the form players show it, that names the frame at seconds: in
// hundredths where they hold it, else in thousandths; Down for the marks of the range, so that the
// frame marked is the first one at or after the time written.
enum class Rounding { Nearest, Down };
QString marked_time(double seconds, Rounding round);

} // namespace velastra
