#pragma once

#include <QString>

// The text of a value readout: the name, "= " and the value with six significant digits.
QString readout_text(const QString &name, double value);
