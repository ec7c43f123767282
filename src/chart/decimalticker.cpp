/*
 * Snaps the tick step QCustomPlot computes for a range before returning it.
 */
#include "chart/decimalticker.h"

#include "chart/axisfit.h"

namespace velastra {

double DecimalTicker::getTickStep(const QCPRange &range)
{
    return decimal_snapped(QCPAxisTicker::getTickStep(range));
}

} // namespace velastra
