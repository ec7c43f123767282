/*
 * An option counts as repeated when optionNames() lists its name twice or more and values() holds
 * several entries for it.
 */
#include "data/commandline.h"

#include <QCommandLineParser>
#include <QStringList>

namespace velastra {

QString repeated_option(const QCommandLineParser &parser)
{
    const QStringList names = parser.optionNames();
    for (const QString &name : names) {
        if (names.count(name) > 1 && parser.values(name).size() > 1)
            return name;
    }
    return QString();
}

} // namespace velastra
