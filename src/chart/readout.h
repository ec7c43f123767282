#pragma once

#include <QString>

#include <optional>

class QFontMetrics;

namespace velastra {

// The text of a value readout: the name, "= " and the value with six significant digits.
QString readout_text(const QString &name, double value);

// The readout as it fits width pixels drawn with metrics: the value, when there is one, is always
// whole; where the text would be cut, the name is shortened with an ellipsis instead.
QString fitted_readout_text(const QString &name, std::optional<double> value, const QFontMetrics &metrics,
                            int width);

} // namespace velastra
