/*
 * Formats a value readout and shortens its name to fit a width.
 */
#include "chart/readout.h"

#include <QFontMetrics>

namespace velastra {

QString readout_text(const QString &name, double value)
{
    return QStringLiteral("%2= %1").arg(value, 0, 'g', -1).arg(name);
}

QString fitted_readout_text(const QString &name, std::optional<double> value, const QFontMetrics &metrics,
                            int width)
{
    const QString whole = value ? readout_text(name, *value) : name;
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    // The readout begins with the name, so this leaves "= " and the value, or nothing without a
    // value.
    const QString tail = whole.mid(name.size());
    return metrics.elidedText(name, Qt::ElideRight, width - metrics.horizontalAdvance(tail)) + tail;
}

} // namespace velastra
