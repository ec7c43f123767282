#pragma once

#include <QString>

namespace velastra {

// The text of a value readout: the name, "= " and the value with six significant digits.
QString readout_text(const QString &name, double value);

} // namespace velastra
