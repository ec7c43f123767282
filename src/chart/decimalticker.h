#pragma once

#include <qcustomplot.h>

namespace velastra {

// QCustomPlot's ticker with its tick step made the same double on every C library
// (decimal_snapped): MinGW's pow otherwise puts an axis' last tick a rounding error past its end,
// where it and its label are dropped.
class DecimalTicker : public QCPAxisTicker {
protected:
    double getTickStep(const QCPRange &range) override;
};

} // namespace velastra
