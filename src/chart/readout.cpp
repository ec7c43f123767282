#include "chart/readout.h"

namespace velastra {

QString readout_text(const QString &name, double value)
{
    return QStringLiteral("%2= %1").arg(value, 0, 'g', -1).arg(name);
}

} // namespace velastra
